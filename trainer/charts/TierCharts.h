#pragma once
// The three charts of this table, made at build time and carried as resources (:/charts/), with
// the figures the chart command worked out for them (return, per-line decisions and cost).

#include "Chart.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>
#include <optional>

namespace trainer {

struct LineFigures {
    int line = 0;
    QString rule;
    qint64 decides = 0;
    qint64 mistakes = 0;
    double cost = 0;
    double leastMiss = 0;  // what the least mistake on one of its deals gives up, on average
};

struct ChartSummary {
    double ret = 0;            // per point staked, playing by the chart
    double optimalReturn = 0;  // per point staked, under the best play
    double loss = 0;
    QList<LineFigures> lines;
};

// The chart command's JSON; nullopt when a field the trainer shows is missing or no finite number.
std::optional<ChartSummary> ParseChartSummary(const QByteArray& json);

struct TierChart {
    odds::Tier tier;
    // "beginner", "intermediate", "expert": file names and statistics keys (LinesKey); another
    // game's charts, "deuces-wild-full-pay/beginner".
    QString name;
    odds::Chart chart;
    ChartSummary figures;
};

// odds::Tier's values, in its order: the trainer's one list of them (menus, settings, charts).
inline constexpr const auto& Tiers = odds::AllTiers;

// Reads the embedded charts in the order of odds::Tier (Tiers), beginner first. Throws odds::ChartError or std::runtime_error
// when the build carried a broken one (a build fault, not a user's).
std::vector<TierChart> LoadTierCharts();

// The tier's chart among those LoadTierCharts gave.
const TierChart& ChartOf(const std::vector<TierChart>& charts, odds::Tier tier);

}  // namespace trainer
