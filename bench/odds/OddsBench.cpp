// How fast the odds engine answers: the whole game, one hand from nothing, and play through the table.

#include "GameOdds.h"
#include "HandOdds.h"
#include "TablePlay.h"

#include <benchmark/benchmark.h>

namespace {

// Every deal under the best play, tables built from nothing; Arg: threads.
void BM_WholeGame(benchmark::State& state)
{
    for (auto _ : state) {
        const odds::GameResult game = odds::AnalyseGame(odds::PayRules{}, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(game.ret);
    }
}
BENCHMARK(BM_WholeGame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The draw tables alone, the part of the whole game that comes before the walk over the deals.
void BM_DrawTables(benchmark::State& state)
{
    for (auto _ : state) {
        const odds::DrawTables tables(odds::PayRules{});
        benchmark::DoNotOptimize(tables.TotalOfEveryHand());
    }
}
BENCHMARK(BM_DrawTables)->Unit(benchmark::kMillisecond);

// The 32 holds of one hand with nothing precomputed.
void BM_OneHand(benchmark::State& state)
{
    const odds::FiveCards hand{odds::MakeCard(odds::Ace, 0), odds::MakeCard(11, 0), odds::MakeCard(10, 0),
                               odds::MakeCard(9, 0), odds::MakeCard(0, 2)};
    for (auto _ : state) {
        const auto results = odds::AnalyseHand(hand, odds::PayRules{});
        benchmark::DoNotOptimize(results.data());
    }
}
BENCHMARK(BM_OneHand)->Unit(benchmark::kMicrosecond);

// Hands played through the real table, the strategy table made once beforehand.
void BM_Play(benchmark::State& state)
{
    static const odds::GameResult game = odds::AnalyseGame(odds::PayRules{}, 2, true);
    const std::int64_t hands = 200'000;
    for (auto _ : state) {
        const odds::PlayResult play = odds::PlayTable(hands, 42, game.strategy);
        benchmark::DoNotOptimize(play.paid);
    }
    state.SetItemsProcessed(state.iterations() * hands);
}
BENCHMARK(BM_Play)->Unit(benchmark::kMillisecond);

}  // namespace
