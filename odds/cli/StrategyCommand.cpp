// tarvello-odds strategy: a strategy chart generated for a pay table, or a chart of the player's
// own, with the exact cost of playing by it.

#include "Command.h"

#include "Chart.h"
#include "StrategyReport.h"

#include <fmt/format.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace odds::cli {

namespace {

// The largest chart --lines asks for: the expert tier's length.
constexpr int MaxLines = 60;
// The shortest: the generator names every pat hand, and they share the first line; discard
// everything is the last.
constexpr int MinLines = 2;
// The most deal classes --costliest lists: a screenful or two is what a reader studies.
constexpr int MaxCostliest = 1000;

struct CommandOptions {
    PayRules table;
    std::string game;
    std::string tier;
    int lines = 0;
    std::string chart;
    std::string holds;
    int costliest = 0;
    std::string outputDir;
    bool json = false;
};

// The files of --output-dir, or the holds file: whole, and all or none.
void WriteFiles(const std::vector<FileToWrite>& files)
{
    try {
        WriteFilesWhole(files);
    } catch (const std::runtime_error& error) {
        throw RunError{error.what()};
    }
}

// The folder of --output-dir, there or made now: the search takes seconds, and a folder that
// cannot take its files is told before it starts, not after.
void PrepareOutputDir(const std::string& dir)
{
    struct stat status { };
    if (::stat(dir.c_str(), &status) == 0) {
        if (!S_ISDIR(status.st_mode))
            throw UsageError{fmt::format("--output-dir: {}: is no folder", dir)};
        return;
    }
    if (::mkdir(dir.c_str(), 0777) != 0)
        throw UsageError{fmt::format("--output-dir: {}: cannot be made: {}", dir,
                                     errno == ENOENT ? "the folder it goes in does not exist" : std::strerror(errno))};
}

// The holds file is refused before the chart is evaluated when nothing can be written in its place.
void CheckHoldsFile(const std::string& path)
{
    if (const std::optional<std::string> reason = RefusedTarget(path))
        throw UsageError{fmt::format("--holds: {}: {}, not a file to write", path, *reason)};
}

// The tier name that asks for every tier from one search.
constexpr std::string_view AllTiersWord = "all";

// Every tier, one search: printed one after the other (a JSON array), or each written to the
// folder as TIER.chart, its figures as TIER.json.
void RunAllTiers(const CommandOptions& options, StrategyOptions strategy)
{
    if (!options.outputDir.empty())
        PrepareOutputDir(options.outputDir);
    const std::vector<StrategyResult> results = RunStrategyTiers(strategy);
    if (!options.outputDir.empty()) {
        // The texts first, then the set written at once: never one tier of this table beside
        // another of the last.
        std::vector<std::string> texts;
        for (const StrategyResult& result : results) {
            texts.push_back(StrategyText(result));
            texts.push_back(StrategyJson(result).dump() + '\n');
        }
        std::vector<FileToWrite> files;
        for (std::size_t k = 0; k < texts.size(); ++k)
            files.push_back({fmt::format("{}/{}.{}", options.outputDir, TierName(*results[k / 2].tier),
                                         k % 2 == 0 ? "chart" : "json"),
                             texts[k]});
        WriteFiles(files);
        return;
    }
    if (options.json) {
        Json all = Json::array();
        for (const StrategyResult& result : results)
            all.push_back(StrategyJson(result));
        WriteJson(all);
        return;
    }
    std::string text;
    for (const StrategyResult& result : results)
        text += (text.empty() ? "" : "\n") + StrategyText(result);
    WriteText(text);
}

void Run(const CommandOptions& options)
{
    StrategyOptions strategy;
    if (!options.game.empty()) {
        const Game game = ChosenGame(options.table, options.game);
        strategy.name = game.Definition().name;
        if (game.ShortForm())
            strategy.rules = *game.ShortForm();
        else
            strategy.game = std::make_shared<const Game>(game);
    } else {
        strategy.rules = options.table;
    }
    strategy.threads = Threads();
    if (options.tier == AllTiersWord) {
        if (!options.holds.empty())
            throw UsageError{"--holds: one chart only, not with --tier all"};
        if (options.costliest > 0)
            throw UsageError{"--costliest: one chart only, not with --tier all"};
        return RunAllTiers(options, strategy);
    }
    if (!options.outputDir.empty())
        throw UsageError{"--output-dir: only with --tier all"};
    if (!options.chart.empty())
        strategy.chart = options.chart;
    else if (options.lines > 0)
        strategy.lines = options.lines;
    else
        strategy.tier = ParseTier(options.tier.empty() ? "beginner" : options.tier);
    if (!options.holds.empty())
        CheckHoldsFile(options.holds);

    StrategyResult result;
    try {
        result = RunStrategy(strategy);
    } catch (const ChartError& error) {
        throw UsageError{error.what()};
    }
    if (options.costliest > 0)
        result.costliest =
            CostliestDeals(result.chart, result.game ? *result.game : GameOf(result.rules),
                           static_cast<std::size_t>(options.costliest), strategy.threads);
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
                   "tiers (beginner at most 15 lines; intermediate 30 and expert\n"
                   "60, with penalty cards; all: the three from one search), or\n"
                   "read from a chart file; either\n"
                   "way evaluated exactly over all 2,598,960 deals: its return,\n"
                   "its loss against the best play, and for each line the deals\n"
                   "it decides, its mistakes and what they cost. The text answer\n"
                   "is the chart itself, its figures as comments.\n"
                   "The chart language: man tarvello-odds, or docs/strategy.md.",
                   "Examples:\n  tarvello-odds strategy --tier expert > expert.chart\n"
                   "  tarvello-odds strategy --tier all --output-dir charts\n"
                   "  tarvello-odds strategy --chart my.chart\n"
                   "  tarvello-odds strategy --tier intermediate --pays 800,50,25,9,6,4,3,2,1 --min-pair J");
    CLI::Option* tier =
        command->add_option("--tier", options->tier, "beginner, intermediate, expert or all (default beginner)")
            ->type_name("TIER")
            ->check(CLI::Validator(
                [](std::string& name) {
                    return ParseTier(name) || name == AllTiersWord
                               ? std::string()
                               : "'" + name + "' is no tier (beginner, intermediate, expert or all)";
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
    AddGameOption(*command, options->game);
    command
        ->add_option("--holds", options->holds,
                     "also write the chart's hold of every deal to FILE\n(2,598,960 bytes; see the manual page)")
        ->type_name("FILE");
    command
        ->add_option("--costliest", options->costliest,
                     "also list the N classes of deals whose mistakes cost\nthe chart most, as comments after its lines")
        ->type_name("N")
        ->transform(WholeNumber(1, MaxCostliest, fmt::format("number of deal classes from 1 to {}", MaxCostliest)));
    command
        ->add_option("--output-dir", options->outputDir,
                     "with --tier all: write each tier to DIR/TIER.chart and\nits figures to DIR/TIER.json")
        ->type_name("DIR");
    AddJsonFlag(*command, options->json);
    command->callback([options] { Run(*options); });
}

}  // namespace odds::cli
