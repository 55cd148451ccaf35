// Drills: a deal drawn for a chart line is one of that line's deals, each equally likely, and the
// plan drills the lines a player misses more than the lines learned.

#include "Drill.h"
#include "GameOdds.h"
#include "GameWalk.h"
#include "Presets.h"
#include "TierCharts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using trainer::DrillDeals;
using trainer::DrillPlan;
using trainer::LineHistory;

// The chi-square value below which a statistic with df degrees of freedom falls with probability
// 1 - 10^-4 (Wilson and Hilferty's approximation).
double ChiSquareBound(double df)
{
    const double z = 3.719;
    const double a = 2.0 / (9.0 * df);
    return df * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
}

odds::FiveCards Canonical(const odds::FiveCards& cards)
{
    std::array<int, odds::SuitCount> map{};
    return odds::CanonicalHand(cards, map);
}

// Straights, straight flushes and royal flushes: 10 x 4^5 deals, in classes of 4, 12 and 24 deals.
const odds::Chart& StraightChart()
{
    static const odds::Chart chart = odds::ParseChart("straight\ndiscard everything\n", "straight.chart", odds::PayRules{});
    return chart;
}

// The chi-square statistic of drawn class counts against the classes' numbers of deals.
template <class DrawOne>
std::pair<double, double> ChiSquare(const DrillDeals& deals, int line, int draws, DrawOne draw)
{
    std::map<odds::FiveCards, int> classWeight;
    for (const odds::DealClass& c : odds::DealClasses())
        if (StraightChart().Decide(c.cards).rule == line)
            classWeight[c.cards] = c.weight;
    std::map<odds::FiveCards, int> seen;
    for (int k = 0; k < draws; ++k)
        ++seen[Canonical(draw())];
    double chi = 0;
    for (const auto& [cards, weight] : classWeight) {
        const double expected = static_cast<double>(draws) * weight / static_cast<double>(deals.Deals(line));
        const double difference = seen[cards] - expected;
        chi += difference * difference / expected;
    }
    return {chi, static_cast<double>(classWeight.size() - 1)};
}

TEST(Drill, ADealIsDrawnUniformlyFromTheDealsItsLineDecides)
{
    const DrillDeals deals(StraightChart());
    ASSERT_EQ(deals.Lines(), 2);
    EXPECT_EQ(deals.Deals(0), 10240);
    EXPECT_EQ(deals.Deals(0) + deals.Deals(1), 2598960);

    std::mt19937_64 random(2026);
    std::map<int, int> firstRank;
    const auto [chi, df] = ChiSquare(deals, 0, 100000, [&] {
        const odds::FiveCards cards = deals.Draw(0, random);
        odds::FiveCards sorted = cards;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        EXPECT_EQ(StraightChart().Decide(sorted).rule, 0);
        ++firstRank[odds::RankIndex(cards[0])];
        return cards;
    });
    EXPECT_LT(chi, ChiSquareBound(df)) << df << " degrees of freedom";
    // The cards come in a random order: the first is any rank a straight holds, not the lowest.
    EXPECT_EQ(firstRank.size(), 13u);

    // The bound has the power to catch classes drawn without their weights.
    std::mt19937_64 other(7);
    std::vector<odds::FiveCards> classes;
    for (const odds::DealClass& c : odds::DealClasses())
        if (StraightChart().Decide(c.cards).rule == 0)
            classes.push_back(c.cards);
    const auto [unweighted, same] = ChiSquare(deals, 0, 100000, [&] {
        return classes[std::uniform_int_distribution<std::size_t>(0, classes.size() - 1)(other)];
    });
    EXPECT_GT(unweighted, ChiSquareBound(same));
}

TEST(Drill, EveryLineOfTheTierChartsDecidesTheDealsItsFiguresCount)
{
    for (const trainer::TierChart& tier : trainer::LoadTierCharts()) {
        const DrillDeals deals(tier.chart);
        ASSERT_EQ(deals.Lines(), tier.figures.lines.size()) << tier.name.toStdString();
        std::mt19937_64 random(1);
        for (int line = 0; line < deals.Lines(); ++line) {
            EXPECT_EQ(deals.Deals(line), tier.figures.lines[line].decides) << tier.name.toStdString() << " " << line;
            if (deals.Deals(line) > 0) {
                odds::FiveCards cards = deals.Draw(line, random);
                std::sort(cards.begin(), cards.end());
                EXPECT_EQ(tier.chart.Decide(cards).rule, line);
            }
        }
        EXPECT_GT(tier.figures.lines.front().leastMiss, 0.0);
    }
}

// A game's drill deals from its own deck: the joker's 53 cards give the joker's deals too, the
// joker kept as it is while the suits are renamed; every deal is five different cards of the deck.
TEST(Drill, AnotherGamesDealsComeFromItsDeck)
{
    struct Case {
        const char* game;
        std::int64_t deals;
        bool joker;
    };
    for (const Case& game : {Case{"deuces-wild-full-pay", 2'598'960, false}, Case{"joker-poker-kings", 2'869'685, true}}) {
        const odds::Game rules(odds::PresetDefinition(game.game));
        const odds::Chart chart =
            odds::ParseChart("discard everything\n", "test.chart", odds::ChartGame::Of(rules), std::nullopt);
        const DrillDeals deals(chart, &rules);
        EXPECT_EQ(deals.Deals(0), game.deals) << game.game;
        std::mt19937_64 random(5);
        int jokers = 0;
        for (int k = 0; k < 2000; ++k) {
            const odds::FiveCards cards = deals.Draw(0, random);
            std::set<odds::Card> different(cards.begin(), cards.end());
            ASSERT_EQ(different.size(), 5u) << game.game;
            ASSERT_LT(*different.rbegin(), game.joker ? 53 : 52) << game.game;
            jokers += different.count(odds::Joker) ? 1 : 0;
        }
        // 5 deals in 53 hold the joker.
        if (game.joker)
            EXPECT_NEAR(jokers / 2000.0, 5.0 / 53.0, 0.03);
        else
            EXPECT_EQ(jokers, 0);
    }
}

TEST(Drill, ALineThatDecidesNothingIsRefused)
{
    const odds::Chart chart = odds::ParseChart("pair\nhigh pair\ndiscard everything\n", "shadowed.chart", odds::PayRules{});
    const DrillDeals deals(chart);
    EXPECT_EQ(deals.Deals(1), 0);
    std::mt19937_64 random(3);
    EXPECT_THROW(deals.Draw(1, random), std::invalid_argument);
    const DrillPlan plan({0.5, 0.5, 0.5}, std::vector<LineHistory>(3), {deals.Deals(0), 0, deals.Deals(2)});
    for (int k = 0; k < 200; ++k)
        EXPECT_NE(plan.Choose(random), 1);
}

// Counts of 20,000 choices by line.
std::vector<int> Choices(const DrillPlan& plan)
{
    std::mt19937_64 random(11);
    std::vector<int> count(plan.Lines().size(), 0);
    for (int k = 0; k < 20000; ++k)
        ++count[static_cast<std::size_t>(plan.Choose(random))];
    return count;
}

TEST(Drill, TheWeakLinesAreDrilledMoreThanTheLearnedOnes)
{
    const std::vector<std::int64_t> deals{100, 100, 100};
    // No history: the line whose least mistake costs most leads.
    {
        const DrillPlan plan({0.1, 0.9, 0.3}, std::vector<LineHistory>(3), deals);
        const std::vector<int> count = Choices(plan);
        EXPECT_GT(count[1], count[2]);
        EXPECT_GT(count[2], count[0]);
    }
    // Missed 6 of 10, against held right the last 10 times: the weak line far more often.
    {
        DrillPlan plan({0.2, 0.2, 0.2}, {{10, 6, 1.2, 0}, {10, 0, 0, 10}, {2, 1, 0.2, 1}}, deals);
        EXPECT_TRUE(plan.Lines()[1].learned);
        EXPECT_FALSE(plan.Lines()[0].learned);
        const std::vector<int> count = Choices(plan);
        EXPECT_GT(count[0], 10 * count[1]);
        // Two hands (one missed) are not judged like ten: smoothing keeps line 2 below line 0.
        EXPECT_LT(plan.Lines()[2].missRate, plan.Lines()[0].missRate);
    }
    // Five right in a row learns a line; a miss unlearns it.
    {
        DrillPlan plan({0.2, 0.2, 0.2}, std::vector<LineHistory>(3), deals);
        for (int k = 0; k < DrillPlan::RightInARowToLearn; ++k) {
            EXPECT_FALSE(plan.Lines()[0].learned);
            plan.Record(0, true, 0);
        }
        EXPECT_TRUE(plan.Lines()[0].learned);
        const double learned = plan.Lines()[0].weight;
        EXPECT_LT(learned, plan.Lines()[1].weight / 10);
        plan.Record(0, false, 0.4);
        EXPECT_FALSE(plan.Lines()[0].learned);
        EXPECT_GT(plan.Lines()[0].weight, 10 * learned);
    }
}

// The figures as Drill.h says them, worked by hand: the miss rate as if two more hands had been
// seen, one missed; the cost per miss as if one more miss had given up the line's least mistake;
// the weight their product, a tenth of it once learned, none for a line that decides no deal.
TEST(Drill, TheSmoothedFiguresAreTheDocumentedOnes)
{
    struct Case {
        const char* what;
        double leastMiss;
        LineHistory seen;
        std::int64_t deals;
        double missRate;
        double missCost;
        double weight;
    };
    const Case cases[] = {
        {"no history", 0.3, {0, 0, 0, 0}, 10, 1.0 / 2, 0.3 / 1, 0.15},
        {"missed 6 of 10", 0.2, {10, 6, 1.2, 0}, 10, 7.0 / 12, 1.4 / 7, 7.0 / 12 * 0.2},
        {"two seen, one missed", 0.5, {2, 1, 0.1, 1}, 10, 2.0 / 4, 0.6 / 2, 0.15},
        {"never missed in 3", 0.8, {3, 0, 0, 3}, 10, 1.0 / 5, 0.8, 0.16},
        {"learned", 0.4, {8, 1, 0.6, 5}, 10, 2.0 / 10, 1.0 / 2, 0.2 * 0.5 * 0.1},
        {"decides no deal", 0.4, {8, 1, 0.6, 0}, 0, 2.0 / 10, 1.0 / 2, 0},
    };
    for (const Case& c : cases) {
        const DrillPlan plan({c.leastMiss}, {c.seen}, {c.deals});
        const trainer::DrillLine& line = plan.Lines().at(0);
        EXPECT_DOUBLE_EQ(line.missRate, c.missRate) << c.what;
        EXPECT_DOUBLE_EQ(line.missCost, c.missCost) << c.what;
        EXPECT_DOUBLE_EQ(line.weight, c.weight) << c.what;
    }
    // A hand recorded moves the figures by the same rule: a miss giving up 0.9 after "two seen,
    // one missed" makes two misses in three hands, and 1.0 given up (1.5 with the least mistake)
    // over three misses; a right hold after it only adds a hand.
    DrillPlan plan({0.5}, {{2, 1, 0.1, 1}}, {10});
    plan.Record(0, false, 0.9);
    EXPECT_DOUBLE_EQ(plan.Lines()[0].missRate, 3.0 / 5);
    EXPECT_DOUBLE_EQ(plan.Lines()[0].missCost, (0.1 + 0.9 + 0.5) / 3);
    plan.Record(0, true, 0);
    EXPECT_DOUBLE_EQ(plan.Lines()[0].missRate, 3.0 / 6);
    EXPECT_DOUBLE_EQ(plan.Lines()[0].missCost, 1.5 / 3);
}

}  // namespace
