#pragma once
// The paying hands, one row for each line of the window's payout table, from the royal flush
// (row 0) down to one pair (row 8): the hand's code, the table field that holds its payout, the
// value the start-up puts in that field, the result banner's text and the payout table's label.
// The start-up, the judging, the window and the tests all read this one table.
//
// Three numberings meet here: hand codes 0 (no paying hand) to 9 (royal flush), payout rows 0 to 8
// (Label1..Label9 and Label10..Label18 of the window), and the hand positions 1 to 5 (Table.h).

#include "Hand.h"
#include "Table.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct PayingHand {
    HandCode Code;
    // The judging pays whatever this field holds at that time; only the start-up writes it.
    std::int32_t TTable::*Payout;
    std::int32_t StartPayout;
    // Label19 once the hand is judged: ASCII digits, half-width katakana for the two straight flushes.
    std::string_view ResultText;
    // The hand's name in the payout table: full-width digits and katakana but for the royal flush.
    std::string_view TableLabel;
};

constexpr int PayRowCount = HandCodeCount - 1;  // every code but NoHand

// Row 0 is the highest code; each row down is one code lower.
constexpr HandCode PayRowCode(int row) noexcept
{
    return static_cast<HandCode>(static_cast<int>(HandCode::RoyalFlush) - row);
}
constexpr int PayRow(HandCode code) noexcept
{
    return static_cast<int>(HandCode::RoyalFlush) - static_cast<int>(code);
}

inline constexpr std::array<PayingHand, PayRowCount> PayTable{{
    {HandCode::RoyalFlush, &TTable::PayRoyalFlush, 500, "ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ", "ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ"},
    {HandCode::StraightFlush, &TTable::PayStraightFlush, 200, "ｽﾄﾚｰﾄﾌﾗｯｼｭ", "ストレートフラッシュ"},
    {HandCode::FourCard, &TTable::PayFourCard, 100, "4カード", "４カード"},
    {HandCode::FullHouse, &TTable::PayFullHouse, 60, "フルハウス", "フルハウス"},
    {HandCode::Flush, &TTable::PayFlush, 40, "フラッシュ", "フラッシュ"},
    {HandCode::Straight, &TTable::PayStraight, 20, "ストレート", "ストレート"},
    {HandCode::ThreeCard, &TTable::PayThreeCard, 10, "3カード", "３カード"},
    {HandCode::TwoPair, &TTable::PayTwoPair, 4, "2ペア", "２ペア"},
    {HandCode::OnePair, &TTable::PayOnePair, 1, "1ペア", "１ペア"},
}};

static_assert(
    [] {
        for (int row = 0; row < PayRowCount; ++row)
            if (PayTable[row].Code != PayRowCode(row) || PayRow(PayTable[row].Code) != row)
                return false;
        return true;
    }(),
    "the pay table lists the paying hands from the royal flush down, one row per code");

// The result text of code 0, which pays nothing and has no row.
inline constexpr std::string_view NoHandText = "ブタ!";

// The row of a paying hand. Throws std::out_of_range for NoHand and for a value outside 0 to 9.
const PayingHand& PayingHandOf(HandCode code);

// The result text for a code, UTF-8: "ブタ!" to "ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ". Throws std::out_of_range for a
// value outside 0 to 9.
const std::string& HandResultText(HandCode code);
