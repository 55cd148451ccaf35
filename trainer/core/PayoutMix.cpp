/*
 * Works out how often a hand ends on each pay line under the best play, under a chart and under
 * the player's own holds. ChartPayoutsOf walks every class of deals once for the chart and keeps
 * the counts by rule. OwnPlayOf then starts from those chances, shifts the rules the player has
 * enough hands on by the difference the player's holds made, and mixes the rules again. ReturnOf
 * turns any such set of chances into a payout.
 */
#include "PayoutMix.h"

#include "GameWalk.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace trainer {

namespace {

// A total of 0, as for a rule that decides no deal, leaves every chance at 0 instead of dividing
// by it.
LineChances Divided(const std::vector<odds::Int128>& counts, odds::Int128 total)
{
    LineChances chances(counts.size(), 0.0L);
    if (total != 0)
        for (std::size_t line = 0; line < counts.size(); ++line)
            chances[line] = static_cast<long double>(counts[line]) / static_cast<long double>(total);
    return chances;
}

// The chart's final hands by rule and line of the game, each deal's draws weighed up to the game's
// EvScale, and the deals each rule decides.
struct RuleCounts {
    std::vector<std::vector<odds::Int128>> lines;
    std::vector<std::int64_t> deals;
};

RuleCounts CountByRule(const odds::Game& game, const odds::Chart& chart, int threads)
{
    threads = std::max(threads, 1);
    const odds::DrawTables tables(game);
    const auto slots = static_cast<std::size_t>(game.LineCount() + 1);
    const auto rules = static_cast<std::size_t>(chart.RuleCount());
    RuleCounts empty{std::vector<std::vector<odds::Int128>>(rules, std::vector<odds::Int128>(slots)),
                     std::vector<std::int64_t>(rules, 0)};
    std::vector<RuleCounts> parts(static_cast<std::size_t>(threads), empty);
    std::atomic<int> plain = 0;
    std::atomic<int> withJoker = 0;
    odds::Share(threads, [&](int part) {
        // Each part adds only to its own counts, so the threads need no lock; the parts are summed
        // once Share is done.
        RuleCounts& mine = parts[static_cast<std::size_t>(part)];
        odds::ForEachDealClass(game, plain, withJoker, [&](const odds::FiveCards& cards, int weight) {
            const odds::ChartDecision decision = chart.Decide(cards);
            const odds::HoldResult held = tables.Hold(cards, decision.hold);
            const auto rule = static_cast<std::size_t>(decision.rule);
            // Holds have different numbers of draws: from 52 cards, keeping four has 47 and
            // keeping five has 1. Unscaled, the first would count 47 times as much as the second.
            // The scale brings every deal to the same total, and weight then counts the deals of
            // the class.
            const odds::Int128 scale =
                static_cast<odds::Int128>(game.EvScaleByKept(odds::KeptCount[held.hold])) * weight;
            for (std::size_t line = 0; line < slots; ++line)
                mine.lines[rule][line] += held.lines[line] * scale;
            mine.deals[rule] += weight;
        });
    });
    RuleCounts all = empty;
    for (const RuleCounts& part : parts)
        for (std::size_t rule = 0; rule < rules; ++rule) {
            all.deals[rule] += part.deals[rule];
            for (std::size_t line = 0; line < slots; ++line)
                all.lines[rule][line] += part.lines[rule][line];
        }
    return all;
}

// The exact payouts of a hold of the dealt hand (position order, bit n - 1 for position n) over
// its draws, by line of the game.
LineChances HoldChances(const odds::DrawTables& tables, const odds::FiveCards& dealt, unsigned hold)
{
    std::array<int, 5> order{0, 1, 2, 3, 4};
    // The cards are put in ascending order for the draw tables, and order remembers which dealt
    // position each came from so that the hold can follow.
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return dealt[static_cast<std::size_t>(a)] < dealt[static_cast<std::size_t>(b)]; });
    odds::FiveCards sorted{};
    unsigned sortedHold = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted[i] = dealt[static_cast<std::size_t>(order[i])];
        // The hold bit moves with its card: if the lowest card was dealt third and held, bit 2 of
        // hold becomes bit 0 of sortedHold.
        if ((hold >> order[i]) & 1u)
            sortedHold |= 1u << i;
    }
    const odds::HoldResult held = tables.Hold(sorted, sortedHold);
    LineChances chances(static_cast<std::size_t>(tables.GameOf().LineCount() + 1), 0.0L);
    for (std::size_t line = 0; line < chances.size(); ++line)
        chances[line] = static_cast<long double>(held.lines[line]) / static_cast<long double>(held.draws);
    return chances;
}

}  // namespace

ChartPayouts ChartPayoutsOf(const odds::Game& game, const odds::Chart& chart, int threads)
{
    ChartPayouts payouts;
    const odds::GameResult best = odds::AnalyseGame(game, threads);
    payouts.best = Divided(best.exact.lines, best.exact.scaledDeals);

    const RuleCounts counts = CountByRule(game, chart, threads);
    const odds::Int128 scale = game.EvScale();
    std::vector<odds::Int128> whole(static_cast<std::size_t>(game.LineCount() + 1));
    for (std::size_t rule = 0; rule < counts.deals.size(); ++rule) {
        payouts.decides.push_back(static_cast<long double>(counts.deals[rule]) /
                                  static_cast<long double>(game.HandCount()));
        // Divided by the rule's own deals, this is the chance given that the rule decides; the sum
        // below is divided by all the game's deals instead. Both use the same scale, so the rules'
        // counts can simply be added.
        payouts.byRule.push_back(Divided(counts.lines[rule], scale * counts.deals[rule]));
        for (std::size_t line = 0; line < whole.size(); ++line)
            whole[line] += counts.lines[rule][line];
    }
    payouts.chart = Divided(whole, scale * game.HandCount());
    return payouts;
}

// The payouts must come from this same game and chart: their rules and lines size the sums that
// the chart's decisions index here.
OwnPlay OwnPlayOf(const std::vector<HandRecord>& hands, const odds::Game& game, const odds::Chart& chart,
                  const ChartPayouts& payouts)
{
    const odds::DrawTables tables(game);
    const std::size_t slots = payouts.chart.size();
    // By rule: the player's holds' payouts less the chart's, summed over the rule's hands.
    std::vector<LineChances> moved(payouts.decides.size(), LineChances(slots, 0.0L));
    std::vector<std::int64_t> seen(payouts.decides.size(), 0);
    OwnPlay own;
    // Read from the newest hand back, until the limit is reached; hinted hands are passed over
    // without using up any of it.
    for (auto hand = hands.rbegin(); hand != hands.rend() && own.hands < OwnPlayLastHands; ++hand) {
        if (hand->hinted)
            continue;
        const odds::ChartDecision decision = chart.Decide(hand->dealt);
        const auto rule = static_cast<std::size_t>(decision.rule);
        // Counted before the holds are compared, so hands played as the chart says pull the mean
        // towards no change. With 20 hands on a rule and 2 held differently, the two differences
        // are summed and divided by 20.
        ++seen[rule];
        ++own.hands;
        if ((hand->hold & 31u) == decision.hold)
            continue;
        const LineChances played = HoldChances(tables, hand->dealt, hand->hold);
        const LineChances charted = HoldChances(tables, hand->dealt, decision.hold);
        for (std::size_t line = 0; line < slots; ++line)
            moved[rule][line] += played[line] - charted[line];
    }
    own.chances.assign(slots, 0.0L);
    for (std::size_t rule = 0; rule < moved.size(); ++rule) {
        LineChances mine = payouts.byRule[rule];
        // With fewer hands the rule's chart chances go into the mix unchanged.
        if (seen[rule] >= OwnPlayRuleMinimum) {
            ++own.measuredRules;
            own.measured += payouts.decides[rule];
            long double kept = 0;
            for (std::size_t line = 0; line < slots; ++line) {
                // Cutting at 0 can push the sum above 1, so kept collects the new sum to divide
                // by. A chance of 0.01 moved by -0.03 becomes 0 instead of -0.02; the others then
                // add up to 1.02, and dividing by that restores 1.
                mine[line] = std::max(0.0L, mine[line] + moved[rule][line] / static_cast<long double>(seen[rule]));
                kept += mine[line];
            }
            // The player's holds of a rare hand can take more of it than the rule's deals hold on
            // average (a royal flush thrown away on a sample that dealt one): no chance below 0.
            for (long double& chance : mine)
                chance /= kept;
        }
        // Weighed by the rule's chance among all deals, not by its share of the player's hands, so
        // drilling a rule often does not make it count for more.
        for (std::size_t line = 0; line < slots; ++line)
            own.chances[line] += payouts.decides[rule] * mine[line];
    }
    return own;
}

long double ReturnOf(const odds::Game& game, const LineChances& chances)
{
    long double paid = 0;
    // Stops before the last slot, the hands that pay nothing, which has no pay line to ask for.
    for (int line = 0; line < game.LineCount(); ++line)
        paid += chances[static_cast<std::size_t>(line)] * static_cast<long double>(game.Pay(line));
    return paid;
}

}  // namespace trainer
