#pragma once
// The texts several parts of the window share: hand names as the game writes them, tier titles,
// mode names, the cards a hold keeps, a chart line and the four-place numbers of expected payouts.

#include "Chart.h"
#include "HandRecord.h"
#include "HandOdds.h"
#include "Hand.h"

#include <QCoreApplication>
#include <QString>

namespace trainer {

class Wording {
    Q_DECLARE_TR_FUNCTIONS(trainer::Wording)
public:
    // The hand's final name as the game writes it ("フルハウス"), in English in the source.
    static QString HandName(HandCode code);
    // "Beginner", "Intermediate", "Expert" as the chart's title.
    static QString TierTitle(odds::Tier tier);
    // "Practice", "Lesson", "Free Play", "Drill", "Replay": the mode's name on screen.
    static QString ModeTitle(Mode mode);
    // The cards a hold keeps ("QH JH"), or "nothing".
    static QString HoldText(const odds::FiveCards& hand, unsigned hold);
    // "line 3: …": the deciding line's place in the chart, from 1, and its rule in the interface's
    // language (RuleText).
    static QString RuleLine(const odds::Chart& chart, const odds::ChartDecision& decision);
    // An expected payout or a return: four places in the locale's form.
    static QString Number(double value);
};

}  // namespace trainer
