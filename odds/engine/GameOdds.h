#pragma once
// The whole game under the best play: every deal, every hold, exactly.

#include "Cards.h"
#include "Draws.h"
#include "Game.h"
#include "HandOdds.h"
#include "PayRules.h"
#include "Variance.h"

#include <array>
#include <cstdint>
#include <vector>

namespace odds {

// For every set of up to four cards: the payout summed over all five-card hands of the deck that
// contain it, and those hands counted by the line they are. These depend only on the set's wild
// cards, the ranks of its other cards and whether those are all of one suit, so they are kept by
// that pattern: a few thousand entries. With them, a hold's draws follow by inclusion and exclusion
// over the discarded cards.
class DrawTables {
public:
    explicit DrawTables(const Game& game);
    explicit DrawTables(const PayRules& table) : DrawTables(Game(table)) { }

    // One hold of a hand given in ascending card order (bit i: the i-th card is kept).
    HoldResult Hold(const FiveCards& sorted, unsigned hold) const;

    // The entries of the 31 proper subsets of a sorted hand, by mask over its cards.
    std::array<int, 32> SubsetEntries(const FiveCards& sorted) const noexcept;
    std::int64_t Total(int entry) const noexcept { return totals_[static_cast<std::size_t>(entry)]; }
    const LineCounts& Counts(int entry) const noexcept { return counts_[static_cast<std::size_t>(entry)]; }
    const Game& GameOf() const noexcept { return game_; }
    // The payout summed over every hand of the deck.
    std::int64_t TotalOfEveryHand() const noexcept;

private:
    Game game_;
    std::vector<std::int64_t> totals_;
    std::vector<LineCounts> counts_;
};

struct GameResult {
    double ret = 0;                         // expected payout per point staked under the best play
    double noDrawReturn = 0;                // the same when every dealt hand is kept
    std::vector<double> lines;              // probability of each line of the game, nothing last
    // Of a game of the short form: the same by the table's hand code, and the pairs that pay.
    std::array<double, CodeCount> codes{};
    double paidPairs = 0;
    // Of one hand's payout per point staked under the best play; where holds of a deal are worth
    // the same, the best play takes the first by HoldPrecedes over the deal's ascending cards.
    Variance variance;
    // The exact sums the figures above are divided from, for reports that print more digits than
    // a double holds: ret, lines, codes and paidPairs are these over scaledDeals (every deal weighs
    // EvScale in them), noDrawReturn is noDrawTotal over the game's HandCount().
    struct ExactSums {
        Int128 value = 0;
        std::vector<Int128> lines;
        std::array<Int128, CodeCount> codes{};
        Int128 paidPairs = 0;
        Int128 scaledDeals = 1;
        std::int64_t noDrawTotal = 0;
    } exact;
    // Best hold of each canonical deal (see CanonicalHand), by the colex number of its sorted
    // cards, as a mask over those sorted cards; empty unless asked for.
    std::vector<std::uint8_t> strategy;
};

// threads: how many threads share the work (at least 1).
GameResult AnalyseGame(const Game& game, int threads, bool keepStrategy = false);
GameResult AnalyseGame(const PayRules& table, int threads, bool keepStrategy = false);

// The representative of the hand's class under renaming the suits: the suits are renumbered by
// their rank masks, largest first. suitMap[s] receives the new number of suit s. Cards ascending;
// the joker stays the joker.
FiveCards CanonicalHand(const FiveCards& hand, std::array<int, SuitCount>& suitMap) noexcept;

// The best hold (bit n - 1: position n) for a dealt hand in position order, from a strategy table.
unsigned StrategyHold(const std::vector<std::uint8_t>& strategy, const FiveCards& hand) noexcept;

}  // namespace odds
