#include "ChartEval.h"

#include "GameWalk.h"
#include "HandOdds.h"

#include <algorithm>
#include <atomic>

namespace odds {

namespace {

std::int64_t HoldValue(const std::array<std::int64_t, 32>& total, unsigned hold) noexcept
{
    return total[hold] * EvScaleByKept[KeptCount[hold]];
}

void AddDecided(ChartFigures& figures, int rule, std::int64_t value, std::int64_t best, std::int64_t second, int weight)
{
    ChartLineFigures& line = figures.lines[static_cast<std::size_t>(rule)];
    line.decides += weight;
    line.leastMiss += static_cast<Int128>(best - second) * weight;
    if (value < best) {
        line.mistakes += weight;
        line.cost += static_cast<Int128>(best - value) * weight;
    }
    figures.value += static_cast<Int128>(value) * weight;
    figures.optimal += static_cast<Int128>(best) * weight;
}

// Adds one deal class (weight deals) played by the chart.
void AddDeal(const DrawTables& tables, const Chart& chart, const FiveCards& sorted, int weight, ChartFigures& figures)
{
    const auto total = HoldTotals(tables, sorted, tables.SubsetEntries(sorted));
    std::array<std::int64_t, 32> values{};
    for (unsigned hold = 0; hold < 32; ++hold)
        values[hold] = HoldValue(total, hold);
    const std::int64_t best = HoldValue(total, BestHold(total));
    const ChartDecision decision = chart.Decide(sorted);
    AddDecided(figures, decision.rule, values[decision.hold], best, SecondBest(values.data(), best), weight);
}

ChartFigures Sum(const std::vector<ChartFigures>& parts)
{
    ChartFigures all = parts.front();
    for (std::size_t p = 1; p < parts.size(); ++p) {
        all.value += parts[p].value;
        all.optimal += parts[p].optimal;
        for (std::size_t i = 0; i < all.lines.size(); ++i) {
            all.lines[i].decides += parts[p].lines[i].decides;
            all.lines[i].mistakes += parts[p].lines[i].mistakes;
            all.lines[i].cost += parts[p].lines[i].cost;
            all.lines[i].leastMiss += parts[p].lines[i].leastMiss;
        }
    }
    return all;
}

}  // namespace

ChartFigures EvaluateChart(const Chart& chart, const PayRules& rules, int threads)
{
    return EvaluateChart(chart, GameOf(rules), threads);
}

ChartFigures EvaluateChart(const Chart& chart, const Game& played, int threads)
{
    threads = std::max(threads, 1);
    const auto shared = ClassValuesFor(played, threads);
    const ClassValues& game = *shared;
    const std::size_t count = game.cards.size();
    ChartFigures empty;
    empty.lines.resize(static_cast<std::size_t>(chart.RuleCount()));
    empty.denominator = game.denominator;
    empty.evScale = game.evScale;
    std::vector<ChartFigures> parts(static_cast<std::size_t>(threads), empty);
    std::atomic<std::size_t> next = 0;
    constexpr std::size_t Piece = 4096;
    Share(threads, [&](int part) {
        ChartFigures& mine = parts[static_cast<std::size_t>(part)];
        for (std::size_t from; (from = next.fetch_add(Piece)) < count;)
            for (std::size_t c = from; c < std::min(from + Piece, count); ++c) {
                const ChartDecision decision = chart.Decide(game.cards[c]);
                AddDecided(mine, decision.rule, game.Value(c, decision.hold), game.best[c], game.second[c],
                           game.weight[c]);
            }
    });
    return Sum(parts);
}

std::vector<CostlyDeal> CostliestDeals(const Chart& chart, const Game& played, std::size_t count, int threads)
{
    const auto shared = ClassValuesFor(played, std::max(threads, 1));
    const ClassValues& game = *shared;
    std::vector<CostlyDeal> costly;
    if (count == 0)
        return costly;
    // Costliest first; the class order breaks ties, so the answer is the same on any machine.
    const auto costlier = [](const CostlyDeal& a, const CostlyDeal& b) { return a.cost > b.cost; };
    for (std::size_t c = 0; c < game.cards.size(); ++c) {
        const ChartDecision decision = chart.Decide(game.cards[c]);
        const std::int64_t loss = game.best[c] - game.Value(c, decision.hold);
        if (loss <= 0)
            continue;
        const Int128 cost = static_cast<Int128>(loss) * game.weight[c];
        if (costly.size() == count && cost <= costly.back().cost)
            continue;
        unsigned best = 0;
        for (unsigned hold = 1; hold < 32; ++hold)
            if (game.Value(c, hold) > game.Value(c, best) ||
                (game.Value(c, hold) == game.Value(c, best) && HoldPrecedes(hold, best)))
                best = hold;
        const CostlyDeal deal{game.cards[c], game.weight[c], decision.rule, decision.hold, best, loss, cost};
        costly.insert(std::upper_bound(costly.begin(), costly.end(), deal, costlier), deal);
        if (costly.size() > count)
            costly.pop_back();
    }
    return costly;
}

ChartFigures EvaluateChartEveryDeal(const Chart& chart, const PayRules& rules, int threads)
{
    threads = std::max(threads, 1);
    const DrawTables tables(rules);
    ChartFigures empty;
    empty.lines.resize(static_cast<std::size_t>(chart.RuleCount()));
    std::vector<ChartFigures> parts(static_cast<std::size_t>(threads), empty);
    std::atomic<int> next = 0;
    Share(threads, [&](int part) {
        ChartFigures& mine = parts[static_cast<std::size_t>(part)];
        for (int a; (a = next.fetch_add(1)) < 48;)
            for (int b = a + 1; b < 49; ++b)
                for (int c = b + 1; c < 50; ++c)
                    for (int d = c + 1; d < 51; ++d)
                        for (int e = d + 1; e < 52; ++e)
                            AddDeal(tables, chart, FiveCards{a, b, c, d, e}, 1, mine);
    });
    return Sum(parts);
}

std::vector<std::uint8_t> ChartHolds(const Chart& chart, int threads)
{
    threads = std::max(threads, 1);
    std::vector<std::uint8_t> holds(static_cast<std::size_t>(HandCount));
    // Where the deals with each smallest card start.
    std::array<std::size_t, 49> start{};
    for (int a = 0; a < 48; ++a)
        start[a + 1] = start[a] + static_cast<std::size_t>(Binomial(51 - a, 4));
    auto card = [](int number) { return MakeCard(number % 13 == 0 ? Ace : number % 13 - 1, number / 13); };
    std::atomic<int> next = 0;
    Share(threads, [&](int) {
        for (int a; (a = next.fetch_add(1)) < 48;) {
            std::size_t at = start[static_cast<std::size_t>(a)];
            for (int b = a + 1; b < 49; ++b)
                for (int c = b + 1; c < 50; ++c)
                    for (int d = c + 1; d < 51; ++d)
                        for (int e = d + 1; e < 52; ++e)
                            holds[at++] = static_cast<std::uint8_t>(
                                chart.Decide(FiveCards{card(a), card(b), card(c), card(d), card(e)}).hold);
        }
    });
    return holds;
}

std::vector<Int128> ChartLineCounts(const Chart& chart, const PayRules& rules, int threads)
{
    threads = std::max(threads, 1);
    const DrawTables tables(rules);
    const int slots = tables.GameOf().LineCount() + 1;
    std::vector<std::vector<Int128>> parts(static_cast<std::size_t>(threads),
                                           std::vector<Int128>(static_cast<std::size_t>(slots)));
    std::atomic<int> plain = 0;
    std::atomic<int> withJoker = 0;
    Share(threads, [&](int part) {
        std::vector<Int128>& mine = parts[static_cast<std::size_t>(part)];
        ForEachDealClass(tables.GameOf(), plain, withJoker, [&](const FiveCards& cards, int weight) {
            const HoldResult held = tables.Hold(cards, chart.Decide(cards).hold);
            const Int128 scale = static_cast<Int128>(EvScaleByKept[KeptCount[held.hold]]) * weight;
            for (int line = 0; line < slots; ++line)
                mine[static_cast<std::size_t>(line)] += held.lines[static_cast<std::size_t>(line)] * scale;
        });
    });
    std::vector<Int128> all(static_cast<std::size_t>(slots));
    for (const std::vector<Int128>& part : parts)
        for (int line = 0; line < slots; ++line)
            all[static_cast<std::size_t>(line)] += part[static_cast<std::size_t>(line)];
    return all;
}

double ChartFigures::LeastMissPerDeal(int line) const
{
    const ChartLineFigures& figures = lines.at(static_cast<std::size_t>(line));
    return figures.decides == 0 ? 0.0
                                : static_cast<double>(figures.leastMiss) /
                                      (static_cast<double>(evScale) * static_cast<double>(figures.decides));
}

}  // namespace odds
