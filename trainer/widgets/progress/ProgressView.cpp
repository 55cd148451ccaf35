/*
 * Draws progress over time as two lines on one chart, payout given up per hand against the left
 * axis and the mistake rate against the right, above a table of the chart lines. ShowProgress
 * keeps a copy of the progress, so ShowSeries can draw the chart again on its own when the player
 * changes the stretch. The table is written only through ShowProgress, as ShowLines needs the
 * tier's chart, which is not kept. Choosing a game only emits GameChosen; the figures stay as they
 * are until ShowProgress is called again.
 */
#include "ProgressView.h"

#include "RuleDelegate.h"
#include "Wording.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// The top of an axis of `intervals` equal steps from 0 that holds `top`, each step a round number
// (1, 2, 2.5 or 5 times a power of ten): its ticks then read 0.25, 0.50 ... rather than 0.37, 0.73.
double RoundTop(double top, int intervals)
{
    // Written as a negated test so that NaN ends up here too. With nothing given up the axis still
    // needs some height, so it runs to 0.1.
    if (!(top > 0) || intervals < 1)
        return 0.1;
    // For a top of 1.48 and 4 intervals the step is 0.37 and the power of ten below it 0.1. The
    // candidates are then 0.1, 0.2, 0.25, 0.5 and 1; 0.5 is the first to hold the step, and the
    // axis ends at 2.
    const double step = top / intervals;
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    // The candidates must rise, since the first that fits is taken. The tiny slack keeps a step
    // that is already round, but for floating-point error, from moving up to the next candidate.
    for (const double round : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (step <= round * power * (1 + 1e-9))
            return round * power * intervals;
    return 10 * power * intervals;
}

}  // namespace

namespace trainer {

ProgressView::ProgressView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* choice = new QHBoxLayout;
    auto* caption = new QLabel(tr("Show"), this);
    stretch_ = new QComboBox(this);
    stretch_->addItems({tr("per session"), tr("per 100 hands")});
    stretch_->setAccessibleName(tr("Progress stretch"));
    caption->setBuddy(stretch_);
    choice->addWidget(caption);
    choice->addWidget(stretch_);
    choice->addStretch();
    auto* gameCaption = new QLabel(tr("Game:"), this);
    game_ = Wording::NewGameChoice(this);
    gameCaption->setBuddy(game_);
    choice->addWidget(gameCaption);
    choice->addWidget(game_);
    connect(game_, &QComboBox::currentIndexChanged, this,
            [this] { emit GameChosen(game_->currentData().toString().toStdString()); });
    layout->addLayout(choice);
    // Connected after addItems, which moves the index from -1 to 0 and would otherwise call
    // ShowSeries before the chart and its axes exist.
    connect(stretch_, &QComboBox::currentIndexChanged, this, &ProgressView::ShowSeries);

    chart_ = new QChart;
    givenUp_ = new QLineSeries(chart_);
    givenUp_->setName(tr("Given up per hand"));
    mistakes_ = new QLineSeries(chart_);
    mistakes_->setName(tr("Mistakes (%)"));
    // Points marked: a single session is a point, which a line alone would not show.
    givenUp_->setPointsVisible(true);
    mistakes_->setPointsVisible(true);
    chart_->addSeries(givenUp_);
    chart_->addSeries(mistakes_);
    xAxis_ = new QValueAxis(chart_);
    xAxis_->setLabelFormat(QStringLiteral("%d"));
    givenUpAxis_ = new QValueAxis(chart_);
    givenUpAxis_->setTitleText(tr("Given up per hand"));
    mistakeAxis_ = new QValueAxis(chart_);
    mistakeAxis_->setTitleText(tr("Mistakes (%)"));
    mistakeAxis_->setLabelFormat(QStringLiteral("%.0f"));
    chart_->addAxis(xAxis_, Qt::AlignBottom);
    chart_->addAxis(givenUpAxis_, Qt::AlignLeft);
    chart_->addAxis(mistakeAxis_, Qt::AlignRight);
    // A series can be attached to an axis only when both belong to the chart, so these calls
    // follow addSeries and addAxis. The lines share the horizontal axis but not the vertical one,
    // as a payout and a percentage have different scales.
    givenUp_->attachAxis(xAxis_);
    givenUp_->attachAxis(givenUpAxis_);
    mistakes_->attachAxis(xAxis_);
    mistakes_->attachAxis(mistakeAxis_);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    // The view takes ownership of the chart, which was made without a parent.
    auto* view = new QChartView(chart_, this);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    view->setAccessibleName(tr("Progress chart"));
    layout->addWidget(view, 3);
    empty_ = new QLabel(tr("No hands yet: the chart fills in as you play."), this);
    empty_->setWordWrap(true);
    layout->addWidget(empty_);

    lines_ = new QTableWidget(0, 5, this);
    lines_->setAccessibleName(tr("Progress by chart line"));
    lines_->setHorizontalHeaderLabels(
        {tr("Line"), tr("Hands"), tr("Missed"), tr("Last %1").arg(Progress::RecentHands), tr("Trend")});
    lines_->verticalHeader()->hide();
    // A rule breaks after a comma or between words, never inside one, as in the chart view.
    lines_->setItemDelegateForColumn(0, new RuleDelegate(lines_));
    lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines_->setSelectionMode(QAbstractItemView::NoSelection);
    lines_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 5; ++column)
        lines_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    layout->addWidget(lines_, 2);
}

bool ProgressView::PerSession() const
{
    // Relies on the order of the items added in the constructor: 0 is per session, 1 per 100
    // hands.
    return stretch_->currentIndex() == 0;
}

void ProgressView::ShowProgress(const Progress& progress, const TierChart& chart)
{
    // Stored first, because both calls below read progress_ and not the argument.
    progress_ = progress;
    ShowSeries();
    ShowLines(chart);
}

void ProgressView::ShowSeries()
{
    const std::vector<ProgressPoint>& points = PerSession() ? progress_.Sessions() : progress_.Blocks();
    QList<QPointF> given, missed;
    double top = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        given.append(QPointF(static_cast<double>(k + 1), points[k].GivenUpPerHand()));
        missed.append(QPointF(static_cast<double>(k + 1), 100 * points[k].MistakeRate()));
        top = std::max(top, points[k].GivenUpPerHand());
    }
    givenUp_->replace(given);
    mistakes_->replace(missed);
    // At least 2, so that the axis has some length with no point or a single one: it then runs
    // from 1 to 2.
    const int count = std::max(static_cast<int>(points.size()), 2);
    xAxis_->setRange(1, count);
    // Up to 11 points there is a tick for each: 5 points give the range 1 to 5 with five ticks.
    // Beyond that the number of ticks stays at 11.
    xAxis_->setTickCount(std::min(count, 11));
    xAxis_->setTitleText(PerSession() ? tr("Session") : tr("Hundred hands"));
    // A tenth more than the highest point leaves room above it, and n ticks bound n - 1 intervals.
    // With five ticks a highest point of 0.9 becomes 0.99, the step 0.2475 is rounded up to 0.25,
    // and the axis ends at 1.
    givenUpAxis_->setRange(0, RoundTop(top * 1.1, givenUpAxis_->tickCount() - 1));
    mistakeAxis_->setRange(0, 100);
    empty_->setVisible(points.empty());
}

void ProgressView::ShowGames(const GameChoices& games, const std::string& shown)
{
    Wording::FillGameChoice(*game_, games, shown);
}

void ProgressView::ShowLines(const TierChart& chart)
{
    // Each line with its place: the chosen tier's lines first, in chart order, then any rule of that
    // tier the chart no longer has, then the other tiers' lines. Found once for each line.
    const std::string tier = chart.name.toStdString();  // its lines' key (LineProgress::tier)
    const int count = chart.chart.RuleCount();
    std::vector<std::pair<int, LineProgress>> lines;
    for (LineProgress& line : progress_.Lines()) {
        // With 20 rules in the chart, a line of this tier starts at 20 and takes 0 to 19 when its
        // text matches a rule, which also ends the search. Another tier's line gets 21 and is
        // never compared, even if its rule reads the same.
        int place = line.tier == tier ? count : count + 1;
        for (int k = 0; k < count && place == count; ++k)
            if (chart.chart.RuleText(k) == line.rule)
                place = k;
        lines.emplace_back(place, std::move(line));
    }
    // Stable, so that lines with an equal place, such as those of the other tiers, keep the order
    // Lines() gave them.
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const QLocale locale;
    const auto percent = [&](double rate) { return locale.toString(100 * rate, 'f', 0) + QStringLiteral(" %"); };
    lines_->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        const auto& [at, line] = lines[static_cast<std::size_t>(row)];
        // The chosen chart's lines in the interface's language; another tier's as the history keeps them.
        const QString name =
            at < count
                ? tr("%1. %2").arg(at + 1).arg(Wording::Rule(chart.chart, at))
                : tr("%1 (%2)").arg(QString::fromStdString(line.rule),
                                    Wording::TierTitle(odds::ParseTier(line.tier).value_or(odds::Tier::Beginner)));
        // Steady covers a trend from -0.05 to 0.05, both ends included; below that the line is
        // missed less often. The count of hands is tested first: when every hand is a recent one,
        // there are no earlier hands to compare with.
        QString trend = tr("steady");
        if (line.hands == line.recentHands)
            trend = tr("too few hands");
        else if (line.Trend() < -0.05)
            trend = tr("▼ better");
        else if (line.Trend() > 0.05)
            trend = tr("▲ worse");
        const QString cells[] = {name, locale.toString(line.hands), percent(line.MissRate()),
                                 percent(line.RecentMissRate()), trend};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns the item and deletes the one it replaces, so filling the table again
            // leaks nothing.
            lines_->setItem(row, column, item);
        }
    }
}

}  // namespace trainer
