#pragma once
// Strategy charts: ranked hold rules a player can learn, read from their plain-text language (a
// file or a text) and applied to a dealt hand. The language is described in docs/strategy.md and
// the manual page.

#include "Cards.h"
#include "ChartGame.h"
#include "HandView.h"
#include "PayRules.h"
#include "Rule.h"
#include "Tier.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace odds {

// A chart that cannot be read or is not valid. what() is the whole one-line message, e.g.
// "my.chart:7: unknown word 'flsh'" or "my.chart: no rule decides the deal 2S 3S 4H 9D JC".
struct ChartError : std::runtime_error {
    ChartError(std::string file, int line, const std::string& message);  // line 0: the file as a whole
    std::string file;
    int line;
};

struct ChartDecision {
    int rule = 0;       // 0-based index of the deciding rule
    unsigned hold = 0;  // bit n - 1 set: hand position n (1..5, left to right) is kept
};

class Chart {
public:
    int RuleCount() const noexcept { return static_cast<int>(rules_.size()); }
    const std::string& RuleText(int rule) const { return texts_.at(static_cast<std::size_t>(rule)); }
    int SourceLine(int rule) const { return lines_.at(static_cast<std::size_t>(rule)); }
    const Rule& RuleAt(int rule) const { return rules_.at(static_cast<std::size_t>(rule)); }
    int MinPair() const noexcept { return game_.minPair; }
    const ChartGame& GameOf() const noexcept { return game_; }
    // The first rule that describes some of the dealt cards, and what it holds. hand: position order.
    ChartDecision Decide(const FiveCards& hand) const;
    ChartDecision Decide(const HandView& view) const;
    // Whether the rule may decide some deal: false for a line the lines above it are known to take
    // every deal from (below "discard everything", a rule said again, a pair or made hand named above).
    bool CanDecide(int rule) const { return canDecide_.at(static_cast<std::size_t>(rule)); }

private:
    friend Chart ParseChart(std::string_view, std::string_view, const ChartGame&, std::optional<Tier>);
    std::vector<Rule> rules_;
    std::vector<std::string> texts_;
    std::vector<int> lines_;
    std::vector<bool> canDecide_;
    std::vector<int> live_;  // the rules that may decide, in order: all Decide asks
    ChartGame game_;
};

// Reads a chart in the chart language. rules: the pay rules ("high" cards depend on the minimum pair).
// maxTier: the tier whose limits apply (nullopt: none). Throws ChartError.
Chart ParseChart(std::string_view text, std::string_view fileName, const PayRules& rules,
                 std::optional<Tier> maxTier = std::nullopt);
// The same for any game. A chart whose first comment line names a game ("# ... for GAME") is
// refused on another.
Chart ParseChart(std::string_view text, std::string_view fileName, const ChartGame& game,
                 std::optional<Tier> maxTier = std::nullopt);
// Opens the file as the game opens its files (game/InputFile: no folder, FIFO or device, never waiting),
// refusing an absurdly large file before reading it, then ParseChart. Throws ChartError.
Chart ReadChartFile(const std::string& path, const PayRules& rules, std::optional<Tier> maxTier = std::nullopt);
Chart ReadChartFile(const std::string& path, const ChartGame& game, std::optional<Tier> maxTier = std::nullopt);

// The largest chart file read.
constexpr std::uint64_t MaxChartFileSize = 1 << 20;

// The deal as card names in ascending card order, "2S 3S 4H 9D JC".
std::string DealName(const FiveCards& hand);

}  // namespace odds
