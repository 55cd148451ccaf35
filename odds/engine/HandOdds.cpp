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

Variance HoldVariance(const HoldResult& result, const Game& game)
{
    return VarianceOf(result.draws, result.total, SquaredPayouts(game, result.lines));
}

Variance HoldVariance(const HoldResult& result, const PayRules& table)
{
    return HoldVariance(result, GameOf(table));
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
    return AnalyseHand(hand, GameOf(table));
}

std::array<HoldResult, 32> AnalyseHand(const FiveCards& hand, const Game& game)
{
    // Only the unseen cards can be drawn, whatever is kept.
    const unsigned naturalRanks = game.NaturalRanks();
    std::array<int, RankCount> left{};
    for (int rank = 0; rank < RankCount; ++rank)
        left[rank] = (naturalRanks >> rank & 1u) ? SuitCount : 0;
    int wildLeft = game.WildCount();
    std::array<unsigned, SuitCount> freeOfSuit{};
    freeOfSuit.fill(naturalRanks);
    for (Card card : hand) {
        if (game.IsWild(card)) {
            --wildLeft;
            continue;
        }
        --left[RankIndex(card)];
        freeOfSuit[SuitIndex(card)] &= ~(1u << RankIndex(card));
    }

    std::array<HoldResult, 32> results{};
    for (unsigned hold = 0; hold < 32; ++hold) {
        int ranks[5] = {};
        Kept kept{ranks, 0, 0};
        unsigned suits = 0;
        for (int position = 0; position < 5; ++position)
            if (hold >> position & 1u) {
                const Card card = hand[position];
                if (game.IsWild(card)) {
                    ++kept.wild;
                    continue;
                }
                // Insertion keeps the kept ranks ascending.
                int at = kept.count++;
                for (; at > 0 && ranks[at - 1] > RankIndex(card); --at)
                    ranks[at] = ranks[at - 1];
                ranks[at] = RankIndex(card);
                suits |= 1u << SuitIndex(card);
            }
        Tally tally;
        TallyDraws(kept, left, wildLeft, game, tally);
        for (int suit = 0; suit < SuitCount; ++suit)
            if ((suits & ~(1u << suit)) == 0)
                TallyFlushes(kept, freeOfSuit[suit], wildLeft, 1, game, tally);

        HoldResult& result = results[hold];
        result.hold = hold;
        result.total = tally.total;
        result.draws = Binomial(game.Unseen(), 5 - KeptCount[hold]);
        result.SetLines(tally.counts, game);
    }
    std::sort(results.begin(), results.end(), BetterHold);
    return results;
}

}  // namespace odds
