#include "MainWindow.h"

#include "CardRow.h"
#include "ChartView.h"
#include "DrawBar.h"
#include "FeedbackPanel.h"
#include "HoldsPanel.h"
#include "NoticeBar.h"
#include "StatisticsPanel.h"
#include "Wording.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace trainer {

MainWindow::MainWindow(std::uint32_t seed, const QString& statisticsPath, QWidget* parent)
    : QMainWindow(parent), charts_(LoadTierCharts()), store_(statisticsPath)
{
    setWindowTitle(tr("Tarvello Trainer"));
    ReadSettings();
    const TierChart& chart = charts_[static_cast<std::size_t>(tier_)];
    session_ = std::make_unique<Session>(seed, chart.chart, chart.name.toStdString(), startMode_);
    LoadStatistics();

    saveTimer_.setSingleShot(true);
    saveTimer_.setInterval(250);
    connect(&saveTimer_, &QTimer::timeout, this, &MainWindow::SaveStatistics);

    CreateActions();
    CreateMenus();
    CreateCentral();
    ShowDeal();
    ShowStatistics();
    ShowStartupNotice();
}

MainWindow::~MainWindow()
{
    // A window closed without a close event (a test, the end of main) still keeps the last draw.
    if (saveTimer_.isActive())
        SaveStatistics();
}

void MainWindow::ReadSettings()
{
    const QSettings settings;
    tier_ =
        std::clamp(settings.value(QStringLiteral("chart/tier"), 0).toInt(), 0, static_cast<int>(charts_.size()) - 1);
    startMode_ = static_cast<Mode>(std::clamp(settings.value(QStringLiteral("play/mode"), 0).toInt(), 0, 2));
}

void MainWindow::LoadStatistics()
{
    const StatisticsStore::Loaded loaded = store_.Load();
    session_->SetAllTimeStatistics(loaded.statistics);
    if (loaded.unreadable)
        startupNotice_ =
            loaded.keptAside.isEmpty()
                ? tr("The statistics file %1 cannot be read and is left alone; nothing is saved.").arg(store_.Path())
                : tr("The statistics file could not be read; it was kept as %1 and the statistics "
                     "start afresh.")
                      .arg(loaded.keptAside);
}

void MainWindow::ShowStartupNotice()
{
    if (!startupNotice_.isEmpty())
        ShowNotice(startupNotice_);
}

void MainWindow::ShowNotice(const QString& text)
{
    notice_->ShowNotice(text);
}

void MainWindow::CreateActions()
{
    drawAction_ = new QAction(tr("&Draw / Next Deal"), this);
    drawAction_->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Space)});
    connect(drawAction_, &QAction::triggered, this, &MainWindow::DrawOrDeal);
    for (int position = 1; position <= 5; ++position) {
        QAction* action = new QAction(tr("Card &%1").arg(position), this);
        action->setShortcut(QKeySequence(Qt::Key_0 + position));
        connect(action, &QAction::triggered, this, [this, position] { Toggle(position); });
        holdActions_[static_cast<std::size_t>(position - 1)] = action;
    }
    resetAction_ = new QAction(tr("&Reset Statistics…"), this);
    connect(resetAction_, &QAction::triggered, this, &MainWindow::ResetStatistics);
    quitAction_ = new QAction(tr("&Quit"), this);
    quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction_->setMenuRole(QAction::QuitRole);
    connect(quitAction_, &QAction::triggered, this, &QWidget::close);

    modeGroup_ = new QActionGroup(this);
    const std::pair<QString, Mode> modes[] = {
        {tr("&Practice"), Mode::Practice}, {tr("&Lesson"), Mode::Lesson}, {tr("&Free Play"), Mode::Free}};
    int key = Qt::Key_F5;
    for (const auto& [text, value] : modes) {
        QAction* action = new QAction(text, modeGroup_);
        action->setCheckable(true);
        action->setChecked(session_->GetMode() == value);
        action->setShortcut(QKeySequence(key++));
        connect(action, &QAction::triggered, this, [this, value = value] { SetMode(value); });
    }

    tierGroup_ = new QActionGroup(this);
    const QString tierNames[] = {tr("&Beginner"), tr("&Intermediate"), tr("&Expert")};
    for (int tier = 0; tier < static_cast<int>(charts_.size()); ++tier) {
        QAction* action = new QAction(tierNames[tier], tierGroup_);
        action->setCheckable(true);
        action->setChecked(tier == tier_);
        connect(action, &QAction::triggered, this, [this, tier] { SetTier(tier); });
    }
    showChartAction_ = new QAction(tr("&Show Chart…"), this);
    showChartAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(showChartAction_, &QAction::triggered, this, &MainWindow::ShowChart);

    aboutAction_ = new QAction(tr("&About Tarvello Trainer"), this);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::About);
}

void MainWindow::CreateMenus()
{
    QMenu* game = menuBar()->addMenu(tr("&Game"));
    game->addAction(drawAction_);
    QMenu* hold = game->addMenu(tr("&Hold or Release"));
    for (QAction* action : holdActions_)
        hold->addAction(action);
    game->addSeparator();
    game->addAction(resetAction_);
    game->addSeparator();
    game->addAction(quitAction_);

    menuBar()->addMenu(tr("&Mode"))->addActions(modeGroup_->actions());

    QMenu* chart = menuBar()->addMenu(tr("&Chart"));
    chart->addActions(tierGroup_->actions());
    chart->addSeparator();
    chart->addAction(showChartAction_);

    menuBar()->addMenu(tr("&Help"))->addAction(aboutAction_);
}

void MainWindow::CreateCentral()
{
    auto* central = new QWidget(this);
    notice_ = new NoticeBar(central);
    cardRow_ = new CardRow(faces_, central);
    drawBar_ = new DrawBar(central);
    feedback_ = new FeedbackPanel(faces_, central);
    holds_ = new HoldsPanel(central);
    statistics_ = new StatisticsPanel(central);
    connect(cardRow_, &CardRow::CardClicked, this, &MainWindow::Toggle);
    connect(drawBar_, &DrawBar::DrawClicked, this, &MainWindow::DrawOrDeal);

    auto* left = new QVBoxLayout;
    left->addWidget(cardRow_);
    left->addWidget(drawBar_);
    left->addWidget(feedback_);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(holds_, 1);
    // At the top when the holds are hidden (free play), not spread down the column.
    right->addWidget(statistics_, 0, Qt::AlignTop);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto* whole = new QVBoxLayout(central);
    whole->addWidget(notice_);
    whole->addLayout(columns, 1);
    setCentralWidget(central);
    // The size the window was designed at, within the screen: it fits 1024 x 700 and shrinks further.
    resize(QSize(1060, 720).boundedTo(screen()->availableSize()));
}

void MainWindow::About()
{
    QMessageBox::about(this, tr("About Tarvello Trainer"),
                       tr("<p><b>Tarvello Trainer</b> %1</p><p>Practise the decisions of the Tarvello table: "
                          "every hold is graded exactly against all 32 ways to play the deal.</p>")
                           .arg(QCoreApplication::applicationVersion()));
}

void MainWindow::ShowDeal()
{
    cardRow_->ShowHand(session_->Dealt());
    cardRow_->SetHeld(0);
    cardRow_->SetHinted(0);
    drawBar_->SetDrawn(false);
    drawBar_->SetPrompt(tr("Click the cards to hold (or press 1–5), then Draw (Enter or Space)."));
    ShowPanelsForMode();
    feedback_->Clear();
    holds_->Clear();
}

void MainWindow::Toggle(int position)
{
    if (session_->GetPhase() != Session::Phase::Holding)
        return;
    session_->Toggle(position);
    cardRow_->SetHeld(session_->Held());
}

void MainWindow::DrawOrDeal()
{
    if (session_->GetPhase() == Session::Phase::Drawn) {
        session_->Deal();
        ShowDeal();
        return;
    }
    if (!session_->Draw()) {
        ShowLessonHelp();
        return;
    }
    const Outcome& outcome = session_->LastOutcome();
    cardRow_->ShowHand(outcome.final);
    cardRow_->SetHinted(0);
    drawBar_->SetDrawn(true);
    if (session_->GetMode() == Mode::Free) {
        const QString result = tr("%1, pays %2.").arg(Wording::HandName(outcome.code)).arg(outcome.payout);
        drawBar_->SetPrompt(result + QLatin1Char(' ') + tr("Enter or Space deals the next hand."));
    } else {
        drawBar_->SetPrompt(tr("Enter or Space deals the next hand."));
        feedback_->ShowOutcome(outcome, session_->CurrentChart(), tier_);
        holds_->ShowRanking(session_->Ranking(), session_->Dealt(), outcome.grade.hold);
    }
    ShowStatistics();
    // Saved a moment later: the file is synced to disk, which must not delay the feedback.
    saveTimer_.start();
    emit FeedbackShown();
}

void MainWindow::ShowLessonHelp()
{
    const HoldGrade grade = GradeHold(session_->Ranking(), session_->Held());
    QString text = tr("Not the best hold: it gives up %1 per hand. Try again.").arg(Wording::Number(grade.Loss()));
    if (session_->Help() >= Help::ShowChartLine)
        text += QLatin1Char(' ') +
                tr("The chart says %1.").arg(Wording::RuleLine(session_->CurrentChart(), session_->ChartDecision()));
    if (session_->Help() == Help::MarkCards) {
        text += QLatin1Char(' ') + tr("Hold the marked cards.");
        cardRow_->SetHinted(session_->Ranking()[0].hold);
    }
    drawBar_->SetPrompt(text);
}

void MainWindow::ShowStatistics()
{
    statistics_->ShowStatistics(session_->SessionStatistics(), session_->AllTimeStatistics(),
                                charts_.front().figures.optimalReturn);
}

void MainWindow::SetMode(Mode mode)
{
    session_->SetMode(mode);
    QSettings().setValue(QStringLiteral("play/mode"), static_cast<int>(mode));
    modeGroup_->actions().at(static_cast<int>(mode))->setChecked(true);
    if (session_->GetPhase() == Session::Phase::Holding)
        ShowPanelsForMode();
}

void MainWindow::ShowPanelsForMode()
{
    // Free play shows no feedback and no ranking: their panels would only stand empty.
    const bool graded = session_->GetMode() != Mode::Free;
    feedback_->setVisible(graded);
    holds_->setVisible(graded);
}

void MainWindow::SetTier(int tier)
{
    tier_ = tier;
    const TierChart& chart = charts_[static_cast<std::size_t>(tier)];
    session_->SetChart(chart.chart, chart.name.toStdString());
    QSettings().setValue(QStringLiteral("chart/tier"), tier);
    tierGroup_->actions().at(tier)->setChecked(true);
}

void MainWindow::ShowChart()
{
    ChartView view(charts_[static_cast<std::size_t>(tier_)], session_->AllTimeStatistics(), Wording::TierTitle(tier_),
                   this);
    view.exec();
}

void MainWindow::ResetStatistics()
{
    const auto answer =
        QMessageBox::question(this, tr("Reset Statistics"),
                              tr("Clear the statistics of this session and of all time? This cannot be undone."),
                              QMessageBox::Reset | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Reset)
        return;
    session_->SessionStatistics() = {};
    session_->AllTimeStatistics() = {};
    SaveStatistics();
    ShowStatistics();
}

void MainWindow::SaveStatistics()
{
    saveTimer_.stop();
    if (!store_.Save(session_->AllTimeStatistics()))
        ShowNotice(tr("The statistics could not be saved to %1.").arg(store_.Path()));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (saveTimer_.isActive())
        SaveStatistics();
    QMainWindow::closeEvent(event);
}

}  // namespace trainer
