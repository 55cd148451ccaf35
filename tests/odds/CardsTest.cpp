// Card names, the bridge to the table's records, and the engine's judging against the table's.

#include "CardHelpers.h"
#include "Cards.h"
#include "OddsTestSupport.h"
#include "PayRules.h"
#include "StandardDeck.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace odds {
namespace {

TEST(OddsCards, ParsesNamesInEveryAcceptedForm)
{
    const struct {
        const char* text;
        int rank;
        int suit;
    } cases[] = {
        {"10S", Ten, 0}, {"10s", Ten, 0}, {"TS", Ten, 0},    {"qh", 10, 1},     {"A\u2663", Ace, 3},
        {"2D", 0, 2},    {"kc", 11, 3},   {"J\u2665", 9, 1}, {"9\u2662", 7, 2}, {"a\u2660", Ace, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(ParseCard(c.text).has_value());
        EXPECT_EQ(*ParseCard(c.text), MakeCard(c.rank, c.suit));
    }
    for (const char* bad : {"", "S", "10", "1S", "11S", "AX", "AS ", " AS", "ASS", "0S", "10\u2660x", "A\xe2\x99"})
        EXPECT_FALSE(ParseCard(bad).has_value()) << bad;
}

TEST(OddsCards, EveryCardRoundTripsThroughItsNameAndItsTableRecord)
{
    for (Card card = 0; card < DeckSize; ++card) {
        EXPECT_EQ(ParseCard(CardName(card)), card);
        EXPECT_EQ(FromTableCard(ToTableCard(card)), card);
    }
    EXPECT_EQ(CardName(MakeCard(Ten, 0)), "10S");
    // Every record of the standard card table is one of the engine's cards and back.
    for (const TCard& record : StandardDeck())
        EXPECT_TRUE(ToTableCard(FromTableCard(record)) == record) << record.ImageFile;
}

// Exhaustive: the engine's judging of all 2,598,960 hands agrees with the table's judge.
TEST(OddsJudging, EveryHandGetsTheTablesCode)
{
    std::array<std::int64_t, CodeCount> perCode{};
    std::array<Card, 5> cards{};
    for (cards[0] = 0; cards[0] < DeckSize; ++cards[0])
        for (cards[1] = cards[0] + 1; cards[1] < DeckSize; ++cards[1])
            for (cards[2] = cards[1] + 1; cards[2] < DeckSize; ++cards[2])
                for (cards[3] = cards[2] + 1; cards[3] < DeckSize; ++cards[3])
                    for (cards[4] = cards[3] + 1; cards[4] < DeckSize; ++cards[4]) {
                        const int ranks[5] = {RankIndex(cards[0]), RankIndex(cards[1]), RankIndex(cards[2]),
                                              RankIndex(cards[3]), RankIndex(cards[4])};
                        const bool flush = std::all_of(cards.begin(), cards.end(),
                                                       [&](Card c) { return SuitIndex(c) == SuitIndex(cards[0]); });
                        const int code = CodeOfCategory(Categorize(ranks, flush));
                        const int tableCode = test::TableCode(cards);
                        if (code != tableCode)
                            FAIL() << CardName(cards[0]) << ' ' << CardName(cards[1]) << ' ' << CardName(cards[2])
                                   << ' ' << CardName(cards[3]) << ' ' << CardName(cards[4]) << ": " << code
                                   << " but the table judges " << tableCode;
                        ++perCode[code];
                    }
    // The familiar counts, with 10-J-Q-K-A of mixed suits among the straights.
    const std::array<std::int64_t, CodeCount> expected{1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 36, 4};
    EXPECT_EQ(perCode, expected);
}

TEST(OddsJudging, OnePairCarriesTheRankOfThePair)
{
    const int lowPair[5] = {0, 0, 3, 7, 11};
    const int acePair[5] = {2, 5, 9, Ace, Ace};
    EXPECT_EQ(Categorize(lowPair, false), 10 + 0);
    EXPECT_EQ(Categorize(acePair, false), 10 + Ace);
    const int kingToFour[5] = {0, 1, 2, 11, Ace};  // K-A-2-3-4: no straight
    EXPECT_EQ(Categorize(kingToFour, false), 0);
    EXPECT_EQ(Categorize(kingToFour, true), 5);
}

TEST(OddsPayTable, ParsesNinePayouts)
{
    std::string error;
    const auto payouts = ParsePayouts("800,50,25,9,6,4,3,2,1", error);
    ASSERT_TRUE(payouts.has_value()) << error;
    EXPECT_EQ((*payouts)[0], 800);
    EXPECT_EQ((*payouts)[8], 1);
    for (const char* bad :
         {"", "1,2,3,4,5,6,7,8", "1,2,3,4,5,6,7,8,9,10", "1,2,3,4,5,6,7,8,-1", "1,2,3,4,5,6,7,8,x", "1,2,3,4,5,6,7,,9",
          "1,2,3,4,5,6,7,8,9,", "1,2,3,4,5,6,7,8, 9", "1,2,3,4,5,6,7,8,1000000001"}) {
        error.clear();
        EXPECT_FALSE(ParsePayouts(bad, error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
}  // namespace odds
