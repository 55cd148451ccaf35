#pragma once
// The walk over the whole game shared by the game analysis and the charts: the deals by suit
// class, their hold totals and best holds, and the sharing of work between threads.

#include "GameOdds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace odds {

// Runs work(part) for part 0 .. threads - 1, part 0 on the calling thread.
template <class Work>
void Share(int threads, Work work)
{
    std::vector<std::jthread> helpers;
    for (int part = 1; part < threads; ++part)
        helpers.emplace_back(work, part);
    work(0);
}

// Calls visit(cards ascending, weight) for every canonical deal: four suit rank masks, largest
// first, holding five cards in all (four and the joker, with `joker`); weight: how many deals
// rename to it. The deals are shared out
// by the first two suits' masks (the first alone gives a few pieces far larger than the rest):
// each caller walks the same tree and takes the next pair nobody has taken from the shared
// counter `next`, so a thread that finishes early takes more.
template <class Visit>
void ForEachDealClass(std::atomic<int>& next, Visit visit, bool joker = false)
{
    const int suited = joker ? 4 : 5;
    std::array<std::vector<unsigned>, 6> byCount;
    for (unsigned mask = (1u << RankCount); mask-- > 0;)
        if (std::popcount(mask) <= 5)
            byCount[static_cast<std::size_t>(std::popcount(mask))].push_back(mask);  // descending

    std::array<unsigned, SuitCount> masks{};
    int pairs = 0;
    int mine = next.fetch_add(1, std::memory_order_relaxed);
    auto place = [&](auto& self, int suit, int cardsLeft, unsigned limit) -> void {
        if (suit == SuitCount) {
            FiveCards cards{};
            int n = 0;
            for (int s = 0; s < SuitCount; ++s)
                for (unsigned bits = masks[s]; bits != 0; bits &= bits - 1)
                    cards[n++] = MakeCard(std::countr_zero(bits), s);
            if (joker)
                cards[n++] = Joker;
            std::sort(cards.begin(), cards.end());
            // 24 renamings, less those that only swap suits of equal masks.
            int weight = 24;
            for (int s = 0, run = 1; s < SuitCount; ++s) {
                run = s > 0 && masks[s] == masks[s - 1] ? run + 1 : 1;
                weight /= run;
            }
            visit(cards, weight);
            return;
        }
        const int from = suit == SuitCount - 1 ? cardsLeft : 0;
        for (int count = from; count <= cardsLeft; ++count) {
            const auto& list = byCount[static_cast<std::size_t>(count)];
            auto it = std::lower_bound(list.begin(), list.end(), limit, std::greater<>());
            for (; it != list.end(); ++it) {
                if (suit == 1) {
                    if (pairs++ != mine)
                        continue;
                    mine = next.fetch_add(1, std::memory_order_relaxed);
                }
                masks[suit] = *it;
                self(self, suit + 1, cardsLeft - count, *it);
            }
        }
    };
    place(place, 0, suited, AllRankBits);
}

// Every canonical deal of a game: those of the 52 cards, then, with the joker, those holding it.
template <class Visit>
void ForEachDealClass(const Game& game, std::atomic<int>& plain, std::atomic<int>& withJoker, Visit visit)
{
    ForEachDealClass(plain, visit);
    if (game.DeckSize() == 53)
        ForEachDealClass(withJoker, visit, true);
}

// The category of a hand in ascending card order.
int CategoryOfSorted(const FiveCards& sorted) noexcept;
// The payout totals of the 32 holds of a sorted hand, by mask over its cards.
std::array<std::int64_t, 32> HoldTotals(const DrawTables& tables, const FiveCards& sorted,
                                        const std::array<int, 32>& entry) noexcept;
// The best hold among the 32, by exact value, then HoldPrecedes; of a 52-card game, or of `game`.
unsigned BestHold(const std::array<std::int64_t, 32>& total) noexcept;
unsigned BestHold(const std::array<std::int64_t, 32>& total, const Game& game) noexcept;

struct DealClass {
    FiveCards cards{};  // ascending
    int weight = 0;     // how many deals rename to it
};
// Every canonical deal (CanonicalHand), in the order of the walk: 134,459 of them; of a game with
// the joker, then those that hold it.
std::vector<DealClass> DealClasses();
std::vector<DealClass> DealClasses(const Game& game);

}  // namespace odds
