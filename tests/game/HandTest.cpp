// Judging: the exchange sort of the hand slots, the hand codes, the result texts and the payouts.

#include "Hand.h"
#include "PayTable.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

constexpr std::int32_t A = 1, J = 11, Q = 12, K = 13;
constexpr std::array<std::int32_t, 5> OneSuit{2, 2, 2, 2, 2};
constexpr std::array<std::int32_t, 5> Mixed{0, 1, 2, 3, 0};

// Puts the ranks into hand positions 1 to 5 as cards named "p1".."p5" after their position.
void SetHand(TTable& table, const std::array<std::int32_t, 5>& ranks, const std::array<std::int32_t, 5>& suits)
{
    for (int k = 0; k < 5; ++k) {
        TCard& slot = *table.Cards[52 + k];
        slot = TCard{};
        slot.ImageFile[0] = 'p';
        slot.ImageFile[1] = static_cast<char>('1' + k);
        slot.Rank = ranks[k];
        slot.Suit = suits[k];
        slot.Royal = ranks[k] == A || ranks[k] >= 10 ? 1 : 0;
    }
}

struct JudgeCase {
    std::array<std::int32_t, 5> ranks;
    std::array<std::int32_t, 5> suits;
    int code;
    const char* text;
    std::int32_t payout;
    std::array<int, 5> sortedPositions;  // the hand position whose card each slot holds afterwards
};

class Judging : public testing::TestWithParam<JudgeCase> { };

TEST_P(Judging, SortsClassifiesPaysAndShows)
{
    const JudgeCase& c = GetParam();
    StartedTable started;
    TTable& table = started.table;
    SetHand(table, c.ranks, c.suits);
    table.Score = 99;
    const std::size_t logBefore = started.display.log.size();

    EXPECT_EQ(static_cast<int>(table.JudgeHand()), c.code);

    std::vector<std::string> expectedSlots;
    for (int position : c.sortedPositions)
        expectedSlots.push_back("p" + std::to_string(position));
    EXPECT_EQ(HandNames(table), expectedSlots);
    EXPECT_EQ(table.Score, 99 + c.payout);
    const std::vector<std::string> written(started.display.log.begin() + logBefore, started.display.log.end());
    EXPECT_EQ(written, (std::vector<std::string>{std::string("result ") + c.text, "show result",
                                                 "score スコア:" + std::to_string(99 + c.payout)}));

    // The pure classification agrees, whatever order the cards come in.
    std::array<TCard, 5> cards;
    for (int k = 0; k < 5; ++k)
        cards[k] = *table.Cards[52 + k];
    std::array<int, 5> order{0, 1, 2, 3, 4};
    do {
        const std::array<const TCard*, 5> pointers{&cards[order[0]], &cards[order[1]], &cards[order[2]],
                                                   &cards[order[3]], &cards[order[4]]};
        ASSERT_EQ(static_cast<int>(ClassifyHand(pointers)), c.code)
            << order[0] << order[1] << order[2] << order[3] << order[4];
    } while (std::next_permutation(order.begin(), order.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Hands, Judging,
    testing::Values(JudgeCase{{A, 2, 3, 4, 5}, Mixed, 4, "ストレート", 20, {1, 2, 3, 4, 5}},
                    JudgeCase{{A, 2, 3, 4, 5}, OneSuit, 8, "ｽﾄﾚｰﾄﾌﾗｯｼｭ", 200, {1, 2, 3, 4, 5}},
                    JudgeCase{{7, 5, 4, 3, 2}, Mixed, 0, "ブタ!", 0, {5, 4, 3, 2, 1}},
                    JudgeCase{{K, A, J, 10, Q}, OneSuit, 9, "ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ", 500, {2, 4, 3, 5, 1}},
                    JudgeCase{{10, J, Q, K, A}, Mixed, 4, "ストレート", 20, {5, 1, 2, 3, 4}},
                    JudgeCase{{A, K, Q, J, 9}, OneSuit, 5, "フラッシュ", 40, {1, 5, 4, 3, 2}},
                    JudgeCase{{9, 10, J, Q, K}, OneSuit, 8, "ｽﾄﾚｰﾄﾌﾗｯｼｭ", 200, {1, 2, 3, 4, 5}},
                    JudgeCase{{K, A, 2, 3, 4}, Mixed, 0, "ブタ!", 0, {2, 3, 4, 5, 1}},
                    JudgeCase{{K, A, 2, 3, 4}, OneSuit, 5, "フラッシュ", 40, {2, 3, 4, 5, 1}},
                    JudgeCase{{J, Q, K, A, 2}, Mixed, 0, "ブタ!", 0, {4, 5, 1, 2, 3}},
                    JudgeCase{{2, 5, 9, J, K}, Mixed, 0, "ブタ!", 0, {1, 2, 3, 4, 5}},
                    JudgeCase{{2, 2, 5, 9, K}, Mixed, 1, "1ペア", 1, {1, 2, 3, 4, 5}},
                    // Equal ranks come out of the exchange sort in an order a stable sort would not give.
                    JudgeCase{{5, 5, 2, 9, K}, Mixed, 1, "1ペア", 1, {3, 2, 1, 4, 5}},
                    JudgeCase{{K, 3, A, 7, 3}, Mixed, 1, "1ペア", 1, {3, 2, 5, 4, 1}},
                    // Three of a kind at the front, in the middle and at the back after the sort.
                    JudgeCase{{9, 5, K, 5, 5}, Mixed, 3, "3カード", 10, {2, 4, 5, 1, 3}},
                    JudgeCase{{5, K, 2, 5, 5}, Mixed, 3, "3カード", 10, {3, 1, 4, 5, 2}},
                    JudgeCase{{9, 3, 9, 2, 9}, Mixed, 3, "3カード", 10, {4, 2, 3, 1, 5}},
                    // Two pair with the odd card at the back, in the middle and at the front.
                    JudgeCase{{9, 4, K, 4, 9}, Mixed, 2, "2ペア", 4, {2, 4, 1, 5, 3}},
                    JudgeCase{{K, 4, 9, K, 4}, Mixed, 2, "2ペア", 4, {2, 5, 3, 4, 1}},
                    JudgeCase{{K, 9, 4, 9, K}, Mixed, 2, "2ペア", 4, {3, 2, 4, 1, 5}},
                    JudgeCase{{3, 8, 3, 8, 3}, Mixed, 6, "フルハウス", 60, {1, 3, 5, 4, 2}},
                    JudgeCase{{8, 3, 8, 3, 8}, Mixed, 6, "フルハウス", 60, {2, 4, 3, 1, 5}},
                    JudgeCase{{7, 2, 7, 7, 7}, Mixed, 7, "4カード", 100, {2, 1, 3, 4, 5}},
                    JudgeCase{{2, 7, 2, 2, 2}, Mixed, 7, "4カード", 100, {1, 3, 4, 5, 2}},
                    // Only a card file with five cards to a rank allows this; it pays nothing.
                    JudgeCase{{6, 6, 6, 6, 6}, OneSuit, 0, "ブタ!", 0, {1, 2, 3, 4, 5}}));

TEST(Judging, ScoreText)
{
    struct Case {
        std::int32_t before;
        std::array<std::int32_t, 5> ranks;
        const char* text;
    } cases[] = {
        {-3, {2, 5, 9, J, K}, "スコア:-3"},
        {99, {2, 2, 5, 9, K}, "スコア:100"},
        {0, {2, 5, 9, J, K}, "スコア:0"},
        // No upper limit: past the 32-bit range the score wraps as the 32-bit field would.
        {std::numeric_limits<std::int32_t>::max(), {2, 2, 5, 9, K}, "スコア:-2147483648"},
    };
    for (const Case& c : cases) {
        StartedTable started;
        SetHand(started.table, c.ranks, Mixed);
        started.table.Score = c.before;
        started.table.JudgeHand();
        EXPECT_EQ(started.display.score, c.text);
    }
}

TEST(Judging, EveryHandOfAStandardDeck)
{
    std::array<long, HandCodeCount> counts{};
    ForEveryHand(StandardDeck(), [&](const auto& hand) { ++counts[static_cast<std::size_t>(ClassifyHand(hand))]; });
    EXPECT_EQ(counts,
              (std::array<long, HandCodeCount>{1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 36, 4}));
}

TEST(Judging, ResultTextsHaveTheirCodePage932Widths)
{
    // A full-width character takes two bytes, ASCII and half-width katakana one.
    const std::array<std::size_t, HandCodeCount> bytes{5, 5, 5, 7, 10, 10, 10, 7, 10, 14};
    iconv_t converter = iconv_open("CP932", "UTF-8");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    for (int code = 0; code < HandCodeCount; ++code) {
        std::string text = HandResultText(static_cast<HandCode>(code));
        char out[64];
        char* in = text.data();
        std::size_t inLeft = text.size();
        char* outPointer = out;
        std::size_t outLeft = sizeof out;
        ASSERT_NE(iconv(converter, &in, &inLeft, &outPointer, &outLeft), static_cast<std::size_t>(-1)) << code;
        EXPECT_EQ(sizeof out - outLeft, bytes[code]) << "code " << code << " " << text;
    }
    iconv_close(converter);
}

TEST(Judging, PayoutOfEachCode)
{
    StartedTable started;
    std::array<std::int32_t, HandCodeCount> payouts{};
    for (int code = 0; code < HandCodeCount; ++code)
        payouts[code] = started.table.Payout(static_cast<HandCode>(code));
    EXPECT_EQ(payouts, (std::array<std::int32_t, HandCodeCount>{0, 1, 4, 10, 20, 40, 60, 100, 200, 500}));
    EXPECT_THROW(started.table.Payout(static_cast<HandCode>(10)), std::out_of_range);
    EXPECT_THROW(HandResultText(static_cast<HandCode>(-1)), std::out_of_range);
}

}  // namespace
