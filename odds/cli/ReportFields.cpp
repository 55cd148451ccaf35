#include "ReportFields.h"

#include "Cards.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>

namespace odds {

std::string PaysList(const Payouts& payouts)
{
    return fmt::format("{}", fmt::join(payouts, ","));
}

std::string PayTableText(const PayRules& table)
{
    return fmt::format("Pay table (royal flush first): {}; {}\n", fmt::join(table.payouts, " "),
                       table.minPair == 0 ? "any pair pays" : "pairs of " + RankName(table.minPair) + " or better pay");
}

void AddPayTableJson(nlohmann::ordered_json& json, const PayRules& table)
{
    json["pays"] = table.payouts;
    json["min_pair"] = RankName(table.minPair);
}

namespace {

std::string WildText(const Game& game)
{
    switch (game.Definition().wild) {
    case WildCards::Deuces:
        return "the four deuces wild";
    case WildCards::Joker:
        return "the joker wild";
    case WildCards::None:
        break;
    }
    return "no wild card";
}

std::string WildName(WildCards wild)
{
    return wild == WildCards::Deuces ? "deuces" : wild == WildCards::Joker ? "joker" : "none";
}

}  // namespace

std::string GameHeaderText(const Game& game)
{
    const GameDefinition& definition = game.Definition();
    return fmt::format("Game: {} [{}]: {}, {} cards, {}\n", definition.title, definition.name, definition.family,
                       definition.deckSize, WildText(game));
}

std::string PayLinesText(const Game& game, std::size_t indent, std::size_t width)
{
    std::string text;
    std::size_t column = indent;
    for (int line = 0; line < game.LineCount(); ++line) {
        const std::string item = fmt::format("{} {}{}", game.LineName(line), game.Pay(line),
                                             line + 1 < game.LineCount() ? "," : "");
        if (column > indent && column + 1 + item.size() > width) {
            text += '\n' + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            text += ' ';
            ++column;
        }
        text += item;
        column += item.size();
    }
    return text + '\n';
}

nlohmann::ordered_json GameJson(const Game& game)
{
    const GameDefinition& definition = game.Definition();
    nlohmann::ordered_json json;
    json["name"] = definition.name;
    json["title"] = definition.title;
    json["family"] = definition.family;
    json["deck"] = definition.deckSize;
    json["wild"] = WildName(definition.wild);
    nlohmann::ordered_json& pays = json["pays"] = nlohmann::ordered_json::array();
    for (int line = 0; line < game.LineCount(); ++line)
        pays.push_back({{"hand", game.LineName(line)}, {"pays", game.Pay(line)}});
    return json;
}

nlohmann::ordered_json LineNamesJson(const Game& game)
{
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (int line = 0; line <= game.LineCount(); ++line)
        names.push_back(game.LineName(line));
    return names;
}

nlohmann::ordered_json JsonNumber(double value)
{
    return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json FractionJson(const std::string& numerator, const std::string& denominator)
{
    return {{"numerator", numerator}, {"denominator", denominator}};
}

}  // namespace odds
