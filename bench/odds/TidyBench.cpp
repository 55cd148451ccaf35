// Tidying a finished chart: the last step of every generated chart, checked over every deal class.

#include "Chart.h"
#include "ChartTidy.h"

#include <benchmark/benchmark.h>

namespace {

using namespace odds;

// This table's expert chart as the search left it, before it was tidied to 21 lines.
constexpr const char* Untidy = R"(royal flush, straight flush, four of a kind, full house, flush
4 to a royal flush
straight, three of a kind, two pair
4 to a flush
4 to a straight, fitting 2 straights
3 to a straight flush, fitting 3 straights, a straight penalty
3 to a straight flush, fitting 3 straights
pair of K
pair of A, K, Q, J, 10, 9, 8, 7, 6, 5, 4 or 3
pair of 2
3 to a flush
4 to a straight
2 to a straight flush, fitting 4 straights, no straight penalty
2 to a straight flush, fitting 4 straights
2 to a straight flush, fitting 3 straights, no straight penalty
2 to a straight flush, fitting 3 straights
K J suited, no straight penalty
K Q suited, no straight penalty
K 10 suited, no straight penalty
3 to a straight, fitting 3 straights, no flush penalty
2 to a straight flush, fitting 2 straights, no straight penalty
K J suited
2 to a straight flush, fitting 2 straights, no flush penalty
2 to a straight flush, no straight penalty
2 to a straight flush
2 to a flush
discard everything
)";

void TidyExpertChart(benchmark::State& state)
{
    const PayRules rules;
    const Chart chart = ParseChart(Untidy, "untidy.chart", rules);
    std::vector<Rule> lines;
    for (int i = 0; i < chart.RuleCount(); ++i)
        lines.push_back(chart.RuleAt(i));
    std::vector<Rule> tidy;
    for (auto _ : state)
        tidy = TidyChart(lines, rules, static_cast<int>(state.range(0)));
    state.counters["lines"] = static_cast<double>(tidy.size());
}

}  // namespace

BENCHMARK(TidyExpertChart)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
