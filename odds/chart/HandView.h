#pragma once
// What one deal offers a chart's rules: its 31 card sets and what each of them is.

#include "CardSet.h"
#include "Cards.h"
#include "ChartGame.h"
#include "Rule.h"

#include <array>
#include <cstdint>
#include <optional>

namespace odds {

class HandView {
public:
    HandView(const FiveCards& hand, int minPair) noexcept;
    // In any game: its wild cards are held by every set, and made-hand rules name its lines.
    HandView(const FiveCards& hand, const ChartGame& game) noexcept;

    // The hold (bit n - 1: position n) this rule takes, or nothing when it describes no cards here.
    std::optional<unsigned> Hold(const Rule& rule) const noexcept;

    // Whether the rule describes some cards of some deal ("3 to a straight, fitting 5 straights"
    // describes none).
    static bool CanTake(const Rule& rule, int minPair);
    static bool CanTake(const Rule& rule, const ChartGame& game);

    // The card set of these positions (bit n - 1: position n; 1..31). With wild cards, a set
    // without all of them has size 0: the rules see no such set.
    const CardSet& Set(unsigned positions) const noexcept { return sets_[positions]; }
    int WildCount() const noexcept { return wildCount_; }

private:
    std::optional<unsigned> MadeHold(MadeHand made) const noexcept;
    std::optional<unsigned> PairHold(const Rule& rule) const noexcept;
    std::optional<unsigned> LineHold(const Rule& rule) const noexcept;
    // A rank list that repeats a rank: the cards of the best set of those counts.
    std::optional<unsigned> RepeatedRanksHold(const Rule& rule) const noexcept;
    // The wild cards and the natural cards of the rank that best makes `count` of a kind with them.
    unsigned OfAKind(int count, unsigned ranks) const noexcept;
    void Build(const FiveCards& hand) noexcept;

    FiveCards hand_{};
    const Game* game_ = nullptr;  // a game of lines, or null
    unsigned wildPositions_ = 0;
    int wildCount_ = 0;
    bool deuces_ = false;  // deuces wild: the straights counted leave out those with a deuce
    unsigned highRanks_ = 0;
    unsigned rankSet_ = 0;
    std::array<int, RankCount> rankCount_{};
    std::array<unsigned, RankCount> rankPositions_{};  // the positions holding each rank
    bool flush_ = false;
    bool straight_ = false;
    std::array<CardSet, 32> sets_{};
    std::array<std::uint32_t, 6> distinctBySize_{};  // bit m: set m has distinct ranks (by its size)
    std::array<std::uint32_t, 6> suitedBySize_{};
    std::array<std::uint32_t, 6> straightBySize_{};  // distinct ranks fitting some straight
};

}  // namespace odds
