#include "Hand.h"

#include <array>
#include <cstdint>
#include <stdexcept>

int ClassifySortedHand(std::span<const TCard* const, HandSize> sorted) noexcept
{
    int equalNeighbours = 0;
    for (int k = 0; k < HandSize - 1; ++k)
        if (sorted[k]->Rank == sorted[k + 1]->Rank)
            ++equalNeighbours;

    const auto rank = [&](int k) { return sorted[k]->Rank; };
    switch (equalNeighbours) {
    case 0: {
        bool flush = true;
        bool royal = true;
        for (int k = 0; k < HandSize; ++k) {
            flush = flush && sorted[k]->Suit == sorted[0]->Suit;
            royal = royal && sorted[k]->Royal == 1;
        }
        int code = NoHand;
        if (royal)
            code = flush ? RoyalFlush : Straight;
        // Five distinct sorted ranks: the lowest is at least 4 below the highest, so this cannot overflow.
        if (rank(0) + 4 == rank(4))
            code = flush ? StraightFlush : Straight;
        if (code == NoHand && flush)
            code = Flush;
        return code;
    }
    case 1:
        return OnePair;
    case 2:
        return rank(0) == rank(2) || rank(1) == rank(3) || rank(2) == rank(4) ? ThreeCard : TwoPair;
    case 3:
        return rank(0) == rank(3) || rank(1) == rank(4) ? FourCard : FullHouse;
    default:
        // Five cards of one rank: only a card file with more than four cards to a rank allows it.
        return NoHand;
    }
}

int ClassifyHand(std::span<const TCard* const, HandSize> hand) noexcept
{
    std::array<const TCard*, HandSize> sorted{hand[0], hand[1], hand[2], hand[3], hand[4]};
    SortHand(std::span<const TCard*, HandSize>(sorted));
    return ClassifySortedHand(sorted);
}

const std::string& HandResultText(int code)
{
    static const std::array<std::string, HandCodeCount> texts{
        "ブタ!", "1ペア", "2ペア", "3カード", "ストレート",
        "フラッシュ", "フルハウス", "4カード", "ｽﾄﾚｰﾄﾌﾗｯｼｭ", "ﾛｲﾔﾙｽﾄﾚｰﾄﾌﾗｯｼｭ",
    };
    return texts.at(static_cast<std::size_t>(code));
}
