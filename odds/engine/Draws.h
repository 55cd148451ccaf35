#pragma once
// Counting the draws that complete kept cards to five, by rank pattern: how many ways each pattern
// of drawn ranks (and of wild cards) can come, judged as if the natural cards were not all of one
// suit, then corrected for the draws whose natural cards are all of one suit. Shared by the
// analysis of one hand and the whole-game tables.

#include "Cards.h"
#include "Game.h"

#include <array>
#include <cstdint>

namespace odds {

// Final hands counted by the line of the pay table they are (the last used slot: nothing).
constexpr int MaxLines = 32;
using LineCounts = std::array<std::int64_t, MaxLines + 1>;

struct Tally {
    std::int64_t total = 0;
    LineCounts counts{};

    void Add(int line, std::int64_t times, const Game& game) noexcept
    {
        total += times * game.Pay(line);
        counts[static_cast<std::size_t>(line)] += times;
    }
};

// What is kept: `count` natural ranks in ascending order and `wild` wild cards.
struct Kept {
    const int* ranks = nullptr;
    int count = 0;
    int wild = 0;
};

// left[r]: the natural cards of rank r that can still be drawn; wildLeft: the wild cards.
// Adds every draw that completes the kept cards to five, by rank pattern.
void TallyDraws(const Kept& kept, const std::array<int, RankCount>& left, int wildLeft, const Game& game,
                Tally& tally);

// The kept natural cards are of one suit (or none are kept) and `free` (13-bit mask) holds the ranks
// of that suit that can still be drawn: judges again, times `suits`, each draw whose natural cards
// are all of it.
void TallyFlushes(const Kept& kept, unsigned free, int wildLeft, int suits, const Game& game, Tally& tally);

}  // namespace odds
