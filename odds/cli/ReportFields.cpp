#include "ReportFields.h"

#include "Cards.h"
#include "ChartEval.h"
#include "Fraction.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <gmpxx.h>

#include <cmath>

namespace odds {

namespace {

// The whole number `scaled` as a decimal with its last `decimals` digits after the point.
std::string WithPoint(const mpz_class& scaled, int decimals)
{
    std::string digits = mpz_class(abs(scaled)).get_str();
    const auto places = static_cast<std::size_t>(decimals);
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0)
        digits.insert(digits.size() - places, 1, '.');
    return (scaled < 0 ? "-" : "") + digits;
}

mpz_class TenTo(int power)
{
    mpz_class ten;
    mpz_ui_pow_ui(ten.get_mpz_t(), 10, static_cast<unsigned long>(power));
    return ten;
}

}  // namespace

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

std::string ExactFixed(const std::string& numerator, const std::string& denominator, int decimals)
{
    const mpz_class top(numerator, 10);
    const mpz_class bottom(denominator, 10);
    mpz_class quotient;
    mpz_class remainder;
    mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), mpz_class(abs(top) * TenTo(decimals)).get_mpz_t(),
                bottom.get_mpz_t());
    const int half = cmp(2 * remainder, bottom);
    if (half > 0 || (half == 0 && mpz_odd_p(quotient.get_mpz_t())))
        ++quotient;
    // A negative figure that rounds to nothing keeps its sign, as a double's would.
    return (top < 0 && quotient == 0 ? "-" : "") + WithPoint(top < 0 ? mpz_class(-quotient) : quotient, decimals);
}

std::string ExactFixed(Int128 numerator, Int128 denominator, int decimals)
{
    return ExactFixed(DecimalString(numerator), DecimalString(denominator), decimals);
}

std::string ExactRootFixed(const std::string& numerator, const std::string& denominator, int decimals)
{
    // Rounded to the nearest: floor(r + 1/2) is floor((floor(2r) + 1) / 2), and floor(2r) is the
    // integer square root of floor(4 r^2), all in whole numbers.
    const mpz_class squared = 4 * mpz_class(numerator, 10) * TenTo(2 * decimals) / mpz_class(denominator, 10);
    mpz_class twice;
    mpz_sqrt(twice.get_mpz_t(), squared.get_mpz_t());
    return WithPoint(mpz_class((twice + 1) / 2), decimals);
}

}  // namespace odds
