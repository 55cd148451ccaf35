/*
 * Builds the 52 card records by arithmetic on the index k; the deck, the picture names and the
 * card text all go through StandardCard, so they agree.
 */
#include "StandardDeck.h"

#include <cstdio>
#include <stdexcept>

namespace {

constexpr char SuitLetters[] = "SHDC";  // by suit code - 1

}  // namespace

TCard StandardCard(int k)
{
    if (k < 0 || k >= DeckSize)
        throw std::out_of_range("standard card " + std::to_string(k) + " is not 0 to 51");
    TCard card;
    // For k = 25 the suit is 25 / 13 + 1 = 2 and the rank 25 % 13 + 1 = 13, which names the
    // picture H13.BMP.
    card.Suit = k / RanksPerSuit + 1;
    card.Rank = k % RanksPerSuit + 1;
    card.Royal = RoyalFlag(card.Rank);
    std::snprintf(card.ImageFile, sizeof card.ImageFile, "%c%02d.BMP", SuitLetters[card.Suit - 1],
                  static_cast<int>(card.Rank));
    return card;
}

std::string StandardCardName(int k)
{
    return StandardCard(k).ImageFile;
}

std::array<TCard, DeckSize> StandardDeck()
{
    std::array<TCard, DeckSize> deck;
    for (int k = 0; k < DeckSize; ++k)
        deck[k] = StandardCard(k);
    return deck;
}

CardSuit SuitOf(const TCard& card) noexcept
{
    return static_cast<CardSuit>(card.Suit);
}

std::string StandardCardText(std::string_view lineEnd)
{
    std::string text;
    for (const TCard& card : StandardDeck()) {
        text += std::to_string(card.Suit) + ' ' + std::to_string(card.Rank) + ' ' + std::to_string(card.Royal) + ' ' +
                card.ImageFile;
        // The last record gets lineEnd too, so the text ends with it.
        text += lineEnd;
    }
    return text;
}
