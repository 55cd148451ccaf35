// The risk of ruin: the walk over the bankroll against every sequence of hands enumerated, the
// normal approximation where it should hold, and one hand's payouts under a chart.

#include "Bankroll.h"
#include "ChartEval.h"
#include "Fraction.h"
#include "GameOdds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace odds {
namespace {

// The chance of ruin by following every sequence of outcomes from the bankroll (in millionths of a
// unit) for the hands left: each sequence ends at its ruin or its last hand.
long double EveryHand(const std::vector<Outcome>& outcomes, std::int64_t bankroll, int handsLeft,
                      std::int64_t cashback)
{
    long double risk = 0;
    for (const Outcome& outcome : outcomes) {
        const std::int64_t after = bankroll + (outcome.pay - 1) * CashbackScale + cashback;
        if (after < CashbackScale)
            risk += outcome.chance;
        else if (handsLeft > 1)
            risk += outcome.chance * EveryHand(outcomes, after, handsLeft - 1, cashback);
    }
    return risk;
}

PayRules NineSix()
{
    PayRules rules;
    rules.payouts = {800, 50, 25, 9, 6, 4, 3, 2, 1};
    rules.minPair = 9;
    return rules;
}

TEST(OddsBankroll, WalkAgreesWithEverySequenceOfHands)
{
    struct Case {
        std::string name;
        std::vector<Outcome> outcomes;
        std::int64_t cashback;
    };
    const std::vector<Case> cases{
        {"even money", {{0, 0.5L}, {2, 0.5L}}, 0},
        {"a push and a big win", {{0, 0.6L}, {1, 0.3L}, {5, 0.1L}}, 0},
        {"a payout beyond every line", {{0, 0.7L}, {2, 0.2999L}, {1000, 0.0001L}}, 0},
        // The cashback moves the ruin line by a fraction of a unit a hand; a quarter, a tenth of a
        // per cent and just under a whole stake.
        {"a quarter back", {{0, 0.5L}, {2, 0.5L}}, 250'000},
        {"0.1 % back", {{0, 0.6L}, {1, 0.3L}, {5, 0.1L}}, 1'000},
        {"all but a millionth back", {{0, 0.9L}, {3, 0.1L}}, 999'999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int hands = 1; hands <= 8; ++hands) {
            SCOPED_TRACE(hands);
            const RuinCurve curve = RuinWithin(c.outcomes, hands, c.cashback, 1);
            // One past the first bankroll that cannot be ruined, where the risk must be 0 too.
            for (std::int64_t units = 1; units <= curve.SafeFrom() + 1; ++units) {
                SCOPED_TRACE(units);
                const long double expected = EveryHand(c.outcomes, units * CashbackScale, hands, c.cashback);
                EXPECT_NEAR(static_cast<double>(curve.Risk(units)), static_cast<double>(expected), 1e-15);
                if (units == curve.SafeFrom() - 1) {
                    EXPECT_GT(expected, 0) << "the last bankroll before the safe one can still be ruined";
                }
            }
        }
    }
}

// The walk's course for one bankroll: within k hands it is what a walk of k hands says, and what
// every sequence of k hands says; above the hands a bankroll is never ruined.
TEST(OddsBankroll, WatchedBankrollsCourseIsEveryShorterWalk)
{
    const std::vector<Outcome> outcomes{{0, 0.6L}, {1, 0.3L}, {5, 0.1L}};
    for (const std::int64_t units : {1, 2, 3, 7}) {
        SCOPED_TRACE(units);
        RuinWatch watch{units, {}};
        const RuinCurve whole = RuinWithin(outcomes, 8, 2, watch);
        ASSERT_EQ(watch.within.size(), 8u);
        EXPECT_EQ(watch.within.back(), whole.Risk(units));
        // In doubles: the same to their digits.
        RuinWatch quick{units, {}};
        const RuinCurve quickWhole = QuickRuinWithin(outcomes, 8, 2, quick);
        ASSERT_EQ(quick.within.size(), 8u);
        for (std::size_t k = 0; k < 8; ++k)
            EXPECT_NEAR(static_cast<double>(quick.within[k]), static_cast<double>(watch.within[k]), 1e-15) << k + 1;
        for (std::int64_t b = 1; b <= whole.SafeFrom(); ++b)
            EXPECT_NEAR(static_cast<double>(quickWhole.Risk(b)), static_cast<double>(whole.Risk(b)), 1e-15) << b;
        for (int hands = 1; hands <= 8; ++hands) {
            SCOPED_TRACE(hands);
            const long double within = watch.within[static_cast<std::size_t>(hands - 1)];
            EXPECT_EQ(within, RuinWithin(outcomes, hands, 0, 1).Risk(units));
            EXPECT_NEAR(static_cast<double>(within),
                        static_cast<double>(EveryHand(outcomes, units * CashbackScale, hands, 0)), 1e-15);
        }
    }
}

TEST(OddsBankroll, FewestUnitsForARiskIsTheFirstBankrollAtOrBelowIt)
{
    const std::vector<Outcome> outcomes{{0, 0.55L}, {1, 0.2L}, {2, 0.15L}, {9, 0.1L}};
    const RuinCurve curve = RuinWithin(outcomes, 200, 0, 1);
    for (long double risk : {0.5L, 0.1L, 0.01L, 1e-6L, 1e-30L}) {
        SCOPED_TRACE(static_cast<double>(risk));
        const std::int64_t units = curve.UnitsFor(risk);
        EXPECT_LE(curve.Risk(units), risk);
        if (units > 1) {
            EXPECT_GT(curve.Risk(units - 1), risk);
        }
    }
    EXPECT_EQ(curve.UnitsFor(0), curve.SafeFrom());
    EXPECT_EQ(curve.SafeFrom(), 201);
}

// The threads share each hand's bankrolls and add in the same order: the same digits, however many.
TEST(OddsBankroll, ThreadsChangeNoDigit)
{
    const std::vector<Outcome> outcomes{{0, 0.5L}, {1, 0.25L}, {2, 0.15L}, {7, 0.1L}};
    const RuinCurve one = RuinWithin(outcomes, 9000, 2'500, 1);
    const RuinCurve three = RuinWithin(outcomes, 9000, 2'500, 3);
    ASSERT_EQ(one.SafeFrom(), three.SafeFrom());
    for (std::int64_t units = 1; units < one.SafeFrom(); units += 97)
        EXPECT_EQ(one.Risk(units), three.Risk(units)) << units;
}

// Many hands, a bankroll of about one standard deviation of their sum and payouts of light tail:
// the walk is close to a Brownian motion, and the reflection formula within a point of the exact
// figure; the end of play alone misses the paths that come back.
TEST(OddsBankroll, NormalApproximationHoldsWhereItShould)
{
    struct Case {
        std::string name;
        std::vector<Outcome> outcomes;
    };
    const std::vector<Case> cases{
        {"even money", {{0, 0.5L}, {2, 0.5L}}},
        {"a small edge against", {{0, 0.501L}, {2, 0.499L}}},
        {"pushes and a few threes", {{0, 0.4L}, {1, 0.3L}, {2, 0.2L}, {3, 0.1L}}},
    };
    const std::int64_t hands = 20'000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        long double mean = -1, squares = 0;
        for (const Outcome& outcome : c.outcomes) {
            mean += outcome.chance * static_cast<long double>(outcome.pay);
            squares += outcome.chance * static_cast<long double>(outcome.pay * outcome.pay);
        }
        const long double variance = squares - (mean + 1) * (mean + 1);
        const auto units = static_cast<std::int64_t>(std::sqrt(variance * hands));
        const long double exact = RuinWithin(c.outcomes, hands, 0, 2).Risk(units);
        const NormalRisk normal = NormalRiskOf(mean, variance, units, hands);
        EXPECT_NEAR(static_cast<double>(normal.firstPassage), static_cast<double>(exact), 0.01);
        EXPECT_LT(normal.atTheEnd, exact);
    }
    // Without drift the reflection formula is twice the end of play.
    const NormalRisk even = NormalRiskOf(0, 1, 100, 10'000);
    EXPECT_NEAR(static_cast<double>(even.firstPassage), 2 * static_cast<double>(even.atTheEnd), 1e-15);
    EXPECT_NEAR(static_cast<double>(even.atTheEnd), 0.158655253931457, 1e-12);
}

TEST(OddsBankroll, OutcomesMergeTheLinesThatPayTheSame)
{
    const Game game(NineSix());
    const GameResult result = AnalyseGame(game, 2);
    const std::vector<Outcome> outcomes = OutcomesOf(game, result.exact.lines, result.exact.scaledDeals);
    // The pairs below jacks pay nothing, as nothing does: one outcome between them.
    std::vector<std::int64_t> pays;
    long double chances = 0, mean = 0;
    for (const Outcome& outcome : outcomes) {
        pays.push_back(outcome.pay);
        chances += outcome.chance;
        mean += outcome.chance * static_cast<long double>(outcome.pay);
    }
    EXPECT_EQ(pays, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 6, 9, 25, 50, 800}));
    EXPECT_NEAR(static_cast<double>(chances), 1, 1e-17);
    EXPECT_NEAR(static_cast<double>(mean), result.ret, 1e-15);
}

// The published figure: with 160 units, about one in twelve players of 9/6 jacks or better under
// the best play is ruined within 1,600 hands.
TEST(OddsBankroll, JacksOrBetterRiskIsThePublishedOne)
{
    const Game game(NineSix());
    const GameResult result = AnalyseGame(game, 2);
    const RuinCurve curve = RuinWithin(OutcomesOf(game, result.exact.lines, result.exact.scaledDeals), 1600, 0, 2);
    EXPECT_NEAR(static_cast<double>(curve.Risk(160)), 0.08, 0.005);
}

// Drawing five new cards to every deal makes each five-card hand of the deck as likely as any
// other: the final hands are those of the deck, counted here one by one.
TEST(OddsBankroll, ChartThatDiscardsEverythingEndsInTheDecksHands)
{
    const PayRules rules = NineSix();
    const Game game(rules);
    const std::vector<Int128> counts =
        ChartLineCounts(ParseChart("discard everything\n", "discard.chart", rules), rules, 2);
    std::vector<Int128> deck(static_cast<std::size_t>(game.LineCount() + 1));
    for (int a = 0; a < 48; ++a)
        for (int b = a + 1; b < 49; ++b)
            for (int c = b + 1; c < 50; ++c)
                for (int d = c + 1; d < 51; ++d)
                    for (int e = d + 1; e < 52; ++e)
                        ++deck[static_cast<std::size_t>(game.JudgeSorted(FiveCards{a, b, c, d, e}))];
    ASSERT_EQ(counts.size(), deck.size());
    for (std::size_t line = 0; line < deck.size(); ++line)
        EXPECT_TRUE(counts[line] == deck[line] * EvScale) << game.LineName(static_cast<int>(line));
}

// The final hands of a chart's holds pay back, summed, what the chart's evaluation finds from its
// payout totals.
TEST(OddsBankroll, ChartsFinalHandsPayWhatItsEvaluationFinds)
{
    const PayRules rules = NineSix();
    const Game game(rules);
    const Chart chart = ParseChart("royal flush, straight flush, four of a kind, full house, flush, straight\n"
                                   "three of a kind, two pair\nhigh pair\n4 to a flush\nlow pair\n"
                                   "4 to a straight\n2 high cards\n1 high card\ndiscard everything\n",
                                   "short.chart", rules);
    const std::vector<Int128> counts = ChartLineCounts(chart, rules, 2);
    Int128 deals = 0, paid = 0;
    for (int line = 0; line <= game.LineCount(); ++line) {
        deals += counts[static_cast<std::size_t>(line)];
        paid += counts[static_cast<std::size_t>(line)] * (line < game.LineCount() ? game.Pay(line) : 0);
    }
    EXPECT_TRUE(deals == FigureDenominator);
    EXPECT_EQ(DecimalString(paid), DecimalString(EvaluateChart(chart, rules, 2).value));
}

}  // namespace
}  // namespace odds
