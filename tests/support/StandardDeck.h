#pragma once
// A standard deck made by code, for the rules tests, the end-to-end helper and the benchmarks.

#include "Card.h"

#include <array>
#include <string>

bool operator==(const TCard& a, const TCard& b);

// Record k of the standard file: suit k / 13, rank k % 13 + 1, the royal flag on A, 10, J, Q, K,
// and the picture "c<k>.bmp" with k in two digits, so a picture name tells the record.
TCard StandardCard(int k);
std::string StandardCardName(int k);
// The 52 records one to a line, single blanks, LF line ends.
std::string StandardCardText();

// The 52 standard records in file order.
std::array<TCard, DeckSize> StandardDeck();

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
