/*
 * Derives every card from its index alone. StandardCard takes its picture name from
 * StandardCardName, and both the array and the text form are built through StandardCard in index
 * order, so the two can't disagree about a record.
 */
#include "StandardDeck.h"

#include <cstdio>
#include <cstring>

bool operator==(const TCard& a, const TCard& b)
{
    return std::memcmp(a.ImageFile, b.ImageFile, sizeof a.ImageFile) == 0 && a.Suit == b.Suit &&
           a.Rank == b.Rank && a.Royal == b.Royal;
}

std::string StandardCardName(int k)
{
    char name[16];
    std::snprintf(name, sizeof name, "c%02d.bmp", k);
    return name;
}

TCard StandardCard(int k)
{
    TCard card;
    const std::string name = StandardCardName(k);
    std::memcpy(card.ImageFile, name.c_str(), name.size() + 1);
    // Thirteen records make a suit: k = 22 gives suit 1, rank 9 + 1 = 10 and, ten being royal, the
    // flag 1.
    card.Suit = k / 13;
    card.Rank = k % 13 + 1;
    card.Royal = card.Rank == 1 || card.Rank >= 10 ? 1 : 0;
    return card;
}

std::array<TCard, DeckSize> StandardDeck()
{
    std::array<TCard, DeckSize> deck;
    for (int k = 0; k < DeckSize; ++k)
        deck[k] = StandardCard(k);
    return deck;
}

std::string StandardCardText()
{
    std::string text;
    for (int k = 0; k < DeckSize; ++k) {
        const TCard card = StandardCard(k);
        text += std::to_string(card.Suit) + " " + std::to_string(card.Rank) + " " + std::to_string(card.Royal) +
                " " + card.ImageFile + "\n";
    }
    return text;
}
