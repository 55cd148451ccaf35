#pragma once
// The 32 ways to play one dealt hand: for every hold, the exact total payout over all draws from the
// unseen cards (47, or 48 with the joker), the number of draws and the count of each final hand.

#include "Cards.h"
#include "Combinatorics.h"
#include "Draws.h"
#include "Game.h"
#include "PayRules.h"
#include "Variance.h"

#include <array>
#include <cstdint>
#include <string>

namespace odds {

struct HoldResult {
    // Bit n - 1 set: hand position n is kept.
    unsigned hold = 0;
    std::int64_t total = 0;                       // payout summed over every draw
    std::int64_t draws = 0;                       // C(unseen, cards drawn)
    LineCounts lines{};                           // final hands by the line of the game, nothing last
    // Of a game of the short form: final hands by the table's code, and the part of codes[1] at or
    // above the minimum pair.
    std::array<std::int64_t, CodeCount> codes{};
    std::int64_t paidPairs = 0;

    void SetLines(const LineCounts& counts, const Game& game) noexcept
    {
        lines = counts;
        if (!game.ShortForm())
            return;
        for (int line = 0; line <= game.LineCount(); ++line) {
            codes[static_cast<std::size_t>(game.CodeOfLine(line))] += counts[static_cast<std::size_t>(line)];
            if (game.IsPaidPairLine(line))
                paidPairs = counts[static_cast<std::size_t>(line)];
        }
    }

    double Ev() const noexcept { return static_cast<double>(total) / static_cast<double>(draws); }
    // The draws that end in a paying hand of `code` (1 to 9): of the pairs, only those that pay.
    std::int64_t PayingDraws(int code) const noexcept
    {
        return code == OnePairCode ? paidPairs : codes[static_cast<std::size_t>(code)];
    }
    // The chance of that final hand after the draw, 0 to 1, as the hand report prints it.
    double PayingChance(int code) const noexcept
    {
        return static_cast<double>(PayingDraws(code)) / static_cast<double>(draws);
    }
};

// Between two holds of equal expected payout: the one that keeps more cards, then the one whose
// kept positions, listed in ascending order, come first lexicographically (1-2 before 1-3 before 2-3).
constexpr bool HoldPrecedes(unsigned a, unsigned b) noexcept
{
    const int keptA = KeptCount[a & 31u];
    const int keptB = KeptCount[b & 31u];
    if (keptA != keptB)
        return keptA > keptB;
    // Equal sizes: the first position where the lists differ is the lowest bit in which the masks
    // differ, and the list holding it is the smaller.
    const unsigned differ = a ^ b;
    return differ != 0 && (a & differ & (~differ + 1)) != 0;
}

// The variance of the hold's payout over its draws, exactly.
Variance HoldVariance(const HoldResult& result, const Game& game);
Variance HoldVariance(const HoldResult& result, const PayRules& table);

// "11110": a 1 for each hand position kept, left to right (bit n - 1: position n).
std::string HoldDigits(unsigned hold);

// a's expected payout against b's, exactly (the totals scaled by each other's draws): -1, 0 or 1.
int CompareValue(const HoldResult& a, const HoldResult& b) noexcept;

// Best first: higher expected payout (CompareValue), then HoldPrecedes.
bool BetterHold(const HoldResult& a, const HoldResult& b) noexcept;

// The hand in position order (five distinct cards of the game's deck), all 32 holds, best first.
// Works from nothing: draws are counted by their rank pattern, with the suits only mattering for
// flushes.
std::array<HoldResult, 32> AnalyseHand(const FiveCards& hand, const Game& game);
std::array<HoldResult, 32> AnalyseHand(const FiveCards& hand, const PayRules& table);

}  // namespace odds
