#pragma once
// The deck of the standard card table, the one the card generator writes as Card.dat, and the one
// the tests, the benchmarks and the fuzz seeds use: 52 cards, suit by suit (spades, hearts,
// diamonds, clubs), ace to king within each suit. Record k has the suit code k / 13 + 1, the rank
// k % 13 + 1, the royal flag on ace, ten, jack, queen and king, and the picture named by the suit's
// letter and the rank in two digits: "S01.BMP" (record 0) to "C13.BMP" (record 51).

#include "Card.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The suits, numbered by their codes in the card file.
enum class CardSuit : std::int32_t { Spades = 1, Hearts = 2, Diamonds = 3, Clubs = 4 };

constexpr int RanksPerSuit = 13;

// 1 on the ranks of the ten-to-ace straight (ace 1, ten, jack 11, queen 12, king 13), else 0.
constexpr std::int32_t RoyalFlag(std::int32_t rank) noexcept
{
    return rank == 1 || rank >= 10 ? 1 : 0;
}

// Record k, 0 to 51, of the standard deck.
TCard StandardCard(int k);
// Its picture name.
std::string StandardCardName(int k);
// The 52 records in file order.
std::array<TCard, DeckSize> StandardDeck();
// The suit of a card of the standard deck.
CardSuit SuitOf(const TCard& card) noexcept;

// The standard Card.dat: each record "<suit> <rank> <royal> <picture>" with single blanks,
// followed by lineEnd.
std::string StandardCardText(std::string_view lineEnd = "\n");
