// The bankroll figures: one hand's payouts under a chart rule by rule against the engine's own
// count of the chart's final hands, the player's own play from histories made here, and the risk
// of ruin against a plain forward walk over the bankroll and the published figure.

#include "BankrollRisk.h"
#include "ChartEval.h"
#include "PayoutMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using trainer::ChartPayouts;
using trainer::HandRecord;
using trainer::LineChances;

constexpr const char* ShortChart = "royal flush, straight flush, four of a kind, full house, flush, straight\n"
                                   "three of a kind, two pair\nhigh pair\n4 to a flush\nlow pair\n"
                                   "4 to a straight\n2 high cards\n1 high card\ndiscard everything\n";

odds::PayRules NineSix()
{
    odds::PayRules rules;
    rules.payouts = {800, 50, 25, 9, 6, 4, 3, 2, 1};
    rules.minPair = 9;
    return rules;
}

// Worked out once: each is a whole game's walk.
struct Fixture {
    odds::PayRules rules = NineSix();
    odds::Game game{rules};
    odds::Chart chart = odds::ParseChart(ShortChart, "short.chart", rules);
    ChartPayouts payouts = trainer::ChartPayoutsOf(game, chart, 2);

    int Rule(const std::string& text) const
    {
        for (int rule = 0; rule < chart.RuleCount(); ++rule)
            if (chart.RuleText(rule) == text)
                return rule;
        ADD_FAILURE() << "no rule " << text;
        return 0;
    }
};

const Fixture& Shared()
{
    static const Fixture fixture;
    return fixture;
}

long double Sum(const LineChances& chances)
{
    long double sum = 0;
    for (const long double chance : chances)
        sum += chance;
    return sum;
}

TEST(BankrollPayouts, ChartsRulesAddUpToTheEnginesCountOfItsFinalHands)
{
    const Fixture& f = Shared();
    const std::vector<odds::Int128> counts = odds::ChartLineCounts(f.chart, f.rules, 2);
    const odds::ChartFigures figures = odds::EvaluateChart(f.chart, f.rules, 2);
    ASSERT_EQ(f.payouts.chart.size(), counts.size());
    ASSERT_EQ(f.payouts.decides.size(), figures.lines.size());
    for (std::size_t line = 0; line < counts.size(); ++line) {
        SCOPED_TRACE(f.game.LineName(static_cast<int>(line)));
        const long double engine =
            static_cast<long double>(counts[line]) / static_cast<long double>(odds::FigureDenominator);
        EXPECT_NEAR(static_cast<double>(f.payouts.chart[line]), static_cast<double>(engine), 1e-15);
        long double mixed = 0;
        for (std::size_t rule = 0; rule < f.payouts.decides.size(); ++rule)
            mixed += f.payouts.decides[rule] * f.payouts.byRule[rule][line];
        EXPECT_NEAR(static_cast<double>(mixed), static_cast<double>(engine), 1e-15);
    }
    for (std::size_t rule = 0; rule < figures.lines.size(); ++rule) {
        SCOPED_TRACE(f.chart.RuleText(static_cast<int>(rule)));
        EXPECT_NEAR(static_cast<double>(f.payouts.decides[rule]),
                    static_cast<double>(figures.lines[rule].decides) / static_cast<double>(odds::HandCount), 1e-17);
        if (figures.lines[rule].decides > 0) {
            EXPECT_NEAR(static_cast<double>(Sum(f.payouts.byRule[rule])), 1, 1e-15);
        }
    }
    EXPECT_NEAR(static_cast<double>(trainer::ReturnOf(f.game, f.payouts.chart)), figures.Return(), 1e-12);
    EXPECT_NEAR(static_cast<double>(trainer::ReturnOf(f.game, f.payouts.best)), figures.OptimalReturn(), 1e-12);
    EXPECT_NEAR(static_cast<double>(Sum(f.payouts.best)), 1, 1e-15);
}

// Hands dealt from a fixed seed; the hold is the chart's, or what `play` makes of the hand and
// its chart rule.
template <class Play>
std::vector<HandRecord> History(const Fixture& f, int count, std::uint32_t seed, Play play)
{
    std::mt19937 random(seed);
    std::vector<HandRecord> hands;
    while (static_cast<int>(hands.size()) < count) {
        std::vector<int> deck(52);
        for (int card = 0; card < 52; ++card)
            deck[static_cast<std::size_t>(card)] = card;
        std::shuffle(deck.begin(), deck.end(), random);
        HandRecord hand;
        for (int i = 0; i < 5; ++i)
            hand.dealt[static_cast<std::size_t>(i)] =
                odds::MakeCard(deck[static_cast<std::size_t>(i)] % 13, deck[static_cast<std::size_t>(i)] / 13);
        const odds::ChartDecision decision = f.chart.Decide(hand.dealt);
        hand.hold = decision.hold;
        if (!play(hand, decision.rule))
            continue;
        hands.push_back(hand);
    }
    return hands;
}

const auto FollowsTheChart = [](HandRecord&, int) { return true; };

// Keeps to the chart but throws every high pair away.
auto ThrowsHighPairs(const Fixture& f)
{
    return [highPair = f.Rule("high pair")](HandRecord& hand, int rule) {
        if (rule == highPair)
            hand.hold = 0;
        return true;
    };
}

TEST(BankrollOwnPlay, FollowingTheChartPlaysLikeIt)
{
    const Fixture& f = Shared();
    const trainer::OwnPlay own = trainer::OwnPlayOf(History(f, 1'000, 1, FollowsTheChart), f.game, f.chart, f.payouts);
    EXPECT_EQ(own.hands, 1'000);
    EXPECT_GT(own.measuredRules, 3);
    // Only how the deals were played moves the figure, not which deals came.
    ASSERT_EQ(own.chances.size(), f.payouts.chart.size());
    for (std::size_t line = 0; line < own.chances.size(); ++line)
        EXPECT_NEAR(static_cast<double>(own.chances[line]), static_cast<double>(f.payouts.chart[line]), 1e-15)
            << f.game.LineName(static_cast<int>(line));
}

// Throwing every high pair away costs about a unit on each hand the rule decides: far more than
// the sample can move the figure.
TEST(BankrollOwnPlay, PlayerWhoThrowsHighPairsAwayReturnsLess)
{
    const Fixture& f = Shared();
    const int highPair = f.Rule("high pair");
    const auto throwsPairs = ThrowsHighPairs(f);
    const long double chart = trainer::ReturnOf(f.game, f.payouts.chart);
    const trainer::OwnPlay own = trainer::OwnPlayOf(History(f, 1'000, 1, throwsPairs), f.game, f.chart, f.payouts);
    const long double given = chart - trainer::ReturnOf(f.game, own.chances);
    const long double decides = f.payouts.decides[static_cast<std::size_t>(highPair)];
    EXPECT_GT(given, 0.8L * decides);
    EXPECT_LT(given, 1.3L * decides);
}

// What counts: a rule below the minimum takes the chart's payouts, hinted hands and hands before
// the last ones are left out. Each history is the chart's play on hands of other rules with some
// high pairs thrown away added; where those must not count, the figure is that of the history
// without them.
TEST(BankrollOwnPlay, OnlyTheLastUnhintedHandsOfMeasuredRulesCount)
{
    const Fixture& f = Shared();
    const int highPair = f.Rule("high pair");
    const auto onlyOthers = [highPair](HandRecord&, int rule) { return rule != highPair; };
    const auto thrownPairs = [highPair](HandRecord& hand, int rule) {
        hand.hold = 0;
        return rule == highPair;
    };
    const std::vector<HandRecord> others = History(f, 600, 2, onlyOthers);
    const std::vector<HandRecord> many = History(f, static_cast<int>(trainer::OwnPlayLastHands), 4, onlyOthers);
    const long double high = f.payouts.decides[static_cast<std::size_t>(highPair)];

    struct Case {
        std::string name;
        int thrown;
        bool hinted;
        bool before;  // the thrown hands come before the last OwnPlayLastHands
        bool counts;
    };
    const int minimum = static_cast<int>(trainer::OwnPlayRuleMinimum);
    const std::vector<Case> cases{
        {"one short of the rule's minimum", minimum - 1, false, false, false},
        {"at the rule's minimum", minimum, false, false, true},
        {"hinted", 50, true, false, false},
        {"before the last hands", 50, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HandRecord> thrown = History(f, c.thrown, 3, thrownPairs);
        for (HandRecord& hand : thrown)
            hand.hinted = c.hinted;
        const std::vector<HandRecord>& without = c.before ? many : others;
        std::vector<HandRecord> hands = c.before ? thrown : without;
        hands.insert(hands.end(), c.before ? without.begin() : thrown.begin(), c.before ? without.end() : thrown.end());
        const trainer::OwnPlay reference = trainer::OwnPlayOf(without, f.game, f.chart, f.payouts);
        const trainer::OwnPlay own = trainer::OwnPlayOf(hands, f.game, f.chart, f.payouts);
        if (c.counts) {
            EXPECT_EQ(own.hands, reference.hands + c.thrown);
            EXPECT_EQ(own.measuredRules, reference.measuredRules + 1);
            EXPECT_NEAR(static_cast<double>(own.measured - reference.measured), static_cast<double>(high), 1e-15);
            EXPECT_LT(trainer::ReturnOf(f.game, own.chances),
                      trainer::ReturnOf(f.game, reference.chances) - 0.5L * high);
        } else {
            const bool counted = !c.hinted && !c.before;
            EXPECT_EQ(own.hands, reference.hands + (counted ? c.thrown : 0));
            EXPECT_EQ(own.measuredRules, reference.measuredRules);
            EXPECT_EQ(own.chances, reference.chances);
        }
    }
}

// A plain forward walk: the chance of each bankroll after each hand, the ruined ones taken out;
// a bankroll above the session's hands cannot be ruined any more and is only counted.
// survival[k - 1] after k hands.
std::vector<long double> ForwardSurvival(const odds::Game& game, const LineChances& chances, std::int64_t units,
                                         std::int64_t hands)
{
    const auto safe = static_cast<std::size_t>(units + hands + 1);
    std::vector<long double> bankroll(safe, 0.0L);
    bankroll[static_cast<std::size_t>(units)] = 1;
    long double beyond = 0;
    std::vector<long double> survival;
    for (std::int64_t hand = 0; hand < hands; ++hand) {
        std::vector<long double> after(safe, 0.0L);
        for (std::size_t w = 1; w < safe; ++w)
            for (int line = 0; line <= game.LineCount() && bankroll[w] != 0; ++line) {
                const std::int64_t pay = line < game.LineCount() ? game.Pay(line) : 0;
                const auto to = static_cast<std::size_t>(static_cast<std::int64_t>(w) - 1 + pay);
                (to < safe ? after[to] : beyond) += bankroll[w] * chances[static_cast<std::size_t>(line)];
            }
        after[0] = 0;
        bankroll = std::move(after);
        long double alive = beyond;
        for (const long double chance : bankroll)
            alive += chance;
        survival.push_back(alive);
    }
    return survival;
}

TEST(BankrollRisk, ExactWalkAgreesWithAPlainForwardWalk)
{
    const Fixture& f = Shared();
    const auto throwsPairs = ThrowsHighPairs(f);
    const trainer::OwnPlay own = trainer::OwnPlayOf(History(f, 400, 5, throwsPairs), f.game, f.chart, f.payouts);
    struct Case {
        std::string name;
        LineChances chances;
    };
    const std::vector<Case> cases{{"best", f.payouts.best}, {"chart", f.payouts.chart}, {"own", own.chances}};
    constexpr std::int64_t Units = 20;
    constexpr std::int64_t Hands = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const trainer::BankrollRisk risk = trainer::BankrollRiskOf(f.game, c.chances, Units, Hands, 2);
        const std::vector<long double> forward = ForwardSurvival(f.game, c.chances, Units, Hands);
        ASSERT_EQ(risk.survival.size(), forward.size());
        for (std::size_t k = 0; k < forward.size(); ++k)
            EXPECT_NEAR(static_cast<double>(risk.survival[k]), static_cast<double>(forward[k]), 1e-14) << k + 1;
        EXPECT_NEAR(static_cast<double>(risk.risk), static_cast<double>(1 - forward.back()), 1e-14);
        // The fewest units at or below the shown risk: those and one fewer, walked forward.
        const std::int64_t needed = risk.unitsForRisk;
        ASSERT_GT(needed, 1);
        EXPECT_LE(1 - ForwardSurvival(f.game, c.chances, needed, Hands).back(), trainer::ShownRisk);
        EXPECT_GT(1 - ForwardSurvival(f.game, c.chances, needed - 1, Hands).back(), trainer::ShownRisk);
    }
}

// The published figure for 9/6 jacks or better under the best play: about 8 % for 160 units over
// 1,600 hands; the chart's play and the pair thrower's need more.
TEST(BankrollRisk, PublishedFigureAndWorsePlayNeedsMore)
{
    const Fixture& f = Shared();
    const trainer::BankrollRisk best = trainer::BankrollRiskOf(f.game, f.payouts.best, 160, 1'600, 2);
    EXPECT_NEAR(static_cast<double>(best.risk), 0.08, 0.005);
    const trainer::BankrollRisk chart = trainer::BankrollRiskOf(f.game, f.payouts.chart, 160, 1'600, 2);
    EXPECT_GT(chart.risk, best.risk);
    EXPECT_GE(chart.unitsForRisk, best.unitsForRisk);
}

}  // namespace
