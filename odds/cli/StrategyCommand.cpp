// tarvello-odds strategy: a strategy chart generated for a pay table, or a chart of the player's
// own, with the exact cost of playing by it.

#include "Command.h"

#include "Chart.h"
#include "StrategyReport.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace odds::cli {

namespace {

// The largest chart --lines asks for: the expert tier's length.
constexpr int MaxLines = 60;
// The shortest: the generator names every pat hand, and they share the first line; discard
// everything is the last.
constexpr int MinLines = 2;

struct CommandOptions {
    PayRules table;
    std::string tier;
    int lines = 0;
    std::string chart;
    std::string holds;
    bool json = false;
};

void Run(const CommandOptions& options)
{
    StrategyOptions strategy;
    strategy.rules = options.table;
    strategy.threads = Threads();
    if (!options.chart.empty())
        strategy.chart = options.chart;
    else if (options.lines > 0)
        strategy.lines = options.lines;
    else
        strategy.tier = ParseTier(options.tier.empty() ? "beginner" : options.tier);

    StrategyResult result;
    try {
        result = RunStrategy(strategy);
    } catch (const ChartError& error) {
        throw UsageError{error.what()};
    }
    if (!options.holds.empty()) {
        try {
            WriteHoldsFile(result.chart, options.holds, strategy.threads);
        } catch (const std::runtime_error& error) {
            throw RunError{error.what()};
        }
    }
    if (options.json)
        WriteJson(StrategyJson(result));
    else
        WriteText(StrategyText(result));
}

}  // namespace

void AddStrategyCommand(CLI::App& program)
{
    auto options = std::make_shared<CommandOptions>();
    CLI::App* command =
        AddCommand(program, "strategy",
                   "A strategy chart: a ranked list of hold rules, best first,\n"
                   "the first rule that describes some of the dealt cards\n"
                   "deciding what to hold. Generated for the pay table in\n"
                   "tiers (beginner at most 15 lines, intermediate 30, expert\n"
                   "60 with penalty cards), or read from a chart file; either\n"
                   "way evaluated exactly over all 2,598,960 deals: its return,\n"
                   "its loss against the best play, and for each line the deals\n"
                   "it decides, its mistakes and what they cost. The text answer\n"
                   "is the chart itself, its figures as comments.\n"
                   "The chart language: man tarvello-odds, or docs/strategy.md.",
                   "Examples:\n  tarvello-odds strategy --tier expert > expert.chart\n"
                   "  tarvello-odds strategy --chart my.chart\n"
                   "  tarvello-odds strategy --tier intermediate --pays 800,50,25,9,6,4,3,2,1 --min-pair J");
    CLI::Option* tier =
        command->add_option("--tier", options->tier, "beginner, intermediate or expert (default beginner)")
            ->type_name("TIER")
            ->check(CLI::Validator(
                [](std::string& name) {
                    return ParseTier(name) ? std::string()
                                           : "'" + name + "' is no tier (beginner, intermediate or expert)";
                },
                ""));
    CLI::Option* lines =
        command
            ->add_option("--lines", options->lines,
                         fmt::format("a chart of at most N lines, {}..{}", MinLines, MaxLines))
            ->type_name("N")
            ->transform(WholeNumber(MinLines, MaxLines,
                                    fmt::format("number of lines from {} to {} (the pat hands take one line, "
                                                "discard everything another)",
                                                MinLines, MaxLines)));
    CLI::Option* chart =
        command->add_option("--chart", options->chart, "evaluate the chart in FILE instead")->type_name("FILE");
    tier->excludes(lines);
    chart->excludes(tier)->excludes(lines);
    AddPayOptions(*command, options->table);
    command
        ->add_option("--holds", options->holds,
                     "also write the chart's hold of every deal to FILE\n(2,598,960 bytes; see the manual page)")
        ->type_name("FILE");
    AddJsonFlag(*command, options->json);
    command->callback([options] { Run(*options); });
}

}  // namespace odds::cli
