#pragma once
// Counting the draws that complete kept cards to five, by rank pattern: how many ways each pattern
// of drawn ranks can come, judged as if no five cards were of one suit, then corrected for the
// draws that do make five of one suit. Shared by the analysis of one hand and the whole-game tables.

#include "Cards.h"
#include "PayRules.h"

#include <array>
#include <cstdint>

namespace odds {

// Final hands counted by code, and in one slot more the pairs at or above the minimum.
constexpr int PaidPairsSlot = CodeCount;
constexpr int CountSlots = PaidPairsSlot + 1;
using CodeCounts = std::array<std::int64_t, CountSlots>;

struct Tally {
    std::int64_t total = 0;
    CodeCounts counts{};

    void Add(int category, std::int64_t times, const CategoryPays& pays) noexcept
    {
        total += times * pays.pay[category];
        counts[CodeOfCategory(category)] += times;
        if (pays.paidPair[category])
            counts[PaidPairsSlot] += times;
    }
};

// kept: keptCount ranks, ascending. left[r]: the cards of rank r that can still be drawn.
// Adds every draw of 5 - keptCount cards, by rank pattern.
void TallyDraws(const int* kept, int keptCount, const std::array<int, RankCount>& left, const CategoryPays& pays,
                Tally& tally);

// The kept cards are of one suit (or none are kept) and `free` (13-bit mask) holds the ranks of
// that suit that can still be drawn: judges again, times `suits`, each draw that makes five of it.
void TallyFlushes(const int* kept, int keptCount, unsigned free, int suits, const CategoryPays& pays, Tally& tally);

}  // namespace odds
