#pragma once
// The three tier charts of a game other than this table, made from the exact engine as the build
// makes this table's, each with its figures worked out exactly over every deal. Seconds of work
// (bench/trainer: GameChartsBench): the window asks for them off its own thread, once per game.

#include "Game.h"
#include "TierCharts.h"

#include <vector>

namespace trainer {

// In the order of odds::Tier (Tiers), as LoadTierCharts gives this table's.
std::vector<TierChart> GenerateTierCharts(const odds::Game& game, int threads);

}  // namespace trainer
