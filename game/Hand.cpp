#include "Hand.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The code from the five ranks in ascending order, whether the suits are all equal and whether all
// five royal flags are 1. Which of two equal ranks stands first never matters here.
HandCode Classify(const std::array<std::int32_t, HandSize>& r, bool flush, bool royal) noexcept
{
    const int equalNeighbours = (r[0] == r[1]) + (r[1] == r[2]) + (r[2] == r[3]) + (r[3] == r[4]);
    switch (equalNeighbours) {
    case 0: {
        // The flush test counts only when no two ranks are equal.
        HandCode code = HandCode::NoHand;
        if (royal)
            code = flush ? HandCode::RoyalFlush : HandCode::Straight;
        // Five distinct sorted ranks: the lowest is at least 4 below the highest, so this cannot overflow.
        if (r[0] + 4 == r[4])
            code = flush ? HandCode::StraightFlush : HandCode::Straight;
        if (code == HandCode::NoHand && flush)
            code = HandCode::Flush;
        return code;
    }
    case 1:
        return HandCode::OnePair;
    case 2:
        return r[0] == r[2] || r[1] == r[3] || r[2] == r[4] ? HandCode::ThreeCard : HandCode::TwoPair;
    case 3:
        return r[0] == r[3] || r[1] == r[4] ? HandCode::FourCard : HandCode::FullHouse;
    default:
        // Five cards of one rank: only a card file with more than four cards to a rank allows it.
        return HandCode::NoHand;
    }
}

bool SameSuit(std::span<const TCard* const, HandSize> hand) noexcept
{
    const std::int32_t suit = hand[0]->Suit;
    return hand[1]->Suit == suit && hand[2]->Suit == suit && hand[3]->Suit == suit && hand[4]->Suit == suit;
}

bool AllRoyal(std::span<const TCard* const, HandSize> hand) noexcept
{
    return hand[0]->Royal == 1 && hand[1]->Royal == 1 && hand[2]->Royal == 1 && hand[3]->Royal == 1 &&
           hand[4]->Royal == 1;
}

void CompareExchange(std::int32_t& a, std::int32_t& b) noexcept
{
    const std::int32_t low = std::min(a, b);
    b = std::max(a, b);
    a = low;
}

}  // namespace

HandCode ClassifySortedHand(std::span<const TCard* const, HandSize> sorted) noexcept
{
    const std::array<std::int32_t, HandSize> ranks{sorted[0]->Rank, sorted[1]->Rank, sorted[2]->Rank, sorted[3]->Rank,
                                                   sorted[4]->Rank};
    return Classify(ranks, SameSuit(sorted), AllRoyal(sorted));
}

HandCode ClassifyHand(std::span<const TCard* const, HandSize> hand) noexcept
{
    // Only the rank values need ordering, so a branch-free sorting network over copies of them gives
    // the same code as the exchange sort of the card references.
    std::array<std::int32_t, HandSize> r{hand[0]->Rank, hand[1]->Rank, hand[2]->Rank, hand[3]->Rank, hand[4]->Rank};
    CompareExchange(r[0], r[1]);
    CompareExchange(r[3], r[4]);
    CompareExchange(r[2], r[4]);
    CompareExchange(r[2], r[3]);
    CompareExchange(r[0], r[3]);
    CompareExchange(r[0], r[2]);
    CompareExchange(r[1], r[4]);
    CompareExchange(r[1], r[3]);
    CompareExchange(r[1], r[2]);
    return Classify(r, SameSuit(hand), AllRoyal(hand));
}
