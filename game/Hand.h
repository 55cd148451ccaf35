#pragma once
// Judging five cards: the exchange sort of the hand, its classification into a hand code and the
// result text of each code. Pure functions, so the table, the tests and the benchmarks share them.

#include "Card.h"

#include <span>
#include <string>
#include <utility>

constexpr int HandSize = 5;

// Hand codes, from nothing to a royal flush.
enum HandCode : int {
    NoHand = 0,
    OnePair = 1,
    TwoPair = 2,
    ThreeCard = 3,
    Straight = 4,
    Flush = 5,
    FullHouse = 6,
    FourCard = 7,
    StraightFlush = 8,
    RoyalFlush = 9,
};
constexpr int HandCodeCount = 10;

// Ascending by Rank with the plain exchange sort: slot i against every later slot j, swapping when
// j's rank is strictly lower. The order it leaves among equal ranks is observable in the hand
// slots, so it must stay this sort.
template <class CardPointer>
constexpr void SortHand(std::span<CardPointer, HandSize> hand) noexcept
{
    for (int i = 0; i < HandSize - 1; ++i)
        for (int j = i + 1; j < HandSize; ++j)
            if (hand[j]->Rank < hand[i]->Rank)
                std::swap(hand[i], hand[j]);
}

// The code of a hand already sorted by SortHand.
int ClassifySortedHand(std::span<const TCard* const, HandSize> sorted) noexcept;

// The code of five cards in any order (sorts a copy of the pointers).
int ClassifyHand(std::span<const TCard* const, HandSize> hand) noexcept;

// The banner text for a code, UTF-8: "ブタ!" to "ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ".
const std::string& HandResultText(int code);
