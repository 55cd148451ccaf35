// TEMPORARY STAND-IN for the chart engine (see ChartStandIn.h): a chart is a list of lines, each one
// of a handful of fixed patterns, '#' starting a comment. Good enough to drive the trainer and its
// tests; the real engine replaces all of it.
#include "ChartStandIn.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace odds {

namespace {

enum Kind { Pat, FourKind, ThreeKind, TwoPair, FourFlush, Pair, HighCard, Nothing };
constexpr std::array<std::string_view, 8> KindText{
    "straight or better", "four of a kind", "three of a kind", "two pair",
    "four to a flush", "pair", "highest card", "discard everything"};

std::string Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// The hold of the cards whose rank occurs count times (0: none).
unsigned RankGroups(const FiveCards& hand, int count)
{
    std::array<int, RankCount> n{};
    for (Card c : hand)
        ++n[static_cast<std::size_t>(RankIndex(c))];
    unsigned hold = 0;
    for (int p = 0; p < 5; ++p)
        if (n[static_cast<std::size_t>(RankIndex(hand[static_cast<std::size_t>(p)]))] == count)
            hold |= 1u << p;
    return hold;
}

std::optional<unsigned> Match(int kind, const FiveCards& hand)
{
    const unsigned pairs = RankGroups(hand, 2);
    switch (kind) {
    case Pat: {
        std::array<int, 5> r{};
        bool flush = true;
        for (int p = 0; p < 5; ++p) {
            r[static_cast<std::size_t>(p)] = RankIndex(hand[static_cast<std::size_t>(p)]);
            flush = flush && SuitIndex(hand[static_cast<std::size_t>(p)]) == SuitIndex(hand[0]);
        }
        std::sort(r.begin(), r.end());
        const int c = Categorize(r.data(), flush);
        if (!IsPairCategory(c) && c >= Code(HandCode::Straight) && c != Code(HandCode::FourCard))
            return 31u;
        return std::nullopt;
    }
    case FourKind:
        if (unsigned h = RankGroups(hand, 4))
            return h;
        return std::nullopt;
    case ThreeKind:
        if (unsigned h = RankGroups(hand, 3))
            return h;
        return std::nullopt;
    case TwoPair:
        if (std::popcount(pairs) == 4)
            return pairs;
        return std::nullopt;
    case FourFlush:
        for (int s = 0; s < SuitCount; ++s) {
            unsigned h = 0;
            for (int p = 0; p < 5; ++p)
                if (SuitIndex(hand[static_cast<std::size_t>(p)]) == s)
                    h |= 1u << p;
            if (std::popcount(h) == 4)
                return h;
        }
        return std::nullopt;
    case Pair:
        if (pairs)
            return pairs;
        return std::nullopt;
    case HighCard: {
        int best = 0;
        for (int p = 1; p < 5; ++p)
            if (RankIndex(hand[static_cast<std::size_t>(p)]) > RankIndex(hand[static_cast<std::size_t>(best)]))
                best = p;
        return 1u << best;
    }
    default:
        return 0u;
    }
}

} // namespace

ChartError::ChartError(std::string fileName, int lineNumber, const std::string& message)
    : std::runtime_error(fileName + (lineNumber > 0 ? ":" + std::to_string(lineNumber) : std::string()) + ": " +
                         message),
      file(std::move(fileName)), line(lineNumber)
{
}

int Chart::RuleCount() const noexcept { return static_cast<int>(rules.size()); }
const std::string& Chart::RuleText(int rule) const { return rules.at(static_cast<std::size_t>(rule)).text; }
int Chart::SourceLine(int rule) const { return rules.at(static_cast<std::size_t>(rule)).line; }

ChartDecision Chart::Decide(const FiveCards& hand) const
{
    for (int k = 0; k < RuleCount(); ++k)
        if (const auto hold = Match(rules[static_cast<std::size_t>(k)].kind, hand))
            return {k, *hold};
    std::string cards;
    for (Card c : hand)
        cards += (cards.empty() ? "" : " ") + CardName(c);
    throw ChartError("chart", 0, "no rule decides the deal " + cards);
}

Chart ParseChart(std::string_view text, std::string_view fileName, const PayRules&, std::optional<Tier>)
{
    Chart chart;
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = Trim(std::string_view(raw).substr(0, raw.find('#')));
        if (line.empty())
            continue;
        const auto kind = std::find(KindText.begin(), KindText.end(), line);
        if (kind == KindText.end())
            throw ChartError(std::string(fileName), number, "unknown rule '" + line + "'");
        chart.rules.push_back({line, number, static_cast<int>(kind - KindText.begin())});
    }
    if (chart.rules.empty())
        throw ChartError(std::string(fileName), 0, "no rules");
    return chart;
}

Chart ReadChartFile(const std::string& path, const PayRules& rules, std::optional<Tier> maxTier)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw ChartError(path, 0, "cannot be opened");
    std::ostringstream text;
    text << file.rdbuf();
    return ParseChart(text.str(), path, rules, maxTier);
}

} // namespace odds
