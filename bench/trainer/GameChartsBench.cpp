// Another game's three tier charts, made and evaluated on two threads as the trainer makes them
// the first time the game is chosen: what decides that it is done off the window's thread.
#include "GameCharts.h"
#include "Presets.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void GameChartsMade(benchmark::State& state, const std::string& name)
{
    const odds::Game game(odds::PresetDefinition(name));
    for (auto _ : state)
        benchmark::DoNotOptimize(trainer::GenerateTierCharts(game, 2));
}

}  // namespace

BENCHMARK_CAPTURE(GameChartsMade, deuces_wild, std::string("deuces-wild-full-pay"))->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(GameChartsMade, joker_poker, std::string("joker-poker-kings"))->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(GameChartsMade, double_double_bonus, std::string("double-double-bonus-9/6"))
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

BENCHMARK_MAIN();
