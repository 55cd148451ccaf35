#pragma once
// What one card set of a deal is, as the rules ask it. The hand view and the rule matcher share
// these details; a caller of charts asks HandView::Hold and needs none of them.

#include "Rule.h"

#include <algorithm>
#include <cstdint>

namespace odds {

// The ranks of the straight from `low` up; -1: A-2-3-4-5, the ace low.
constexpr unsigned StraightRanks(int low) noexcept
{
    return low < 0 ? (1u << Ace) | 0xFu : 0x1Fu << low;
}

struct CardSet {
    unsigned rankMask = 0;  // ranks held, bit per rank
    int size = 0;
    bool distinct = false;  // no two held cards share a rank
    bool suited = false;    // all held cards of one suit
    bool royal = false;     // every held rank ten or higher
    bool allHigh = false;   // every held rank high
    int fits = 0;           // straights the held ranks fit (distinct ranks only)
    int fitsCounted = 0;    // those "fitting N" counts: in deuces wild, none with a 2 (always wild)
    int high = 0;           // held cards of a high rank
    int flushPenalty = 0;   // discarded cards of the held suit (suited sets only)
    unsigned flushPenaltyRanks = 0;
    int straightPenalty = 0;  // discarded cards that would fit a straight with the held ranks
    int pairPenalty = 0;      // discarded cards of a held rank
    std::uint64_t order = 0;  // larger: taken first among sets one rule describes
    std::uint64_t orderLowest = 0;
};

// Whether a rule that holds a card set (a draw, exact ranks, high cards) describes this one.
bool SetTakes(const Rule& rule, const CardSet& set) noexcept;

// Of the sets a rule describes, the larger is taken first.
inline std::uint64_t SetOrder(const Rule& rule, const CardSet& set) noexcept
{
    const std::uint64_t order = rule.lowest ? set.orderLowest : set.order;
    // The ranks' keys fill the bits below 43: the fewest penalties count before them.
    return rule.fewest ? static_cast<std::uint64_t>(15 - std::min(set.straightPenalty, 15)) << 59 | order : order;
}

}  // namespace odds
