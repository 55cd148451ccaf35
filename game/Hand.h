#pragma once
// Judging five cards: the exchange sort of the hand and its classification into a hand code.
// Pure functions, so the table, the tests and the benchmarks share them. What each code pays and
// shows is in PayTable.h.

#include "Card.h"

#include <span>
#include <utility>

constexpr int HandSize = 5;

// Hand codes 0 to 9, from nothing to a royal flush.
enum class HandCode : int {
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
HandCode ClassifySortedHand(std::span<const TCard* const, HandSize> sorted) noexcept;

// The code of five cards in any order (sorts a copy of the pointers).
HandCode ClassifyHand(std::span<const TCard* const, HandSize> hand) noexcept;
