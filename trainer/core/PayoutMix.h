#pragma once
// One hand's payout as chances, three ways: under the best play, under a chart, and under the
// player's own play as the history has measured it. The bankroll view puts the three side by side.

#include "Chart.h"
#include "Game.h"
#include "HandRecord.h"

#include <cstdint>
#include <vector>

namespace trainer {

// One hand's payout as chances by the line of the game (nothing last), adding up to 1.
using LineChances = std::vector<long double>;

// What a hand pays under the best play and under a chart, and the chart's part of it rule by rule:
// the chance that each rule decides a deal, and what its holds pay on the deals it decides.
struct ChartPayouts {
    LineChances best;
    LineChances chart;
    std::vector<long double> decides;  // by rule
    std::vector<LineChances> byRule;   // by rule, given that it decides; all 0 where it decides nothing
};

// Over every deal of the game, exactly (the best play from the engine's analysis of the game).
ChartPayouts ChartPayoutsOf(const odds::Game& game, const odds::Chart& chart, int threads);

// The player's play as measured, rule by rule of the chart. On each of the player's hands the
// rule decides, the exact payouts of the hold the player chose over its draws, less those of the
// chart's hold of the same deal; their mean over the rule's hands moves the chart's exact payouts
// on that rule's deals (so which deals happened to come is no part of the figure, only how they
// were played), and the rules are mixed by their chance under the chart (so a habit weighs as
// often as its deals arise, however often the history dealt or drilled them). A rule with fewer
// than OwnPlayRuleMinimum hands keeps the chart's payouts: a few hands say too little of it.
struct OwnPlay {
    std::int64_t hands = 0;    // the hands it rests on
    int measuredRules = 0;     // rules with enough hands to be measured
    long double measured = 0;  // the chance of a deal that such a rule decides
    LineChances chances;       // the chart's, when no rule is measured
};

// The last hands of a game that count: the player's play as it is now, not as it was when learning.
constexpr std::int64_t OwnPlayLastHands = 5'000;
// Below this the measure is too rough to stake money on (the view hides it): with 200 hands the
// return of the play measured is known to a few tenths of a per cent where the player keeps to the
// chart but for a few lines.
constexpr std::int64_t OwnPlayMinimumHands = 200;
constexpr std::int64_t OwnPlayRuleMinimum = 10;

// hands: of the game, oldest first; hinted hands do not count (the hint chose the hold). Each hand's
// line is the one `chart` decides it by now, whatever tier it was played under.
OwnPlay OwnPlayOf(const std::vector<HandRecord>& hands, const odds::Game& game, const odds::Chart& chart,
                  const ChartPayouts& payouts);

// The payout per unit staked of the chances.
long double ReturnOf(const odds::Game& game, const LineChances& chances);

}  // namespace trainer
