/*
 * Turns parts of a played hand into the text and keys the history uses, and reads them back. Cards
 * and modes convert both ways, with nullopt for text that does not parse. Line statistics get a
 * key that carries the game's name except for this table, and TierOfLinesKey undoes what LinesKey
 * builds.
 */
#include "HandRecord.h"

#include "Combinatorics.h"
#include "Game.h"

#include <algorithm>

namespace trainer {

namespace {

constexpr std::pair<Mode, std::string_view> ModeNames[] = {
    {Mode::Practice, "practice"}, {Mode::Lesson, "lesson"}, {Mode::Free, "free"}, {Mode::Drill, "drill"},
    {Mode::Replay, "replay"}};

}  // namespace

std::string_view ModeName(Mode mode) noexcept
{
    for (const auto& [value, name] : ModeNames)
        if (value == mode)
            return name;
    return "practice";
}

std::optional<Mode> ParseMode(std::string_view name) noexcept
{
    for (const auto& [value, text] : ModeNames)
        if (text == name)
            return value;
    return std::nullopt;
}

std::string CardsText(const odds::FiveCards& cards)
{
    // 31 is all five position bits, so every card is written.
    return odds::KeptCardsText(cards, 31u, "");
}

std::optional<odds::FiveCards> ParseCardsText(std::string_view text)
{
    odds::FiveCards cards{};
    for (std::size_t k = 0; k < cards.size(); ++k) {
        const bool last = k + 1 == cards.size();
        // The last name has no space after it: find gives npos, which min turns into the text's
        // length.
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::optional<odds::Card> card = odds::ParseCard(text.substr(0, end));
        // One space between names, none after the last.
        if (!card || last != (end == text.size()))
            return std::nullopt;
        cards[k] = *card;
        text.remove_prefix(last ? end : end + 1);
    }
    return cards;
}

const std::string& ThisTableName()
{
    static const std::string name = odds::DefinitionOf(odds::PayRules{}).name;
    return name;
}

std::string LinesKey(const HandRecord& hand)
{
    const std::string tier(odds::TierName(hand.tier));
    return hand.game == ThisTableName() ? tier : hand.game + '/' + tier;
}

std::optional<std::string> TierOfLinesKey(std::string_view key, const std::string& game)
{
    // A game's name may hold a '/' itself ("double-double-bonus-9/6"): the prefix is matched whole.
    if (game != ThisTableName()) {
        // The length test comes first, so that key[game.size()] exists. For
        // "double-double-bonus-9/6" the key "double-double-bonus-9/6/beginner" leaves "beginner".
        if (key.size() <= game.size() || key.substr(0, game.size()) != game || key[game.size()] != '/')
            return std::nullopt;
        key.remove_prefix(game.size() + 1);
    }
    if (!odds::ParseTier(key))
        return std::nullopt;
    return std::string(key);
}

std::int64_t HandRecord::LossScaled() const noexcept
{
    // LossScale is divided first, which is exact because the divisor divides it: a difference of 1
    // over 48 becomes 7,669,695.
    return (bestExpected - expected) * (LossScale / divisor);
}

}  // namespace trainer
