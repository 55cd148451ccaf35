#pragma once
// What the player chose last, kept in QSettings: the game, the chart's tier and the mode to start in. Each is
// written only when the player changes it, so two trainers at once keep each other's choices.

#include "Chart.h"
#include "HandRecord.h"

#include <QString>

namespace trainer {

class PlaySettings {
public:
    static odds::Tier Tier();
    // Never Mode::Replay: that is what a hand is recorded as, not a mode to start in.
    static Mode StartMode();
    static void SetTier(odds::Tier tier);
    static void SetMode(Mode mode);
    // The game as --game names it: a preset's name, or the path of a definition file the player
    // gave. Empty: this table.
    static QString Game();
    static void SetGame(const QString& game);
};

}  // namespace trainer
