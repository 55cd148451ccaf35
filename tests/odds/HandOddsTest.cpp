// The holds of one hand against a plain walk over every draw, and their order.

#include "GameOdds.h"
#include "HandOdds.h"
#include "OddsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
