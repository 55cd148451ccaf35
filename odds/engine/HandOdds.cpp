#include "HandOdds.h"

#include "Draws.h"

#include <algorithm>

namespace odds {

std::string HoldDigits(unsigned hold)
{
    std::string digits;
    for (int position = 0; position < 5; ++position)
        digits += (hold >> position & 1u) ? '1' : '0';
    return digits;
}

Variance HoldVariance(const HoldResult& result, const PayRules& table)
{
    return VarianceOf(result.draws, result.total, SquaredPayouts(table, result.codes, result.paidPairs));
}

int CompareValue(const HoldResult& a, const HoldResult& b) noexcept
{
    const Int128 left = static_cast<Int128>(a.total) * b.draws;
    const Int128 right = static_cast<Int128>(b.total) * a.draws;
    return left < right ? -1 : left > right ? 1 : 0;
}

bool BetterHold(const HoldResult& a, const HoldResult& b) noexcept
{
    const int order = CompareValue(a, b);
    return order != 0 ? order > 0 : HoldPrecedes(a.hold, b.hold);
}

std::array<HoldResult, 32> AnalyseHand(const FiveCards& hand, const PayRules& table)
{
    const CategoryPays pays(table);
    // Only the 47 unseen cards can be drawn, whatever is kept.
    std::array<int, RankCount> left{};
    left.fill(SuitCount);
    std::array<unsigned, SuitCount> freeOfSuit{};
    freeOfSuit.fill((1u << RankCount) - 1);
    for (Card card : hand) {
        --left[RankIndex(card)];
        freeOfSuit[SuitIndex(card)] &= ~(1u << RankIndex(card));
    }

    std::array<HoldResult, 32> results{};
    for (unsigned hold = 0; hold < 32; ++hold) {
        int kept[5] = {};
        int keptCount = 0;
        unsigned suits = 0;
        for (int position = 0; position < 5; ++position)
            if (hold >> position & 1u) {
                // Insertion keeps the kept ranks ascending.
                int at = keptCount++;
                for (; at > 0 && kept[at - 1] > RankIndex(hand[position]); --at)
                    kept[at] = kept[at - 1];
                kept[at] = RankIndex(hand[position]);
                suits |= 1u << SuitIndex(hand[position]);
            }
        Tally tally;
        TallyDraws(kept, keptCount, left, pays, tally);
        for (int suit = 0; suit < SuitCount; ++suit)
            if ((suits & ~(1u << suit)) == 0)
                TallyFlushes(kept, keptCount, freeOfSuit[suit], 1, pays, tally);

        HoldResult& result = results[hold];
        result.hold = hold;
        result.total = tally.total;
        result.draws = Binomial(47, 5 - keptCount);
        std::copy(tally.counts.begin(), tally.counts.begin() + CodeCount, result.codes.begin());
        result.paidPairs = tally.counts[PaidPairsSlot];
    }
    std::sort(results.begin(), results.end(), BetterHold);
    return results;
}

}  // namespace odds
