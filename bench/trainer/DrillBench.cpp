// Drills: making the deals of every line of a chart (once, when a drill starts), and dealing one
// drill hand: the line chosen by the plan, a deal it decides drawn and dealt on the table, and its
// 32 holds analysed for the grading as every dealt hand is. The goal for a drill hand is 5 ms.
#include "Drill.h"
#include "Session.h"
#include "TierCharts.h"

#include <benchmark/benchmark.h>

namespace {

const trainer::TierChart& Expert()
{
    static const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
    return charts.back();
}

void DrillDealsMade(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(trainer::DrillDeals(Expert().chart));
}

void DrillHandDealt(benchmark::State& state)
{
    std::vector<double> leastMiss;
    for (const trainer::LineFigures& line : Expert().figures.lines)
        leastMiss.push_back(line.leastMiss);
    std::mt19937_64 random(2026);
    trainer::DrillSession drill(Expert().chart, leastMiss, {}, random);
    trainer::Session session(1, Expert().chart, Expert().tier, trainer::Mode::Drill);
    for (auto _ : state)
        session.DealGiven(drill.Next());
}

}  // namespace

BENCHMARK(DrillDealsMade)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DrillHandDealt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
