#include "HandOdds.h"

#include "Combinatorics.h"

#include <algorithm>

namespace odds {

namespace {

struct Tally {
    std::int64_t total = 0;
    std::array<std::int64_t, CodeCount> codes{};
    std::int64_t paidPairs = 0;

    void Add(int category, std::int64_t count, const CategoryPays& pays) noexcept
    {
        total += count * pays.pay[category];
        codes[CodeOfCategory(category)] += count;
        if (pays.paidPair[category])
            paidPairs += count;
    }
};

// Every multiset of `size` ranks that can be drawn, ranks ascending, with the number of ways to
// draw it from the cards left of each rank.
template <class Visit>
void ForEachRankMultiset(int size, const std::array<int, RankCount>& left, Visit visit)
{
    std::array<int, 5> ranks{};
    auto pick = [&](auto& self, int filled, int fromRank, std::int64_t ways) -> void {
        if (filled == size) {
            visit(ranks, ways);
            return;
        }
        for (int rank = fromRank; rank < RankCount; ++rank)
            for (int copies = 1; copies <= std::min(left[rank], size - filled); ++copies) {
                for (int k = 0; k < copies; ++k)
                    ranks[filled + k] = rank;
                self(self, filled + copies, rank + 1, ways * Binomial(left[rank], copies));
            }
    };
    pick(pick, 0, 0, 1);
}

// Every set of `size` distinct ranks from the ranks set in `free` (a 13-bit mask), ascending.
template <class Visit>
void ForEachRankSet(int size, unsigned free, Visit visit)
{
    std::array<int, 5> ranks{};
    auto pick = [&](auto& self, int filled, int fromRank) -> void {
        if (filled == size) {
            visit(ranks);
            return;
        }
        for (int rank = fromRank; rank < RankCount; ++rank)
            if (free >> rank & 1u) {
                ranks[filled] = rank;
                self(self, filled + 1, rank + 1);
            }
    };
    pick(pick, 0, 0);
}

// The five ranks of the kept ranks and the drawn ranks, both ascending, merged.
std::array<int, 5> Merge(const std::array<int, 5>& kept, int keptCount, const std::array<int, 5>& drawn)
{
    std::array<int, 5> merged{};
    std::merge(kept.begin(), kept.begin() + keptCount, drawn.begin(), drawn.begin() + (5 - keptCount), merged.begin());
    return merged;
}

} // namespace

bool BetterHold(const HoldResult& a, const HoldResult& b) noexcept
{
    const Int128 left = static_cast<Int128>(a.total) * b.draws;
    const Int128 right = static_cast<Int128>(b.total) * a.draws;
    if (left != right)
        return left > right;
    return HoldPrecedes(a.hold, b.hold);
}

std::array<HoldResult, 32> AnalyseHand(const Hand& hand, const PayTable& table)
{
    const CategoryPays pays(table);
    std::array<int, RankCount> left{};
    left.fill(SuitCount);
    for (Card card : hand)
        --left[RankOf(card)];

    std::array<Tally, 32> tallies{};
    std::array<std::array<int, 5>, 32> keptRanks{};
    for (unsigned hold = 0; hold < 32; ++hold) {
        int count = 0;
        for (int position = 0; position < 5; ++position)
            if (hold >> position & 1u)
                keptRanks[hold][count++] = RankOf(hand[position]);
        std::sort(keptRanks[hold].begin(), keptRanks[hold].begin() + count);
    }

    // As if no five cards were ever of one suit: each rank pattern of the draw, with its number of ways.
    for (int drawn = 0; drawn <= 5; ++drawn)
        ForEachRankMultiset(drawn, left, [&](const std::array<int, 5>& ranks, std::int64_t ways) {
            for (unsigned hold = 0; hold < 32; ++hold) {
                const int kept = __builtin_popcount(hold);
                if (kept != 5 - drawn)
                    continue;
                const std::array<int, 5> all = Merge(keptRanks[hold], kept, ranks);
                tallies[hold].Add(Categorize(all.data(), false), ways, pays);
            }
        });

    // Then the draws that complete five cards of one suit are judged again as such.
    for (unsigned hold = 0; hold < 32; ++hold) {
        const int kept = __builtin_popcount(hold);
        for (int suit = 0; suit < SuitCount; ++suit) {
            bool oneSuit = true;
            for (int position = 0; position < 5; ++position)
                if ((hold >> position & 1u) && SuitOf(hand[position]) != suit)
                    oneSuit = false;
            if (!oneSuit)
                continue;
            unsigned free = (1u << RankCount) - 1;
            for (Card card : hand)
                if (SuitOf(card) == suit)
                    free &= ~(1u << RankOf(card));
            ForEachRankSet(5 - kept, free, [&](const std::array<int, 5>& ranks) {
                const std::array<int, 5> all = Merge(keptRanks[hold], kept, ranks);
                tallies[hold].Add(Categorize(all.data(), true), 1, pays);
                tallies[hold].Add(Categorize(all.data(), false), -1, pays);
            });
        }
    }

    std::array<HoldResult, 32> results{};
    for (unsigned hold = 0; hold < 32; ++hold) {
        HoldResult& result = results[hold];
        result.hold = hold;
        result.total = tallies[hold].total;
        result.draws = Binomial(47, 5 - __builtin_popcount(hold));
        result.codes = tallies[hold].codes;
        result.paidPairs = tallies[hold].paidPairs;
    }
    std::sort(results.begin(), results.end(), BetterHold);
    return results;
}

} // namespace odds
