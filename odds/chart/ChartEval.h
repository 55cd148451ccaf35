#pragma once
// The exact return of playing by a chart, over every deal, and what each of its lines costs
// against the best play.

#include "Chart.h"
#include "ClassValues.h"
#include "Combinatorics.h"
#include "Game.h"
#include "PayRules.h"

#include <cstdint>
#include <vector>

namespace odds {

struct ChartLineFigures {
    std::int64_t decides = 0;   // deals this line decides
    std::int64_t mistakes = 0;  // of them, those where its hold is worth less than the best hold
    Int128 cost = 0;            // the payout its holds give up against the best
    // What the least mistake gives up on its deals, summed: the best hold against the best of the
    // holds worth less. A trainer weighs a player's misses on the line with it.
    Int128 leastMiss = 0;
    bool operator==(const ChartLineFigures&) const = default;
};

struct ChartFigures {
    Int128 value = 0;    // the chart's holds, summed
    Int128 optimal = 0;  // the best holds, summed
    std::vector<ChartLineFigures> lines;
    // What the figures are counted in: EvScale-scaled payouts over every deal, of the game's deck
    // (FigureDenominator for 52 cards), and EvScale.
    Int128 denominator = FigureDenominator;
    std::int64_t evScale = EvScale;

    double Return() const noexcept { return ToDouble(value); }
    double OptimalReturn() const noexcept { return ToDouble(optimal); }
    double Loss() const noexcept { return ToDouble(optimal - value); }
    double Cost(int line) const { return ToDouble(lines.at(static_cast<std::size_t>(line)).cost); }
    // The least mistake on the line's deals, per deal; 0 for a line that decides none.
    double LeastMissPerDeal(int line) const;
    double ToDouble(Int128 figure) const noexcept
    {
        return static_cast<double>(figure) / static_cast<double>(denominator);
    }
    bool operator==(const ChartFigures&) const = default;
};

// Over the 134,459 suit classes of deals (and those with the joker), weighted; threads share the
// classes.
ChartFigures EvaluateChart(const Chart& chart, const PayRules& rules, int threads);
ChartFigures EvaluateChart(const Chart& chart, const Game& game, int threads);
// The same by playing the chart on each of the 2,598,960 deals as dealt, with no suit symmetry:
// a check on the class walk.
ChartFigures EvaluateChartEveryDeal(const Chart& chart, const PayRules& rules, int threads);

// A class of deals the chart holds worse than the best play, and what that costs.
struct CostlyDeal {
    FiveCards cards;         // the class's deal, ascending
    std::int32_t weight = 0; // the deals it stands for, as the figures count them
    int rule = 0;            // the chart line that decides it
    unsigned chartHold = 0;  // the chart's hold and the best, as bits over the ascending cards
    unsigned bestHold = 0;
    std::int64_t loss = 0;   // what the chart's hold gives up on one deal, EvScale-scaled
    Int128 cost = 0;         // loss over all its deals, in the figures' units (ChartFigures)
};
// The classes whose mistakes cost the chart most, costliest first (of equal cost, in the order of
// the classes), at most `count` of them: where a chart gives up what it gives up. The best hold is
// the best play's, the first by HoldPrecedes of the holds worth most.
std::vector<CostlyDeal> CostliestDeals(const Chart& chart, const Game& game, std::size_t count, int threads);

// The chart's hold of every deal: the deals in lexicographic order of their five ascending card
// numbers, card number 13 * suit + rank (suits S, H, D, C; ranks A, 2, ..., K as 0..12); one byte
// each, the kept cards as bits over the deal's cards in ascending order (bit 0 the smallest).
std::vector<std::uint8_t> ChartHolds(const Chart& chart, int threads);

// The final hands of playing by the chart, counted by the line of the game of the pay rules they
// are (nothing last): each deal's draws weighed up to EvScale, as the best play's sums in
// GameResult::exact are, so they add up to FigureDenominator.
std::vector<Int128> ChartLineCounts(const Chart& chart, const PayRules& rules, int threads);

}  // namespace odds
