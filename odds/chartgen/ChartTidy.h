#pragma once
// Tidying a finished chart into lines a person would write, holding the same cards on every deal.

#include "Chart.h"
#include "Game.h"
#include "PayRules.h"

#include <vector>

namespace odds {

// The chart with every two neighbouring lines that one rule says replaced by that rule, and every
// pair rank list that a shorter word ("pair", "high pair", "low pair") or a rank list that "N high
// cards" says written so: only where the new chart holds exactly the same cards as the old one on
// every deal, which is checked over every deal class, never assumed.
std::vector<Rule> TidyChart(std::vector<Rule> lines, const PayRules& rules, int threads);
// The same for any game: the short form's charts are tidied, others' lines kept as they are.
std::vector<Rule> TidyChart(std::vector<Rule> lines, const Game& game, int threads);

}  // namespace odds
