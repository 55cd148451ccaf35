// The risk of ruin: the walk over the bankroll for 9/6 jacks or better under the best play, as
// `tarvello-odds bankroll` runs it, the whole game's analysis before it included.

#include "Bankroll.h"
#include "GameOdds.h"

#include <benchmark/benchmark.h>

namespace {

using namespace odds;

Game NineSix()
{
    PayRules rules;
    rules.payouts = {800, 50, 25, 9, 6, 4, 3, 2, 1};
    rules.minPair = 9;
    return Game(rules);
}

// The payouts from the analysis, then the walk: 1,000 units over 10,000 hands on two threads.
void RiskOfRuin(benchmark::State& state)
{
    const Game game = NineSix();
    const auto hands = state.range(0);
    const auto units = state.range(1);
    long double risk = 0;
    for (auto _ : state) {
        const GameResult result = AnalyseGame(game, 2);
        risk = RuinWithin(OutcomesOf(game, result.exact.lines, result.exact.scaledDeals), hands, 0, 2).Risk(units);
    }
    state.counters["risk_percent"] = static_cast<double>(100 * risk);
}
BENCHMARK(RiskOfRuin)->Args({10'000, 1'000})->Args({1'600, 160})->Unit(benchmark::kMillisecond)->UseRealTime();

// The walk alone, with a cashback, which moves the ruin line rather than the bankroll: no dearer.
void WalkWithCashback(benchmark::State& state)
{
    const Game game = NineSix();
    const GameResult result = AnalyseGame(game, 2);
    const std::vector<Outcome> outcomes = OutcomesOf(game, result.exact.lines, result.exact.scaledDeals);
    long double risk = 0;
    for (auto _ : state)
        risk = RuinWithin(outcomes, 10'000, state.range(0), 2).Risk(1'000);
    state.counters["risk_percent"] = static_cast<double>(100 * risk);
}
BENCHMARK(WalkWithCashback)->Arg(0)->Arg(2'500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
