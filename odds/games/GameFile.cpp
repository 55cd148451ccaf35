#include "GameFile.h"

#include "InputFile.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace odds {

namespace {

using nlohmann::json;

constexpr std::string_view FormatLine = "tarvello-game 1";

// A refusal whose place is known; ParseGameDefinition puts the file's name before it.
struct PlacedError {
    std::string place;
    std::string why;
};

[[noreturn]] void Refuse(std::string place, std::string why)
{
    throw PlacedError{std::move(place), std::move(why)};
}

std::string Join(std::initializer_list<std::string_view> words)
{
    std::string text;
    for (std::string_view word : words) {
        if (!text.empty())
            text += ", ";
        text += word;
    }
    return text;
}

std::string AllHandNames()
{
    std::string text;
    for (int kind = 0; kind < HandKindCount; ++kind) {
        if (kind > 0)
            text += ", ";
        text += HandKindName(static_cast<HandKind>(kind));
    }
    return text;
}

// Unknown keys are refused so that a misspelt field is not silently left at its default.
void CheckFields(const json& object, const std::string& place, std::initializer_list<std::string_view> known)
{
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            Refuse(place.empty() ? item.key() : place + "." + item.key(), "is no field here (" + Join(known) + ")");
    }
}

std::string Place(const std::string& place, std::string_view key)
{
    return place.empty() ? std::string(key) : place + "." + std::string(key);
}

std::optional<std::string> OptionalText(const json& object, const std::string& place, std::string_view key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return std::nullopt;
    if (!found->is_string())
        Refuse(Place(place, key), "is not a text in quotes");
    return found->get<std::string>();
}

std::string RequiredText(const json& object, const std::string& place, std::string_view key)
{
    std::optional<std::string> text = OptionalText(object, place, key);
    if (!text)
        Refuse(Place(place, key), "is missing");
    return *text;
}

std::int64_t Payout(const json& line, const std::string& place)
{
    const auto found = line.find("pays");
    if (found == line.end())
        Refuse(place + ".pays", "is missing");
    if (!found->is_number_integer())
        Refuse(place + ".pays", found->dump() + " is not a whole number of coins");
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(MaxPayout))
            return static_cast<std::int64_t>(value);
    }
    Refuse(place + ".pays", found->dump() + " is out of range (0 to " + std::to_string(MaxPayout) + ")");
}

// A qualifier the hand takes, or the default; refused on a hand that takes none.
unsigned Qualifier(const json& line, const std::string& place, std::string_view key, HandKind kind, bool takes,
                   std::string_view takers)
{
    const std::optional<std::string> text = OptionalText(line, place, key);
    if (!text)
        return AllRankBits;
    if (!takes)
        Refuse(Place(place, key), "'" + HandKindName(kind) + "' takes none (only " + std::string(takers) + ")");
    try {
        return ParseRankList(*text);
    } catch (const GameError& error) {
        Refuse(Place(place, key), error.what());
    }
}

bool IsWildHand(HandKind kind)
{
    return kind == HandKind::NaturalRoyalFlush || kind == HandKind::WildRoyalFlush || kind == HandKind::FourDeuces ||
           kind == HandKind::FiveOfAKind;
}

PayLine ReadLine(const json& item, const std::string& place, WildCards wild)
{
    if (!item.is_object())
        Refuse(place, "is not a pay line ({\"hand\": ..., \"pays\": ...})");
    CheckFields(item, place, {"hand", "pays", "name", "ranks", "kickers", "from"});
    PayLine line;
    const std::string hand = RequiredText(item, place, "hand");
    const std::optional<HandKind> kind = ParseHandKind(hand);
    if (!kind)
        Refuse(place + ".hand", "'" + hand + "' is no hand (" + AllHandNames() + ")");
    line.kind = *kind;
    if (IsWildHand(line.kind) && wild == WildCards::None)
        Refuse(place + ".hand", "'" + hand + "' needs wild cards, and the game has none");
    if (line.kind == HandKind::FourDeuces && wild != WildCards::Deuces)
        Refuse(place + ".hand", "'" + hand + "' needs the deuces wild");
    line.payout = Payout(item, place);
    line.ranks = Qualifier(item, place, "ranks", line.kind,
                           line.kind == HandKind::FiveOfAKind || line.kind == HandKind::FourOfAKind,
                           "five of a kind and four of a kind");
    line.kickers = Qualifier(item, place, "kickers", line.kind,
                             line.kind == HandKind::FourOfAKind || line.kind == HandKind::FourDeuces,
                             "four of a kind and four deuces");
    if (const std::optional<std::string> from = OptionalText(item, place, "from")) {
        if (line.kind != HandKind::Pair)
            Refuse(place + ".from", "'" + hand + "' takes none (only pair)");
        const std::optional<int> rank = ParseRank(*from);
        if (!rank)
            Refuse(place + ".from", "'" + *from + "' is no rank (2 to 10, J, Q, K, A)");
        // That rank and every one above it, the ace high.
        line.ranks = AllRankBits & ~(RankBit(*rank) - 1);
    }
    if (const std::optional<std::string> name = OptionalText(item, place, "name")) {
        if (name->empty())
            Refuse(place + ".name", "is empty");
        line.name = *name;
    } else {
        line.name = DefaultLineName(line);
    }
    return line;
}

// The name a definition gets without one: its file's, without folder and ".json".
std::string NameFromFile(std::string_view fileName)
{
    if (const auto slash = fileName.rfind('/'); slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    constexpr std::string_view Extension = ".json";
    if (fileName.size() > Extension.size() && fileName.ends_with(Extension))
        fileName.remove_suffix(Extension.size());
    return std::string(fileName);
}

GameDefinition ReadDefinition(const json& top, std::string_view fileName)
{
    if (!top.is_object())
        Refuse("top level", "is not a JSON object ({\"format\": \"tarvello-game 1\", ...})");
    CheckFields(top, "", {"format", "name", "title", "family", "comment", "deck", "wild", "pays"});
    const std::string format = RequiredText(top, "", "format");
    if (format != FormatLine)
        Refuse("format", "'" + format + "' is not '" + std::string(FormatLine) + "'");

    GameDefinition definition;
    definition.name = OptionalText(top, "", "name").value_or(NameFromFile(fileName));
    if (definition.name.empty())
        Refuse("name", "is empty");
    definition.title = OptionalText(top, "", "title").value_or(definition.name);
    definition.family = OptionalText(top, "", "family").value_or("custom");
    definition.comment = OptionalText(top, "", "comment").value_or("");

    if (const auto deck = top.find("deck"); deck != top.end()) {
        if (!deck->is_number_integer() || (*deck != 52 && *deck != 53))
            Refuse("deck", deck->dump() + " is no deck (52, or 53 with the joker)");
        definition.deckSize = deck->get<int>();
    }
    const std::string wild = OptionalText(top, "", "wild").value_or("none");
    if (wild == "none")
        definition.wild = WildCards::None;
    else if (wild == "deuces")
        definition.wild = WildCards::Deuces;
    else if (wild == "joker")
        definition.wild = WildCards::Joker;
    else
        Refuse("wild", "'" + wild + "' is none of none, deuces, joker");
    if (definition.deckSize == 53 && definition.wild != WildCards::Joker)
        Refuse("deck", "the 53rd card is the joker, and the game has none (\"wild\": \"joker\")");
    if (definition.deckSize == 52 && definition.wild == WildCards::Joker)
        Refuse("wild", "the joker is the 53rd card, and the deck has 52 (\"deck\": 53)");

    const auto pays = top.find("pays");
    if (pays == top.end())
        Refuse("pays", "is missing");
    if (!pays->is_array())
        Refuse("pays", "is not a list of pay lines ([{\"hand\": ..., \"pays\": ...}, ...])");
    if (pays->empty())
        Refuse("pays", "is empty: a game pays for some hand");
    if (pays->size() > static_cast<std::size_t>(MaxPayLines))
        Refuse("pays", "has " + std::to_string(pays->size()) + " lines; a pay table has at most " +
                           std::to_string(MaxPayLines));
    for (std::size_t i = 0; i < pays->size(); ++i) {
        const std::string place = "pays[" + std::to_string(i) + "]";
        PayLine line = ReadLine((*pays)[i], place, definition.wild);
        for (std::size_t earlier = 0; earlier < definition.lines.size(); ++earlier) {
            if (line.SameHands(definition.lines[earlier]))
                Refuse(place, "the same hands are also pays[" + std::to_string(earlier) + "]");
        }
        definition.lines.push_back(std::move(line));
    }
    return definition;
}

// nlohmann's words for what went wrong, without its prefix and its byte position (given as line
// and column instead).
std::string ParseWhy(const json::parse_error& error)
{
    std::string text = error.what();
    for (std::string_view marker : {std::string_view("column "), std::string_view("parse error")}) {
        if (const auto at = text.find(marker); at != std::string::npos) {
            if (const auto colon = text.find(": ", at); colon != std::string::npos)
                return text.substr(colon + 2);
        }
    }
    return text;
}

}  // namespace

unsigned ParseRankList(std::string_view text)
{
    unsigned ranks = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == ',') {
            ++at;
            continue;
        }
        const std::size_t end = text.find_first_of(" ,", at);
        const std::string_view word =
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? text.size() : end;
        const std::size_t dash = word.find('-');
        const std::string_view first = word.substr(0, dash);
        const std::optional<int> low = ParseRank(first);
        std::optional<int> high = low;
        if (dash != std::string_view::npos)
            high = ParseRank(word.substr(dash + 1));
        if (!low || !high)
            throw GameError("'" + std::string(word) + "' is no rank (2 to 10, J, Q, K, A) nor range of them (5-K)");
        if (*high < *low)
            throw GameError("'" + std::string(word) + "' runs downwards (the ace is high): write 'A 2-4' for A-4");
        for (int rank = *low; rank <= *high; ++rank)
            ranks |= RankBit(rank);
    }
    if (ranks == 0)
        throw GameError("names no rank");
    return ranks;
}

GameDefinition ParseGameDefinition(std::string_view text, std::string_view fileName)
{
    const std::string file(fileName);
    json top;
    try {
        top = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        // The byte count is one past the last byte read; the line and column are of that byte.
        const std::size_t end = std::min<std::size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
        const std::string_view before = text.substr(0, end);
        const auto line = std::count(before.begin(), before.end(), '\n') + 1;
        const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
        const std::size_t column = end - lineStart + 1;
        throw GameError(file + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                        ": not JSON (" + ParseWhy(error) + ")");
    } catch (const json::out_of_range&) {
        // A number no double holds ("1E400") reads as JSON but as no value.
        throw GameError(file + ": a number too large to read");
    }
    try {
        return ReadDefinition(top, fileName);
    } catch (const PlacedError& error) {
        throw GameError(file + ": " + error.place + ": " + error.why);
    }
}

GameDefinition ReadGameFile(const std::string& path)
{
    const std::string name = ShownText(path);
    const SmallFile file = ReadSmallFile(path, MaxGameFileSize);
    if (file.failure) {
        switch (*file.failure) {
        case SmallFileFailure::Folder:
            throw GameError(name + ": is a folder, not a game definition");
        case SmallFileFailure::NotOpened:
            throw GameError(name + ": cannot be opened as a file");
        case SmallFileFailure::TooLarge:
            throw GameError(name + ": is larger than 1 MiB: no game definition is that long");
        case SmallFileFailure::Unreadable:
            throw GameError(name + ": cannot be read");
        }
    }
    return ParseGameDefinition(file.text, name);
}

}  // namespace odds
