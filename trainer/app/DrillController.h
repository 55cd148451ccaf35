#pragma once
// Drill mode as the window plays it: the drill on the tier's chart of the game dealt, made from the
// player's hands of that game when the first drill hand of that tier is dealt, its hands counted into its plan as they are
// drawn, and what the prompt says of the line drilled.

#include "Drill.h"
#include "History.h"
#include "TierCharts.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace trainer {

class DrillController {
    // Its words are the window's prompt, and translated with the window's.
    Q_DECLARE_TR_FUNCTIONS(trainer::MainWindow)
public:
    // The charts (this table's, until SetGame) and the history must outlive it.
    DrillController(std::uint32_t seed, const std::vector<TierChart>& charts, const History& history);

    // Drills the game's charts, which must outlive it or be replaced first, from its hands: the
    // next drill hand starts a new drill. game: null for this table.
    void SetGame(const std::vector<TierChart>& charts, std::string name, std::shared_ptr<const odds::Game> game);

    // The next drill hand on the tier's chart: a new drill when the tier has changed or none runs.
    // Before a new drill reads the history, `beforeReading` writes what waits to be written.
    odds::FiveCards Next(odds::Tier tier, const std::function<void()>& beforeReading);
    // The deal on the table is no drill hand (a replay, or the seed's deal).
    void DealtElsewhere() noexcept { dealt_ = false; }
    // The deal on the table is the drill's.
    bool Dealt() const noexcept { return dealt_ && drill_; }
    // The hand drawn, counted into the drill's plan when the drill dealt it.
    void Drawn(const HandRecord& hand);
    // The history the plan came from was cleared, or the tier changed: the next drill hand starts
    // a new drill. True when the deal on the table was the drill's.
    bool Stop();
    // "Drill on line 3: …": which line, and why it is drilled. Only while Dealt().
    QString Text() const;

private:
    const std::vector<TierChart>* charts_;
    std::string gameName_ = ThisTableName();
    std::shared_ptr<const odds::Game> game_;
    const History& history_;
    std::mt19937_64 random_;  // every drill's, from the seed: it never starts again
    std::unique_ptr<DrillSession> drill_;
    bool dealt_ = false;
};

}  // namespace trainer
