#pragma once
// TEMPORARY STAND-IN for the chart engine's odds/Chart.h, which is being written in parallel.
// It declares the agreed interface only; ChartStandIn.cpp implements it with a tiny rule language
// so the trainer can be built and tested before the engine lands. Delete this file and
// ChartStandIn.cpp (and the stand-in tarvello_charts target in CMakeLists.txt) once odds/Chart.h
// exists: ChartInterface.h then picks the real header by itself.

#include "Cards.h"
#include "PayRules.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace odds {

struct ChartError : std::runtime_error {
    ChartError(std::string file, int line, const std::string& message);
    std::string file;
    int line;
};

enum class Tier { Beginner, Intermediate, Expert };

struct ChartDecision {
    int rule = 0;
    unsigned hold = 0;
};

class Chart {
public:
    int RuleCount() const noexcept;
    const std::string& RuleText(int rule) const;
    int SourceLine(int rule) const;
    ChartDecision Decide(const FiveCards& hand) const;

    // Stand-in only: the rules as read.
    struct Rule {
        std::string text;
        int line = 0;
        int kind = 0;
    };
    std::vector<Rule> rules;
};

Chart ParseChart(std::string_view text, std::string_view fileName, const PayRules& rules,
                 std::optional<Tier> maxTier = std::nullopt);
Chart ReadChartFile(const std::string& path, const PayRules& rules, std::optional<Tier> maxTier = std::nullopt);

} // namespace odds
