#pragma once
// The texts several parts of the window share: hand names as the game writes them, tier titles,
// mode names, the cards a hold keeps, a chart line and the four-place numbers of expected payouts.

#include "Chart.h"
#include "HandRecord.h"
#include "HandOdds.h"
#include "Game.h"
#include "Hand.h"

#include <QCoreApplication>
#include <QString>

#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QWidget;

namespace trainer {

// The games a view can show, by name as the history keeps them, each with its title.
using GameChoices = std::vector<std::pair<std::string, QString>>;

class Wording {
    Q_DECLARE_TR_FUNCTIONS(trainer::Wording)
public:
    // The hand's final name as the game writes it ("フルハウス"), in English in the source.
    static QString HandName(HandCode code);
    // The name of a game's line ("four aces with a 2-4 kicker", "nothing" for none), translated
    // when it is a name the presets use; a player's own game's names as its file gives them.
    static QString LineName(const odds::Game& game, int line);
    // The same name inside a text ("four aces with a 2-4 kicker", a chart's made-hand rule).
    static QString LineWords(const odds::Game& game, int line);
    // A family of games ("deuces wild") as a menu names it: "Deuces Wild".
    static QString FamilyName(const std::string& family);
    // The game's title as players name it, translated where it is a preset's.
    static QString GameTitle(const odds::GameDefinition& definition);
    // "Game": the accessible name of each view's game box.
    static QString GameCaption();
    // A view's game box, empty, named as GameCaption() names it; its list opens as wide as the
    // longest title wants.
    static QComboBox* NewGameChoice(QWidget* parent);
    // Fills a view's game box with the games, the one named chosen (the first when it is not
    // among them), without signalling the change.
    static void FillGameChoice(QComboBox& box, const GameChoices& games, const std::string& chosen);
    // "Beginner", "Intermediate", "Expert" as the chart's title.
    static QString TierTitle(odds::Tier tier);
    // "Practice", "Lesson", "Free Play", "Drill", "Replay": the mode's name on screen.
    static QString ModeTitle(Mode mode);
    // The cards a hold keeps ("QH JH"), or "nothing".
    static QString HoldText(const odds::FiveCards& hand, unsigned hold);
    // "line 3: …": the deciding line's place in the chart, from 1, and its rule in the interface's
    // language (RuleText).
    static QString RuleLine(const odds::Chart& chart, const odds::ChartDecision& decision);
    // The chart's rule in the interface's language (RuleText), whatever game it is for.
    static QString Rule(const odds::Chart& chart, int rule);
    // An expected payout or a return: four places in the locale's form.
    static QString Number(double value);
};

}  // namespace trainer
