#include "Cards.h"

#include "InputFile.h"
#include "StandardDeck.h"

namespace odds {

namespace {

constexpr std::array<std::string_view, RankCount> rankNames{"2", "3",  "4", "5", "6", "7", "8",
                                                            "9", "10", "J", "Q", "K", "A"};
constexpr std::string_view suitLetters = "SHDC";
// UTF-8 suit symbols, black and white forms, in suit order.
constexpr std::array<std::string_view, SuitCount> blackSuits{"\u2660", "\u2665", "\u2666", "\u2663"};
constexpr std::array<std::string_view, SuitCount> whiteSuits{"\u2664", "\u2661", "\u2662", "\u2667"};

char Upper(char c) noexcept
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::optional<int> ParseSuit(std::string_view text)
{
    if (text.size() == 1) {
        const auto at = suitLetters.find(Upper(text[0]));
        if (at != std::string_view::npos)
            return static_cast<int>(at);
        return std::nullopt;
    }
    for (int suit = 0; suit < SuitCount; ++suit)
        if (text == blackSuits[suit] || text == whiteSuits[suit])
            return suit;
    return std::nullopt;
}

}  // namespace

std::optional<int> ParseRank(std::string_view text)
{
    if (text.size() == 1 && Upper(text[0]) == 'T')
        return Ten;
    for (int rank = 0; rank < RankCount; ++rank) {
        const std::string_view name = rankNames[rank];
        if (name.size() == text.size() && Upper(text[0]) == name[0] && (text.size() == 1 || text[1] == name[1]))
            return rank;
    }
    return std::nullopt;
}

std::optional<Card> ParseCard(std::string_view text)
{
    // The joker of a 53-card deck (card 52, after the 52 others).
    if (text.size() == 2 && Upper(text[0]) == 'J' && Upper(text[1]) == 'K')
        return RankCount * SuitCount;
    // The rank is one character, or two for "10".
    for (std::size_t rankLength : {std::size_t{2}, std::size_t{1}}) {
        if (text.size() <= rankLength)
            continue;
        const auto rank = ParseRank(text.substr(0, rankLength));
        const auto suit = ParseSuit(text.substr(rankLength));
        if (rank && suit)
            return MakeCard(*rank, *suit);
    }
    return std::nullopt;
}

std::string RankName(int rank)
{
    return std::string(rankNames.at(static_cast<std::size_t>(rank)));
}

std::string CardName(Card card)
{
    if (card == RankCount * SuitCount)
        return "JK";
    return RankName(RankIndex(card)) + suitLetters[static_cast<std::size_t>(SuitIndex(card))];
}

std::vector<std::string> KeptCardNames(const FiveCards& hand, unsigned hold)
{
    std::vector<std::string> names;
    for (std::size_t position = 0; position < hand.size(); ++position)
        if (hold >> position & 1u)
            names.push_back(CardName(hand[position]));
    return names;
}

std::string KeptCardsText(const FiveCards& hand, unsigned hold, std::string_view none)
{
    std::string text;
    for (const std::string& name : KeptCardNames(hand, hold))
        text += (text.empty() ? "" : " ") + name;
    return text.empty() ? std::string(none) : text;
}

// Both number the suits spades, hearts, diamonds, clubs; the table counts the ace 1, the engine
// puts it above the king.
TCard ToTableCard(Card card)
{
    const int tableRank = RankIndex(card) == Ace ? 1 : RankIndex(card) + 2;
    return StandardCard(SuitIndex(card) * RanksPerSuit + tableRank - 1);
}

Card FromTableCard(const TCard& card) noexcept
{
    const int suit = static_cast<int>(::SuitOf(card)) - static_cast<int>(CardSuit::Spades);
    return MakeCard(card.Rank == 1 ? Ace : card.Rank - 2, suit);
}

std::string ShownText(std::string_view bytes, std::size_t maxCharacters)
{
    return EscapedText(bytes, '?', maxCharacters);
}

}  // namespace odds
