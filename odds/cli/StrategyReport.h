#pragma once
// The strategy command and the chart part of the hand command, as plain functions the command
// line calls: generating or reading a chart, its figures as text or JSON, the holds file.

#include "Chart.h"
#include "ChartEval.h"
#include "PayRules.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odds {

struct StrategyOptions {
    PayRules rules;
    // A game other than the short form of `rules` (its own paying hands or wild cards); null: that.
    std::shared_ptr<const Game> game;
    std::string name;                  // the game's name for the chart's first line (empty: the short form's)
    std::optional<Tier> tier;          // generate this tier ...
    int lines = 0;                     // ... or a chart of at most this many lines (tier unset)
    std::optional<std::string> chart;  // evaluate this chart file instead
    int threads = 2;
};

struct StrategyResult {
    PayRules rules;
    std::shared_ptr<const Game> game;  // as in the options
    std::string name;
    std::optional<Tier> tier;
    bool generated = false;
    Chart chart;
    ChartFigures figures;
    std::vector<CostlyDeal> costliest;  // asked for by --costliest: reported after the lines
};

// Generates the chart (tier, or lines) or reads and evaluates the chart file. Throws ChartError.
StrategyResult RunStrategy(const StrategyOptions& options);
// Every tier of the pay table from one search, beginner first: each the chart its tier alone gives.
std::vector<StrategyResult> RunStrategyTiers(const StrategyOptions& options);

// The chart in the chart language with its figures as comments: saved to a file, a valid chart.
std::string StrategyText(const StrategyResult& result);
nlohmann::ordered_json StrategyJson(const StrategyResult& result);

// A file to write: its name and its bytes.
struct FileToWrite {
    std::string path;
    std::string_view data;
};

// Why no file can be written in place of what the name leads to: a folder, a FIFO, device or
// socket, or a link that leads nowhere. Nothing when it is a regular file, a link to one or free.
// A link is written through: the file it leads to is replaced and the link stays.
std::optional<std::string> RefusedTarget(const std::string& path);

// Writes every file whole, and all of them or none: each to a temporary file beside it, and only
// when all are written, each renamed over its name; when one cannot be put in place, those put
// before it get their old files back, and the temporary files go. Throws std::runtime_error naming
// the file and the reason.
void WriteFilesWhole(const std::vector<FileToWrite>& files);
// One file, whole or not at all.
void WriteFileWhole(const std::string& path, std::string_view data);

// Writes the chart's hold of every deal (ChartHolds) to the file, whole or not at all. Throws
// std::runtime_error.
void WriteHoldsFile(const Chart& chart, const std::string& path, int threads);

// What the chart does with one deal (position order): {"line": N, "rule": "...", "hold": "10110"}
// and the same as one line of text.
nlohmann::ordered_json HandChartJson(const Chart& chart, const FiveCards& hand);
std::string HandChartText(const Chart& chart, const FiveCards& hand);

}  // namespace odds
