#include "BankrollView.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <thread>

namespace trainer {

namespace {

// What the walks may use: the three plays side by side, a thread each.
constexpr int WalkThreads = 3;
// Points of the survival plot: enough for a smooth line, few enough to draw at once.
constexpr std::size_t PlotPoints = 200;

// A risk; `possible`: the bankroll can be ruined at all, which a risk too small for a double
// (shown as 0) does not say.
QString PercentText(long double share, bool possible)
{
    const double percent = static_cast<double>(100 * share);
    if (!possible)
        return QStringLiteral("0 %");
    // A figure of many zeros says nothing a player can use but "hardly ever".
    if (percent < 1e-4)
        return trainer::BankrollView::tr("< 0.0001 %");  // named whole, so lupdate files it under the class it is looked up in
    return QLocale().toString(percent, 'g', 3) + QStringLiteral(" %");
}

}  // namespace

struct BankrollView::Plays {
    std::shared_ptr<const odds::Game> game;
    QString gameName;
    QString chartName;
    std::shared_ptr<const ChartPayouts> payouts;
    OwnPlay own;
    std::vector<LineChances> chances;  // by Play; the player's own only when shown
};

BankrollView::BankrollView(QWidget* parent) : QWidget(parent)
{
    pool_.setMaxThreadCount(1);
    // Three columns of figures beside their row names, and a plot that can be read: never squeezed
    // below that by the table beside it.
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);
    auto* layout = new QVBoxLayout(this);
    game_ = new QLabel(this);
    game_->setWordWrap(true);
    layout->addWidget(game_);

    auto* inputs = new QFormLayout;
    gameChoice_ = Wording::NewGameChoice(this);
    connect(gameChoice_, &QComboBox::currentIndexChanged, this,
            [this] { emit GameChosen(gameChoice_->currentData().toString().toStdString()); });
    inputs->addRow(tr("Game:"), gameChoice_);
    units_ = new QSpinBox(this);
    units_->setRange(1, MaxUnits);
    // Until the player sets it, the bankroll follows what the best play needs for a 5 % risk over
    // the session (ShowRisks): a few units for this table, which pays back more than it takes, a
    // hundred and more for the others. This is where it starts before the first figures.
    units_->setValue(5);
    units_->setGroupSeparatorShown(true);
    units_->setAccessibleName(tr("Bankroll in units"));
    units_->setToolTip(tr("One unit is the stake of one hand. Until you set it, the bankroll the best play needs "
                          "for a 5 % risk over the session."));
    hands_ = new QSpinBox(this);
    hands_->setRange(1, MaxHands);
    hands_->setValue(1'000);
    hands_->setGroupSeparatorShown(true);
    hands_->setAccessibleName(tr("Session in hands"));
    hands_->setSingleStep(100);
    hands_->setToolTip(tr("At most %L1 hands: the exact walk grows with the square of the hands.").arg(MaxHands));
    inputs->addRow(tr("&Bankroll (units):"), units_);
    inputs->addRow(tr("&Session (hands):"), hands_);
    layout->addLayout(inputs);
    connect(units_, &QSpinBox::valueChanged, this, [this] {
        unitsSet_ = true;
        StartRisks();
    });
    connect(hands_, &QSpinBox::valueChanged, this, &BankrollView::StartRisks);

    state_ = new QLabel(this);
    state_->setWordWrap(true);
    layout->addWidget(state_);

    figures_ = new QTableWidget(3, 3, this);
    figures_->setHorizontalHeaderLabels({tr("Best play"), tr("Chart"), tr("Your play")});
    figures_->setVerticalHeaderLabels({tr("Return"), tr("Risk of ruin"), tr("Bankroll for a 5 % risk")});
    figures_->setAccessibleName(tr("Risk of ruin three ways"));
    figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    figures_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    figures_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    figures_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    figures_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each column as wide as its header or widest figure wants, the room left shared out; the view
    // never narrower than the row names and three such columns, so no heading is cut (the
    // Japanese headings are wider than twelve Latin characters).
    QHeaderView* columns = figures_->horizontalHeader();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, columns) + 4;
    int column = fontMetrics().averageCharWidth() * 12;
    for (int c = 0; c < figures_->columnCount(); ++c)
        column = std::max(column, columns->fontMetrics().horizontalAdvance(
                                      figures_->horizontalHeaderItem(c)->text()) + margin);
    columns->setMinimumSectionSize(column);
    const QMargins outside = layout->contentsMargins();
    setMinimumWidth(std::max(minimumWidth(), figures_->verticalHeader()->sizeHint().width() +
                                                 figures_->columnCount() * column + 2 * figures_->frameWidth() +
                                                 outside.left() + outside.right()));
    for (int row = 0; row < figures_->rowCount(); ++row)
        for (int column = 0; column < figures_->columnCount(); ++column) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            figures_->setItem(row, column, item);
        }
    layout->addWidget(figures_);
    ownNote_ = new QLabel(this);
    ownNote_->setWordWrap(true);
    ownNote_->setAccessibleName(tr("About your play"));
    layout->addWidget(ownNote_);

    chart_ = new QChart;
    chart_->setTitle(tr("Still playing"));
    handsAxis_ = new QValueAxis(chart_);
    handsAxis_->setLabelFormat(QStringLiteral("%d"));
    handsAxis_->setTitleText(tr("Hands"));
    survivalAxis_ = new QValueAxis(chart_);
    survivalAxis_->setRange(0, 100);
    survivalAxis_->setLabelFormat(QStringLiteral("%.0f"));
    // Short: the title runs up the plot, which is short in a view beside the table.
    survivalAxis_->setTitleText(tr("% of players"));
    chart_->addAxis(handsAxis_, Qt::AlignBottom);
    chart_->addAxis(survivalAxis_, Qt::AlignLeft);
    for (const QString& name : {tr("Best play"), tr("Chart"), tr("Your play")}) {
        auto* series = new QLineSeries(chart_);
        series->setName(name);
        chart_->addSeries(series);
        series->attachAxis(handsAxis_);
        series->attachAxis(survivalAxis_);
        survival_.push_back(series);
    }
    auto* view = new QChartView(chart_, this);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(260);
    layout->addWidget(view, 1);
    ShowOwnNote();
}

BankrollView::~BankrollView()
{
    // A walk still running posts to this view: it must end first.
    pool_.clear();
    pool_.waitForDone();
}

void BankrollView::ShowGame(std::shared_ptr<const odds::Game> game, const QString& gameName, const odds::Chart& chart,
                            const QString& chartName, std::vector<HandRecord> hands)
{
    game_->setText(tr("%1, the %2 chart").arg(gameName, chartName));
    // The column keeps its short name, which the line above says the tier of; the plot's legend
    // has room for it.
    survival_[ChartPlay]->setName(tr("%1 chart").arg(chartName));
    std::shared_ptr<const ChartPayouts> known;
    if (plays_ && plays_->gameName == gameName && plays_->chartName == chartName)
        known = plays_->payouts;
    const std::uint64_t generation = ++playsGeneration_;
    ++riskGeneration_;  // the figures of the last game are no answer any more
    busy_ = true;
    state_->setText(tr("Working out the payouts…"));
    pool_.clear();
    pool_.start([this, generation, game = std::move(game), gameName, chart, chartName, hands = std::move(hands),
                 known = std::move(known)] {
        auto plays = std::make_shared<Plays>();
        plays->game = game;
        plays->gameName = gameName;
        plays->chartName = chartName;
        plays->payouts =
            known ? known : std::make_shared<const ChartPayouts>(ChartPayoutsOf(*game, chart, WalkThreads));
        plays->own = OwnPlayOf(hands, *game, chart, *plays->payouts);
        plays->chances = {plays->payouts->best, plays->payouts->chart};
        if (plays->own.hands >= OwnPlayMinimumHands)
            plays->chances.push_back(plays->own.chances);
        QMetaObject::invokeMethod(
            this,
            [this, plays = std::shared_ptr<const Plays>(std::move(plays)), generation] {
                ShowPlays(plays, generation);
            },
            Qt::QueuedConnection);
    });
}

void BankrollView::ShowPlays(std::shared_ptr<const Plays> plays, std::uint64_t generation)
{
    if (generation != playsGeneration_)
        return;  // a newer game or history is on its way
    plays_ = std::move(plays);
    for (int play = BestPlay; play <= OwnPlayColumn; ++play) {
        const bool shown = static_cast<std::size_t>(play) < plays_->chances.size();
        figures_->item(ReturnRow, play)
            ->setText(shown ? QLocale().toString(
                                  static_cast<double>(
                                      100 * ReturnOf(*plays_->game, plays_->chances[static_cast<std::size_t>(play)])),
                                  'f', 2) +
                                  QStringLiteral(" %")
                            : QString());
    }
    figures_->setColumnHidden(OwnPlayColumn, !OwnPlayShown());
    survival_[OwnPlayColumn]->setVisible(OwnPlayShown());
    ShowOwnNote();
    StartRisks();
}

void BankrollView::ShowGames(const GameChoices& games, const std::string& shown)
{
    Wording::FillGameChoice(*gameChoice_, games, shown);
}

void BankrollView::ShowNone(const QString& why)
{
    // Whatever is on its way was of the game before.
    ++playsGeneration_;
    ++riskGeneration_;
    pool_.clear();
    plays_.reset();
    shown_.clear();
    busy_ = true;
    game_->clear();
    state_->setText(why);
    for (int row = 0; row < figures_->rowCount(); ++row)
        for (int column = 0; column < figures_->columnCount(); ++column)
            figures_->item(row, column)->setText(QString());
    for (QLineSeries* series : survival_)
        series->clear();
    ShowOwnNote();
}

void BankrollView::SetInputs(int units, int hands)
{
    unitsSet_ = true;
    // One walk for both: the first change alone would start one the second makes stale.
    const QSignalBlocker unitsBlocker(units_);
    const QSignalBlocker handsBlocker(hands_);
    units_->setValue(units);
    hands_->setValue(hands);
    StartRisks();
}

int BankrollView::Units() const
{
    return units_->value();
}

int BankrollView::Hands() const
{
    return hands_->value();
}

void BankrollView::StartRisks()
{
    if (!plays_)
        return;  // the payouts are on their way, and start the walks when they come
    const std::uint64_t generation = ++riskGeneration_;
    busy_ = true;
    state_->setText(tr("Working out the risks…"));
    pool_.clear();
    pool_.start([this, generation, plays = plays_, units = std::int64_t{units_->value()},
                 hands = std::int64_t{hands_->value()}] {
        std::vector<BankrollRisk> risks = BankrollRisksOf(*plays->game, plays->chances, units, hands, WalkThreads);
        QMetaObject::invokeMethod(
            this, [this, risks = std::move(risks), generation]() mutable { ShowRisks(std::move(risks), generation); },
            Qt::QueuedConnection);
    });
}

void BankrollView::ShowRisks(std::vector<BankrollRisk> risks, std::uint64_t generation)
{
    if (generation != riskGeneration_)
        return;  // newer inputs, or a newer game, are on their way
    if (!unitsSet_ && !risks.empty()) {
        const int fitting = static_cast<int>(std::clamp<std::int64_t>(risks.front().unitsForRisk, 1, MaxUnits));
        if (fitting != units_->value()) {
            const QSignalBlocker blocker(units_);
            units_->setValue(fitting);
            StartRisks();  // the bankroll needed does not depend on the bankroll set: one walk more settles it
            return;
        }
    }
    shown_ = std::move(risks);
    const int hands = hands_->value();
    handsAxis_->setRange(0, hands);
    for (std::size_t play = 0; play < survival_.size(); ++play) {
        QList<QPointF> points;
        if (play < shown_.size()) {
            const BankrollRisk& risk = shown_[play];
            figures_->item(RiskRow, static_cast<int>(play))->setText(PercentText(risk.risk, units_->value() <= hands));
            figures_->item(UnitsRow, static_cast<int>(play))
                ->setText(risk.unitsForRisk == 1 ? tr("1 unit")
                                                 : tr("%L1 units").arg(static_cast<qlonglong>(risk.unitsForRisk)));
            points.append(QPointF(0, 100));
            const std::size_t step = std::max<std::size_t>(1, risk.survival.size() / PlotPoints);
            for (std::size_t k = step; k <= risk.survival.size(); k += step)
                points.append(QPointF(static_cast<double>(k), static_cast<double>(100 * risk.survival[k - 1])));
            if (risk.survival.size() % step != 0)
                points.append(QPointF(static_cast<double>(risk.survival.size()),
                                      static_cast<double>(100 * risk.survival.back())));
        }
        survival_[play]->replace(points);
    }
    busy_ = false;
    state_->setText(tr("Each hand stakes one unit; the hands are independent and nothing is paid back."));
    emit FiguresShown();
}

QString BankrollView::FigureText(Row row, Play play) const
{
    return figures_->item(row, play)->text();
}

const QLineSeries* BankrollView::Survival(Play play) const
{
    return survival_.at(static_cast<std::size_t>(play));
}

bool BankrollView::OwnPlayShown() const
{
    return plays_ && plays_->chances.size() > OwnPlayColumn;
}

const std::vector<LineChances>& BankrollView::Chances() const noexcept
{
    static const std::vector<LineChances> none;
    return plays_ ? plays_->chances : none;
}

QString BankrollView::OwnPlayNote() const
{
    return ownNote_->text();
}

void BankrollView::ShowOwnNote()
{
    if (!plays_) {
        ownNote_->clear();
        return;
    }
    const OwnPlay& own = plays_->own;
    if (!OwnPlayShown()) {
        ownNote_->setText(tr("Your play is measured from %L1 hands of this game or more, and you have played %n "
                             "(hinted hands do not count): below that it would say more about the cards you were "
                             "dealt than about how you play them.",
                             nullptr, static_cast<int>(own.hands))
                              .arg(OwnPlayMinimumHands));
        return;
    }
    ownNote_->setText(tr("Your play rests on your last %n hands of this game: the chart lines with %L1 hands or more "
                         "(%L2 of them, %L3 % of the deals) as you played them, the others as the chart plays them.",
                         nullptr, static_cast<int>(own.hands))
                          .arg(OwnPlayRuleMinimum)
                          .arg(own.measuredRules)
                          .arg(QLocale().toString(static_cast<double>(100 * own.measured), 'f', 0)));
}

}  // namespace trainer
