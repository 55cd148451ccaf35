#include "GameDeck.h"

#include "Game.h"
#include "StandardDeck.h"
#include "Table.h"

#include <algorithm>
#include <utility>

namespace odds {

GameDeck::GameDeck(const Game& game, std::uint32_t seed)
{
    for (int k = 0; k < DeckSize; ++k)
        cards_.push_back(FromTableCard(StandardCard(k)));
    if (game.DeckSize() == 53)
        cards_.push_back(Joker);
    random_.SeedRandom(seed);
}

void GameDeck::Shuffle()
{
    const int size = static_cast<int>(cards_.size());
    for (int exchange = 0; exchange < 200; ++exchange) {
        const int x = random_.DrawRandom() % size;
        const int y = random_.DrawRandom() % size;
        std::swap(cards_[static_cast<std::size_t>(x)], cards_[static_cast<std::size_t>(y)]);
    }
}

FiveCards GameDeck::Dealt() const
{
    FiveCards cards{};
    std::copy(cards_.begin(), cards_.begin() + 5, cards.begin());
    return cards;
}

FiveCards GameDeck::Draw(unsigned hold) const
{
    FiveCards cards = Dealt();
    std::size_t next = 5;
    for (std::size_t position = 0; position < 5; ++position)
        if (!(hold >> position & 1u))
            cards[position] = cards_[next++];
    return cards;
}

}  // namespace odds
