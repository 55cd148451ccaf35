#include "DrillController.h"

#include "Wording.h"

#include <utility>

namespace trainer {

DrillController::DrillController(std::uint32_t seed, const std::vector<TierChart>& charts, const History& history)
    : charts_(&charts), history_(history), random_(seed)
{
}

void DrillController::SetGame(const std::vector<TierChart>& charts, std::string name,
                              std::shared_ptr<const odds::Game> game)
{
    Stop();
    charts_ = &charts;
    gameName_ = std::move(name);
    game_ = std::move(game);
}

odds::FiveCards DrillController::Next(odds::Tier tier, const std::function<void()>& beforeReading)
{
    const TierChart& chart = ChartOf(*charts_, tier);
    if (!drill_ || &drill_->Chart() != &chart.chart) {
        if (beforeReading)
            beforeReading();  // the hands just drawn count in the plan
        std::vector<double> leastMiss;
        for (const LineFigures& line : chart.figures.lines)
            leastMiss.push_back(line.leastMiss);
        drill_ = std::make_unique<DrillSession>(chart.chart, leastMiss, history_.LineHistories(gameName_, tier),
                                                random_, game_.get());
    }
    dealt_ = true;
    return drill_->Next();
}

void DrillController::Drawn(const HandRecord& hand)
{
    if (Dealt())
        drill_->Record(hand);
}

bool DrillController::Stop()
{
    drill_.reset();
    return std::exchange(dealt_, false);
}

QString DrillController::Text() const
{
    const LineHistory& seen = drill_->History();
    const QString line = Wording::RuleLine(drill_->Chart(), odds::ChartDecision{drill_->Line(), 0});
    QString why;
    if (seen.decided == 0) {
        why = tr("not played yet; a miss gives up at least %1 a hand").arg(Wording::Number(drill_->Figures().missCost));
    } else if (seen.missed == 0) {
        // Drilled for what nobody's history says yet: a few hands cannot show it is known.
        why = tr("never missed in %1 played, explored now and then").arg(seen.decided);
    } else {
        why = tr("missed %1 of %2").arg(seen.missed).arg(seen.decided) +
              tr(", %1 given up a hand").arg(Wording::Number(seen.givenUp / seen.decided));
    }
    QString text = tr("Drill on %1: %2.").arg(line, why);
    if (drill_->Figures().learned)
        text += QLatin1Char(' ') + tr("Learned: %1 right in a row.").arg(seen.rightInARow);
    return text;
}

}  // namespace trainer
