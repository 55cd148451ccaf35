// The holds of one hand against a plain walk over every draw, and their order.

#include "GameOdds.h"
#include "HandOdds.h"
#include "OddsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace odds {
namespace {

using test::HandOf;

const HoldResult& Find(const std::array<HoldResult, 32>& results, unsigned hold)
{
    return *std::find_if(results.begin(), results.end(), [&](const HoldResult& r) { return r.hold == hold; });
}

void ExpectSameHolds(const std::array<HoldResult, 32>& actual, const std::array<HoldResult, 32>& expected)
{
    for (const HoldResult& want : expected) {
        const HoldResult& got = Find(actual, want.hold);
        SCOPED_TRACE("hold " + std::to_string(want.hold));
        EXPECT_EQ(got.total, want.total);
        EXPECT_EQ(got.draws, want.draws);
        EXPECT_EQ(got.codes, want.codes);
        EXPECT_EQ(got.paidPairs, want.paidPairs);
    }
}

PayRules JacksOrBetter()
{
    PayRules table;
    table.payouts = {800, 50, 25, 9, 6, 4, 3, 2, 1};
    table.minPair = 9;  // jacks
    return table;
}

struct Case {
    const char* hand;
    bool jacksOrBetter;
};

class OddsHandAgainstEveryDraw : public testing::TestWithParam<Case> { };

TEST_P(OddsHandAgainstEveryDraw, EveryHoldMatches)
{
    const FiveCards hand = HandOf(GetParam().hand);
    const PayRules table = GetParam().jacksOrBetter ? JacksOrBetter() : PayRules{};
    ExpectSameHolds(AnalyseHand(hand, table), test::EnumerateHolds(hand, table));
}

INSTANTIATE_TEST_SUITE_P(Hands, OddsHandAgainstEveryDraw,
                         testing::Values(Case{"AS KS QS JS 2D", false},   // four to a royal
                                         Case{"3H 3S 7H 9H KH", false},   // a low pair against four to a flush
                                         Case{"10S QS AS JS KS", false},  // a royal flush dealt
                                         Case{"2C 5D 9H JS 7C", false},   // nothing
                                         Case{"AD 2D 3D 4D KD", false},   // a flush that is no straight across the king
                                         Case{"4H 4S 8H 9H JH", true},    // a pair below jacks
                                         Case{"QC QD 3S 3H 3C", true}));  // a full house

TEST(OddsHand, HoldsComeBestFirstAndTiesByKeptPositions)
{
    // Keeping the 2 of diamonds or the 2 of clubs alone is worth the same: neither suit has company.
    const auto results = AnalyseHand(HandOf("AS AH 2D 2C 9S"), PayRules{});
    for (std::size_t k = 0; k + 1 < results.size(); ++k)
        EXPECT_TRUE(BetterHold(results[k], results[k + 1])) << k;
    const HoldResult& third = Find(results, 0b00100);
    const HoldResult& fourth = Find(results, 0b01000);
    EXPECT_EQ(third.total, fourth.total);
    EXPECT_LT(&third, &fourth);
    // Two pair is kept whole.
    EXPECT_EQ(results[0].hold, 0b01111u);
}

TEST(OddsHand, TiedHoldsKeepingMoreCardsComeFirst)
{
    EXPECT_TRUE(HoldPrecedes(0b00011, 0b10000));
    EXPECT_TRUE(HoldPrecedes(0b00011, 0b00101));  // 1-2 before 1-3
    EXPECT_TRUE(HoldPrecedes(0b00101, 0b00110));  // 1-3 before 2-3
    EXPECT_FALSE(HoldPrecedes(0b00110, 0b00101));
    EXPECT_FALSE(HoldPrecedes(0b00101, 0b00101));
}

// The variance of a hold, worked out by hand from its draws: (draws * sum of squared payouts - total^2)
// / draws^2, in lowest terms.
TEST(OddsHand, HoldVarianceIsExactInLowestTerms)
{
    struct Case {
        const char* hand;
        bool jacksOrBetter;
        unsigned hold;
        const char* numerator;
        const char* denominator;
    };
    const std::vector<Case> cases{
        // Kept whole: it pays the same on every draw.
        {"10S QS AS JS KS", false, 0b11111, "0", "1"},
        {"QC QD 3S 3H 3C", true, 0b11111, "0", "1"},
        // Four of a kind and a card drawn: four of a kind whatever comes.
        {"7S 7H 7D 7C 2S", false, 0b01111, "0", "1"},
        // Four to the royal flush, 47 draws: 23 nothing, 12 pairs (1), 3 straights (20), 8 flushes
        // (40), the royal flush (500). Total 892, squares 12 + 1,200 + 12,800 + 250,000 = 264,012:
        // (47 * 264,012 - 892^2) / 47^2 = 11,612,900 / 2,209, and 47 does not divide 11,612,900.
        {"AS KS QS JS 2D", false, 0b01111, "11612900", "2209"},
        // The same under jacks or better: 12 high pairs (1), 3 straights (4), 8 flushes (6), the royal
        // flush (800). Total 872, squares 12 + 48 + 288 + 640,000 = 640,348:
        // (47 * 640,348 - 872^2) / 2,209 = 29,335,972 / 2,209.
        {"AS KS QS JS 2D", true, 0b01111, "29335972", "2209"},
        // Two pair drawing one: 4 full houses (60), 43 two pair (4). Total 412, squares
        // 14,400 + 688 = 15,088: (47 * 15,088 - 412^2) / 2,209 = 539,392 / 2,209.
        {"KS KH 7D 7C 2S", false, 0b01111, "539392", "2209"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hand);
        const PayRules table = c.jacksOrBetter ? JacksOrBetter() : PayRules{};
        const Variance variance = HoldVariance(Find(AnalyseHand(HandOf(c.hand), table), c.hold), table);
        EXPECT_EQ(variance.numerator, c.numerator);
        EXPECT_EQ(variance.denominator, c.denominator);
        EXPECT_DOUBLE_EQ(variance.value, std::stod(c.numerator) / std::stod(c.denominator));
    }
}

// Every hold's variance against the squared payouts summed by walking every draw.
TEST(OddsHand, HoldVarianceAgreesWithEveryDraw)
{
    const FiveCards hand = HandOf("4H 4S 8H 9H JH");
    const PayRules table = JacksOrBetter();
    const auto walk = test::EnumerateHolds(hand, table);
    for (const HoldResult& r : AnalyseHand(hand, table)) {
        SCOPED_TRACE(r.hold);
        // The squared payouts summed from the final hands the plain walk counts.
        double squares = 0;
        const HoldResult& walked = walk[r.hold];
        for (int code = 1; code < CodeCount; ++code) {
            const double pay = static_cast<double>(table.PayForCode(code));
            squares += static_cast<double>(code == OnePairCode ? walked.paidPairs : walked.codes[code]) * pay * pay;
        }
        const double draws = static_cast<double>(walked.draws);
        const double mean = static_cast<double>(walked.total) / draws;
        EXPECT_NEAR(HoldVariance(r, table).value, squares / draws - mean * mean, 1e-9);
    }
}

// Sums far beyond 128 bits once multiplied: still exact.
TEST(OddsHand, VarianceOfLargePayoutsIsExact)
{
    const Int128 weight = static_cast<Int128>(EvScale) * HandCount;
    const Int128 pay = MaxPayout;
    // Every outcome pays the same: no variance.
    EXPECT_EQ(VarianceOf(weight, weight * pay, weight * pay * pay).numerator, "0");
    // Half pay nothing, half the most: (pay / 2)^2.
    const Variance half = VarianceOf(weight, weight / 2 * pay, weight / 2 * pay * pay);
    EXPECT_EQ(half.numerator, "250000000000000000");
    EXPECT_EQ(half.denominator, "1");
    EXPECT_DOUBLE_EQ(half.StandardDeviation(), 5e8);
}

// The tables the whole game uses give every hold of random hands exactly as the hand analysis does.
TEST(OddsHand, WholeGameTablesAgreeWithTheHandAnalysis)
{
    for (const PayRules& table : {PayRules{}, JacksOrBetter()}) {
        const DrawTables tables(table);
        std::mt19937 random(20240611);
        std::array<Card, DeckSize> deck{};
        for (Card card = 0; card < DeckSize; ++card)
            deck[card] = card;
        for (int round = 0; round < 100; ++round) {
            std::shuffle(deck.begin(), deck.end(), random);
            FiveCards hand{deck[0], deck[1], deck[2], deck[3], deck[4]};
            std::sort(hand.begin(), hand.end());
            const auto results = AnalyseHand(hand, table);
            for (const HoldResult& want : results) {
                const HoldResult got = tables.Hold(hand, want.hold);
                ASSERT_EQ(got.total, want.total) << round << ' ' << want.hold;
                ASSERT_EQ(got.codes, want.codes) << round << ' ' << want.hold;
                ASSERT_EQ(got.paidPairs, want.paidPairs) << round << ' ' << want.hold;
            }
        }
    }
}

}  // namespace
}  // namespace odds
