#pragma once
// A game's deck dealt the way the table deals its own: the table's random source, and before each
// deal 200 exchanges of two cards from whatever order the deck is in. It starts in the standard
// card table's order with the joker last; the deal is the top five, and a draw takes the next
// cards, left to right, for the positions not held.

#include "Cards.h"
#include "Random.h"

#include <cstdint>
#include <vector>

namespace odds {

class Game;

class GameDeck {
public:
    GameDeck(const Game& game, std::uint32_t seed);

    // The next deal's shuffle.
    void Shuffle();
    // The deck, top first: the deal is its first five cards.
    const std::vector<Card>& Order() const noexcept { return cards_; }
    std::vector<Card>& Order() noexcept { return cards_; }
    FiveCards Dealt() const;
    // The hand after the draw: each position not held (bit n - 1 for position n) takes the next card.
    FiveCards Draw(unsigned hold) const;

private:
    std::vector<Card> cards_;
    TRandom random_;
};

}  // namespace odds
