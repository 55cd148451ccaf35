// Strategy charts: generating the tiers of a pay table, and evaluating a chart exactly. The
// returns reached are reported as counters beside the times.

#include "ChartEval.h"
#include "ChartGen.h"
#include "Presets.h"
#include "ProcStatus.h"
#include "StrategyReport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace odds;

PayRules Table(bool jacks)
{
    PayRules rules;
    if (jacks) {
        std::string error;
        rules.payouts = *ParsePayouts("800,50,25,9,6,4,3,2,1", error);
        rules.minPair = 9;
    }
    return rules;
}

// One tier generated from nothing (the tiers below it on the way, so the expert figure is the time
// of all three tiers), then evaluated.
void GenerateTier(benchmark::State& state, bool jacks, Tier tier)
{
    StrategyOptions options;
    options.rules = Table(jacks);
    options.tier = tier;
    StrategyResult result;
    for (auto _ : state)
        result = RunStrategy(options);
    state.counters["return_percent"] = 100 * result.figures.Return();
    state.counters["optimal_percent"] = 100 * result.figures.OptimalReturn();
    state.counters["loss_per_million_hands"] = 1e6 * result.figures.Loss();
    state.counters["lines"] = result.chart.RuleCount();
    state.counters["peak_rss_MiB"] = static_cast<double>(ProcStatusKiB("VmHWM")) / 1024;
}

// Every tier from one search, as `strategy --tier all` makes them.
void AllTiers(benchmark::State& state, const StrategyOptions& options)
{
    std::vector<StrategyResult> results;
    for (auto _ : state)
        results = RunStrategyTiers(options);
    for (const StrategyResult& result : results) {
        const std::string tier(TierName(*result.tier));
        state.counters[tier + "_percent"] = 100 * result.figures.Return();
        state.counters[tier + "_lines"] = result.chart.RuleCount();
    }
    state.counters["optimal_percent"] = 100 * results.back().figures.OptimalReturn();
    state.counters["peak_rss_MiB"] = static_cast<double>(ProcStatusKiB("VmHWM")) / 1024;
}

// Of this table or jacks or better 9/6.
void GenerateAllTiers(benchmark::State& state, bool jacks)
{
    StrategyOptions options;
    options.rules = Table(jacks);
    AllTiers(state, options);
}

// Of a preset of another family, as `strategy --game NAME --tier all` makes them.
void GenerateGameTiers(benchmark::State& state, const char* preset)
{
    StrategyOptions options;
    options.game = std::make_shared<const Game>(PresetDefinition(preset));
    AllTiers(state, options);
}

// What `strategy --chart FILE` does: the hold values of the pay table made (another table was
// the last asked for), the chart read and evaluated.
void ChartCommand(benchmark::State& state)
{
    StrategyOptions options;
    options.rules = Table(true);
    options.tier = Tier::Beginner;
    const std::string path = std::filesystem::temp_directory_path() / "tarvello-bench-beginner.chart";
    {
        std::ofstream(path) << StrategyText(RunStrategy(options));
    }
    options.tier.reset();
    options.chart = path;
    StrategyResult result;
    for (auto _ : state) {
        state.PauseTiming();
        ClassValuesFor(Table(false), 2);
        state.ResumeTiming();
        result = RunStrategy(options);
    }
    std::filesystem::remove(path);
    state.counters["return_percent"] = 100 * result.figures.Return();
}

void EvaluateOnce(benchmark::State& state)
{
    const PayRules rules = Table(true);
    StrategyOptions options;
    options.rules = rules;
    options.tier = Tier::Beginner;
    const Chart chart = RunStrategy(options).chart;
    ChartFigures figures;
    for (auto _ : state)
        figures = EvaluateChart(chart, rules, 2);
    state.counters["return_percent"] = 100 * figures.Return();
}

// A preset's expert chart (generated first, not timed) evaluated over every deal of its deck, the
// hold values made: joker poker's 53 cards make its classes the most.
void EvaluateGameChart(benchmark::State& state, const char* preset)
{
    StrategyOptions options;
    const auto game = std::make_shared<const Game>(PresetDefinition(preset));
    options.game = game;
    options.tier = Tier::Expert;
    const Chart chart = RunStrategy(options).chart;
    ChartFigures figures;
    for (auto _ : state)
        figures = EvaluateChart(chart, *game, 2);
    state.counters["return_percent"] = 100 * figures.Return();
    state.counters["lines"] = chart.RuleCount();
}

// A chart file as long as one may be, one rule said over and over and then "discard everything":
// read and evaluated, bounded by the two lines that decide. line: the rule said.
void EvaluateRepeatedRule(benchmark::State& state, const std::string& line)
{
    const PayRules rules = Table(false);
    std::string text;
    while (text.size() + line.size() + 20 < MaxChartFileSize)
        text += line + '\n';
    text += "discard everything\n";
    ClassValuesFor(rules, 2);
    ChartFigures figures;
    for (auto _ : state)
        figures = EvaluateChart(ParseChart(text, "repeated.chart", rules), rules, 2);
    state.counters["lines"] = static_cast<double>(figures.lines.size());
    state.counters["return_percent"] = 100 * figures.Return();
}

}  // namespace

BENCHMARK_CAPTURE(GenerateTier, jacks_beginner, true, Tier::Beginner)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(GenerateTier, jacks_intermediate, true, Tier::Intermediate)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(GenerateTier, jacks_expert, true, Tier::Expert)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(GenerateTier, table_beginner, false, Tier::Beginner)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(GenerateTier, table_intermediate, false, Tier::Intermediate)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(GenerateTier, table_expert, false, Tier::Expert)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(GenerateAllTiers, jacks, true)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(GenerateAllTiers, table, false)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(GenerateGameTiers, deuces_wild_full_pay, "deuces-wild-full-pay")
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(GenerateGameTiers, joker_poker_kings, "joker-poker-kings")
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(GenerateGameTiers, double_double_bonus_9_6, "double-double-bonus-9/6")
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(GenerateGameTiers, double_bonus_10_7, "double-bonus-10/7")
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(ChartCommand)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(EvaluateOnce)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EvaluateGameChart, joker_poker_kings, "joker-poker-kings")
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EvaluateGameChart, deuces_wild_full_pay, "deuces-wild-full-pay")
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EvaluateRepeatedRule, K, std::string("K"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EvaluateRepeatedRule, pair, std::string("pair"))->Unit(benchmark::kMillisecond)->UseRealTime();
