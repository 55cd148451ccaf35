#pragma once
// Generating charts from the exact engine: a search over ranked rules, scored by the exact return
// of playing by them.

#include "Chart.h"
#include "Game.h"
#include "PayRules.h"

#include <optional>
#include <vector>

namespace odds {

struct ChartRequest {
    int lines = TierLineLimit(Tier::Beginner);  // at most this many lines
    bool penalties = false;                     // penalty qualifiers may be used
    // A step of a run through every length, seeded by the one line shorter: a lighter search.
    bool everyLength = false;
};

// The requests a tier, or a line count, is generated through: each starts its search from the
// chart of the one before, so a longer chart never returns less than a shorter one.
std::vector<ChartRequest> RequestsFor(std::optional<Tier> tier, int lines);

// The rules of the chart, best first, ending with "discard everything"; every pat hand has a line.
// The same inputs give the same rules whatever the threads do.
std::vector<Rule> GenerateChart(const PayRules& rules, const std::vector<ChartRequest>& steps, int threads);
// The same, and the chart of every step on the way: each the chart that step alone would give.
// Any game, with the words of its chart language (ChartGame::Of).
std::vector<std::vector<Rule>> GenerateCharts(const Game& game, const std::vector<ChartRequest>& steps, int threads);
std::vector<std::vector<Rule>> GenerateCharts(const PayRules& rules, const std::vector<ChartRequest>& steps,
                                              int threads);

}  // namespace odds
