#pragma once
// Helpers on card records for the rules tests, the end-to-end helper and the benchmarks: whole-
// record equality and a walk over every five-card hand of a deck.

#include "Card.h"

#include <array>

// All four fields, the whole 12-character name field included.
bool operator==(const TCard& a, const TCard& b);

// Calls handOf with each of the 2,598,960 five-card hands of the deck, cards in deck order.
template <class Function>
void ForEveryHand(const std::array<TCard, DeckSize>& deck, Function handOf)
{
    for (int a = 0; a < DeckSize; ++a)
        for (int b = a + 1; b < DeckSize; ++b)
            for (int c = b + 1; c < DeckSize; ++c)
                for (int d = c + 1; d < DeckSize; ++d)
                    for (int e = d + 1; e < DeckSize; ++e)
                        handOf(std::array<const TCard*, 5>{&deck[a], &deck[b], &deck[c], &deck[d], &deck[e]});
}
