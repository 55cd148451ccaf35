#include "GameCharts.h"

#include "ChartEval.h"
#include "ChartGen.h"

#include <string>

namespace trainer {

namespace {

ChartSummary SummaryOf(const odds::Chart& chart, const odds::ChartFigures& figures)
{
    ChartSummary summary{figures.Return(), figures.OptimalReturn(), figures.Loss(), {}};
    for (int rule = 0; rule < chart.RuleCount(); ++rule) {
        const odds::ChartLineFigures& line = figures.lines.at(static_cast<std::size_t>(rule));
        summary.lines.append({rule + 1, QString::fromStdString(chart.RuleText(rule)), line.decides, line.mistakes,
                              figures.Cost(rule), figures.LeastMissPerDeal(rule)});
    }
    return summary;
}

}  // namespace

std::vector<TierChart> GenerateTierCharts(const odds::Game& game, int threads)
{
    // Expert's steps pass through the beginner's and intermediate's lengths: one search gives all three.
    const std::vector<std::vector<odds::Rule>> steps =
        odds::GenerateCharts(game, odds::RequestsFor(odds::Tier::Expert, 0), threads);
    const odds::ChartGame words = odds::ChartGame::Of(game);
    std::vector<TierChart> charts;
    for (const odds::Tier tier : Tiers) {
        std::string text;
        for (const odds::Rule& rule : steps.at(static_cast<std::size_t>(tier)))
            text += odds::FormatRule(rule, words) + '\n';
        const std::string name(odds::TierName(tier));
        odds::Chart chart = odds::ParseChart(text, name + ".chart", words, tier);
        const odds::ChartFigures figures = odds::EvaluateChart(chart, game, threads);
        ChartSummary summary = SummaryOf(chart, figures);
        // Named as one game's statistics keep its lines (Statistics::RecordInGame): by the tier's
        // name, as this table's charts are.
        charts.push_back(TierChart{tier, QString::fromStdString(name), std::move(chart), std::move(summary)});
    }
    return charts;
}

}  // namespace trainer
