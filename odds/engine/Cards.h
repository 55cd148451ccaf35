#pragma once
// Cards as the odds engine numbers them, their names, and the bridge to the table's card records.

#include "Card.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odds {

// A card is rank * 4 + suit: rank 0 is the two, 12 the ace (the ace counts high for ordering; the
// judging still knows A-2-3-4-5); suit 0 spades, 1 hearts, 2 diamonds, 3 clubs. Sorting cards by
// number sorts them by rank, so the ranks of a sorted hand come out in order.
using Card = int;
constexpr int RankCount = 13;
constexpr int SuitCount = 4;
constexpr int Ace = 12;
constexpr int Ten = 8;

constexpr int RankIndex(Card card) noexcept
{
    return card >> 2;
}
constexpr int SuitIndex(Card card) noexcept
{
    return card & 3;
}
constexpr Card MakeCard(int rank, int suit) noexcept
{
    return rank * 4 + suit;
}

using FiveCards = std::array<Card, 5>;

// "A", "2".."10", "J", "Q", "K" (also "T"), any case; nullopt when it is none of them.
std::optional<int> ParseRank(std::string_view text);
// A rank followed by a suit letter S H D C (any case) or one of ♠ ♥ ♦ ♣ (also the white ♤ ♡ ♢ ♧);
// JK (any case) is the joker, card 52, which only a 53-card game deals.
std::optional<Card> ParseCard(std::string_view text);
// Bytes from outside (a chart's word, a card or a path as given) as tarvello-odds's one-line
// messages show them: UTF-8 as it stands, a control character as '?', any other byte that is no
// part of a UTF-8 character as \xNN; at most maxCharacters characters, then "…". Every message
// the program prints goes through it whole, so it leaves its own output as it is.
std::string ShownText(std::string_view bytes, std::size_t maxCharacters = std::string_view::npos);
// How much of a word a message quotes.
constexpr std::size_t QuotedCharacters = 40;

// Canonical name: "10S", "QH", "AC", "JK".
std::string CardName(Card card);
std::string RankName(int rank);
// The names of the cards a hold keeps (bit n - 1: position n), in position order: {"AS", "KS"}.
std::vector<std::string> KeptCardNames(const FiveCards& hand, unsigned hold);
// The same separated by spaces, "AS KS"; `none` when the hold keeps nothing.
std::string KeptCardsText(const FiveCards& hand, unsigned hold, std::string_view none);

// The record of this card in the standard card table (StandardDeck.h).
TCard ToTableCard(Card card);
// Back from a record of the standard card table.
Card FromTableCard(const TCard& card) noexcept;

}  // namespace odds
