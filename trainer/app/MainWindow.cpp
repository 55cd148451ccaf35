#include "MainWindow.h"
#include "BankrollView.h"

#include "CardRow.h"
#include "ChartView.h"
#include "DockPlacement.h"
#include "DrawBar.h"
#include "HistoryExport.h"
#include "FeedbackPanel.h"
#include "GameCharts.h"
#include "GameOdds.h"
#include "HoldsPanel.h"
#include "NoticeBar.h"
#include "PlaySettings.h"
#include "ProgressView.h"
#include "ReviewDock.h"
#include "Scrolled.h"
#include "SaveWhole.h"
#include "StatisticsPanel.h"
#include "Presets.h"
#include "Wording.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QScreen>
#include <QScrollArea>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <tuple>

namespace trainer {

namespace {

// The window waits this long for another trainer's write, on its own thread: a hand's write is a
// fraction of a millisecond, so this only stops a history held for long from freezing the window.
// What cannot be written by then waits in memory and is tried again.
constexpr int BusyTimeoutMs = 100;

}  // namespace

MainWindow::MainWindow(std::uint32_t seed, const QString& historyPath, QWidget* parent)
    : QMainWindow(parent), charts_(LoadTierCharts()), recorder_(historyPath, BusyTimeoutMs),
      drill_(seed, charts_, recorder_.Store())
{
    setWindowTitle(tr("Tarvello Trainer"));
    const odds::Tier tier = PlaySettings::Tier();
    session_ = std::make_unique<Session>(seed, ChartOf(charts_, tier).chart, tier, PlaySettings::StartMode());
    connect(&recorder_, &HandRecorder::Changed, this, &MainWindow::ShowStatistics);
    connect(&recorder_, &HandRecorder::Notice, this,
            [this](const StoreNotice& notice) { ShowNotice(NoticeText(notice)); });

    CreateActions();
    CreateCentral();
    CreateReview();
    CreateMenus();
    CreateStatusBar();
    ShowDeal();
    ShowStatistics();
    // A drill reads the history for its first hand; other modes open it once the window is up.
    if (session_->GetMode() == Mode::Drill)
        DealDrill();
    else
        QTimer::singleShot(0, this, &MainWindow::OpenHistory);
}

// What waits for the history is written by the recorder as it goes. Charts being made are waited for.
MainWindow::~MainWindow()
{
    for (QThread* maker : makers_) {
        maker->wait();
        delete maker;
    }
}

void MainWindow::OpenHistory()
{
    if (!recorder_.Open())
        return;
    ShowStatistics();
    for (const StoreNotice& notice : recorder_.Store().TakeNotices())
        startupNotice_ += (startupNotice_.isEmpty() ? QString() : QStringLiteral(" ")) + NoticeText(notice);
    if (!startupNotice_.isEmpty())
        ShowNotice(startupNotice_);
    recorder_.Settle();
}

QString MainWindow::CauseText(const StoreNotice& notice)
{
    using Cause = StoreNotice::Cause;
    switch (notice.cause) {
    case Cause::Busy:
        return tr("another program is using it");
    case Cause::Full:
        return tr("the disk is full");
    case Cause::ReadOnly:
        return tr("it is read-only");
    case Cause::NoFolder:
        return tr("its folder cannot be made");
    case Cause::NotAFile:
        return tr("a folder or a device stands in its place");
    case Cause::Inaccessible:
        return tr("it cannot be read or written: its permissions forbid it or the disk fails");
    case Cause::Newer:
        return tr("a newer version of the trainer wrote it");
    case Cause::Other:
        break;
    }
    return notice.reason;  // our own words, or the only account there is
}

QString MainWindow::NoticeText(const StoreNotice& notice)
{
    using Kind = StoreNotice::Kind;
    switch (notice.kind) {
    case Kind::Unavailable:
        return tr("The hand history %1 cannot be opened (%2). It is left untouched; this session is not saved.")
            .arg(notice.path, CauseText(notice));
    case Kind::KeptAside:
        return tr("The file %1 is not a hand history of this program (%2); it was moved to %3 and a new history "
                  "begins.")
            .arg(notice.path, notice.reason, notice.aside);
    case Kind::StatisticsKeptAside:
        return tr("The statistics file could not be read; it was kept as %1 and the statistics start afresh.")
            .arg(notice.aside);
    case Kind::StatisticsUnreadable:
        return tr("The statistics file %1 cannot be read now (%2); it is left as it is and read at the next start.")
            .arg(notice.path, notice.reason);
    case Kind::Busy:
        return tr("The hand history %1 is in use by another program. The hands are kept and saved as soon as it "
                  "is free.")
            .arg(notice.path);
    case Kind::WriteFailed:
        return tr("The hand could not be saved to %1 (%2); it is kept and saved as soon as the history can be "
                  "written.")
            .arg(notice.path, CauseText(notice));
    }
    return {};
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
    hintAction_ = new QAction(tr("H&int"), this);
    hintAction_->setShortcut(QKeySequence(Qt::Key_H));
    hintAction_->setStatusTip(tr("Shows the chart line that decides this deal; the hand counts as hinted."));
    connect(hintAction_, &QAction::triggered, this, &MainWindow::ShowHint);
    previousAction_ = new QAction(tr("&Previous Hand"), this);
    previousAction_->setShortcut(QKeySequence(Qt::Key_P));
    previousAction_->setCheckable(true);
    connect(previousAction_, &QAction::toggled, this, &MainWindow::ShowPreviousHand);
    exportAction_ = new QAction(tr("&Export History…"), this);
    connect(exportAction_, &QAction::triggered, this, &MainWindow::ExportHistory);
    resetAction_ = new QAction(tr("&Reset Statistics…"), this);
    connect(resetAction_, &QAction::triggered, this, &MainWindow::ResetStatistics);
    quitAction_ = new QAction(tr("&Quit"), this);
    quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitAction_->setMenuRole(QAction::QuitRole);
    connect(quitAction_, &QAction::triggered, this, &QWidget::close);

    modeGroup_ = new QActionGroup(this);
    const std::tuple<QString, Mode, Qt::Key> modes[] = {{tr("&Practice"), Mode::Practice, Qt::Key_F5},
                                                        {tr("&Lesson"), Mode::Lesson, Qt::Key_F6},
                                                        {tr("&Free Play"), Mode::Free, Qt::Key_F7},
                                                        {tr("&Drill"), Mode::Drill, Qt::Key_F9}};
    for (const auto& [text, value, key] : modes) {
        QAction* action = new QAction(text, modeGroup_);
        action->setCheckable(true);
        action->setChecked(session_->GetMode() == value);
        action->setShortcut(QKeySequence(key));
        connect(action, &QAction::triggered, this, [this, value = value] { SetMode(value); });
    }

    tierGroup_ = new QActionGroup(this);
    const QString tierTexts[] = {tr("&Beginner"), tr("&Intermediate"), tr("&Expert")};  // as Tiers
    for (const odds::Tier tier : Tiers) {
        QAction* action = new QAction(tierTexts[static_cast<int>(tier)], tierGroup_);
        action->setCheckable(true);
        action->setChecked(tier == session_->Tier());
        connect(action, &QAction::triggered, this, [this, tier = tier] { SetTier(tier); });
    }
    showChartAction_ = ViewAction(tr("&Show Chart"), QKeySequence(Qt::CTRL | Qt::Key_T), &MainWindow::ShowChart,
                                  [this]() -> QDockWidget* { return chartView_; });
    progressAction_ = ViewAction(tr("&Progress"), QKeySequence(Qt::CTRL | Qt::Key_P), &MainWindow::ShowProgress,
                                 [this] { return progressDock_; });
    bankrollAction_ = ViewAction(tr("&Bankroll"), QKeySequence(Qt::CTRL | Qt::Key_B), &MainWindow::ShowBankroll,
                                 [this] { return bankrollDock_; });

    aboutAction_ = new QAction(tr("&About Tarvello Trainer"), this);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::About);
}

// The key that opens a view beside the table closes it again; the view, made when first shown,
// keeps the action's check mark in step when it is closed by its own button.
QAction* MainWindow::ViewAction(const QString& text, const QKeySequence& key, void (MainWindow::*show)(),
                                const std::function<QDockWidget*()>& view)
{
    auto* action = new QAction(text, this);
    action->setShortcut(key);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, show, view](bool shown) {
        if (shown)
            (this->*show)();
        else if (QDockWidget* dock = view())
            dock->hide();
    });
    return action;
}

void MainWindow::CreateMenus()
{
    QMenu* game = menuBar()->addMenu(tr("&Game"));
    gameMenu_ = game->addMenu(tr("Choose &Game"));
    gameGroup_ = new QActionGroup(this);
    connect(gameMenu_, &QMenu::aboutToShow, this, &MainWindow::FillGameMenu);
    game->addSeparator();
    game->addAction(drawAction_);
    QMenu* hold = game->addMenu(tr("&Hold or Release"));
    for (QAction* action : holdActions_)
        hold->addAction(action);
    game->addAction(hintAction_);
    game->addAction(previousAction_);
    game->addSeparator();
    game->addAction(exportAction_);
    game->addAction(resetAction_);
    game->addSeparator();
    game->addAction(quitAction_);

    menuBar()->addMenu(tr("&Mode"))->addActions(modeGroup_->actions());

    QMenu* chart = menuBar()->addMenu(tr("&Chart"));
    chart->addActions(tierGroup_->actions());
    chart->addSeparator();
    chart->addAction(showChartAction_);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addAction(reviewAction_);
    view->addAction(progressAction_);
    view->addAction(bankrollAction_);

    menuBar()->addMenu(tr("&Help"))->addAction(aboutAction_);
}

void MainWindow::FillGameMenu()
{
    if (!gameMenu_->isEmpty())
        return;
    // By family, in the order of the presets (this table's first), as tarvello-odds games lists them.
    std::map<std::string, QMenu*> families;
    for (const odds::Preset& preset : odds::Presets()) {
        const odds::GameDefinition definition = odds::PresetDefinition(preset.name);
        const QString choice = QString::fromStdString(definition.name);
        const bool thisTable = definition.name == ThisTableName();
        QMenu* family = gameMenu_;
        if (!thisTable) {
            QMenu*& menu = families[definition.family];
            if (!menu)
                menu = gameMenu_->addMenu(Wording::FamilyName(definition.family));
            family = menu;
        }
        QAction* action = family->addAction(thisTable ? tr("Tarvello (this table)")
                                                      : Wording::GameTitle(definition));
        action->setCheckable(true);
        action->setData(choice);
        gameGroup_->addAction(action);
        connect(action, &QAction::triggered, this, [this, choice] { ChooseGame(choice); });
        if (thisTable)
            gameMenu_->addSeparator();
    }
    gameMenu_->addSeparator();
    QAction* file = gameMenu_->addAction(tr("&Other Game File…"));
    file->setCheckable(true);
    gameGroup_->addAction(file);
    connect(file, &QAction::triggered, this, &MainWindow::ChooseGameFile);
    CheckGameAction();
}

void MainWindow::CheckGameAction()
{
    const QString choice = played_ ? played_->choice : QString::fromStdString(ThisTableName());
    const QList<QAction*> actions = gameGroup_->actions();
    if (actions.isEmpty())
        return;  // the menu is filled when first opened
    QAction* checked = actions.back();  // a file of the player's own
    for (QAction* action : actions)
        if (action->data().toString().compare(choice, Qt::CaseInsensitive) == 0)
            checked = action;
    checked->setChecked(true);
}

void MainWindow::ChooseGameFile()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString fileName = QFileDialog::getOpenFileName(this, tr("Other Game File"), documents,
                                                          tr("Game definitions (*.json);;All files (*)"));
    if (fileName.isEmpty() || !ChooseGame(fileName))
        CheckGameAction();
}

bool MainWindow::ChooseGame(const QString& choice)
{
    if (choice.isEmpty() || choice.compare(QString::fromStdString(ThisTableName()), Qt::CaseInsensitive) == 0) {
        makingChoice_.clear();
        PlayGame(nullptr);
        return true;
    }
    if (const auto made = games_.find(choice); made != games_.end()) {
        makingChoice_.clear();
        PlayGame(made->second);
        return true;
    }
    auto played = std::make_shared<PlayedGame>();
    played->choice = choice;
    try {
        played->game = std::make_shared<const odds::Game>(odds::LookUpGame(choice.toStdString()));
    } catch (const std::exception& error) {
        QMessageBox::warning(this, tr("Choose Game"),
                             tr("%1 is no game the trainer can deal: %2").arg(choice, QString::fromUtf8(error.what())));
        return false;
    }
    makingChoice_ = choice;
    statusBar()->showMessage(tr("Making the charts of %1; play goes on meanwhile…")
                                 .arg(Wording::GameTitle(played->game->Definition())));
    MakeCharts(std::move(played));
    return true;
}

void MainWindow::MakeCharts(std::shared_ptr<PlayedGame> played)
{
    // Asked for by a view, then chosen to play (or the other way round): one making serves both.
    if (!makingCharts_.insert(played->choice).second)
        return;
    // Two threads: the machine's other cores stay the player's.
    auto failure = std::make_shared<QString>();
    QThread* maker = QThread::create([played, failure] {
        try {
            played->charts = GenerateTierCharts(*played->game, 2);
        } catch (const std::exception& error) {
            *failure = QString::fromUtf8(error.what());
        }
    });
    makers_.push_back(maker);
    connect(maker, &QThread::finished, this, [this, maker, played, failure] {
        std::erase(makers_, maker);
        maker->deleteLater();
        makingCharts_.erase(played->choice);
        if (!failure->isEmpty()) {
            if (makingChoice_ == played->choice) {
                makingChoice_.clear();
                statusBar()->clearMessage();
                QMessageBox::warning(this, tr("Choose Game"),
                                     tr("The charts of %1 could not be made: %2")
                                         .arg(Wording::GameTitle(played->game->Definition()), *failure));
                CheckGameAction();
            }
            return;
        }
        games_[played->choice] = played;
        if (makingChoice_ == played->choice) {
            makingChoice_.clear();
            PlayGame(played);
        } else {
            // A view asked for them.
            ShowStatistics();
            RefreshProgress();
            RefreshBankroll();
            GiveReviewItsGame();
        }
    });
    maker->start();
}

void MainWindow::PlayGame(std::shared_ptr<const PlayedGame> played)
{
    played_ = std::move(played);
    const odds::Tier tier = session_->Tier();
    session_->SetGame(played_ ? played_->game : nullptr, ChartOf(Charts(), tier).chart, tier);
    // The drills drill the game's own charts from its own hands, from the next deal.
    drill_.SetGame(Charts(), session_->GameName(), session_->GetGame());
    faces_.SetGame(session_->GetGame());
    if (review_) {
        review_->SetGame(session_->GetGame(), played_ ? &played_->charts : nullptr);
        review_->SetGames(ViewGames());
    }
    // Every view follows the game dealt until the player chooses another there.
    progressChoice_.reset();
    statisticsChoice_.reset();
    chartChoice_.reset();
    bankrollChoice_.reset();
    feedback_->SetGame(session_->GetGame());
    PlaySettings::SetGame(played_ ? played_->choice : QString());
    setWindowTitle(played_ ? tr("Tarvello Trainer — %1").arg(GameTitle()) : tr("Tarvello Trainer"));
    CheckGameAction();
    RefreshBankroll();
    ShowDeal();
    ShowStatistics();
    RefreshProgress();
    statusBar()->showMessage(tr("Dealing %1.").arg(GameTitle()), 5000);
    emit GameChanged();
}

QString MainWindow::GameTitle() const
{
    return played_ ? Wording::GameTitle(played_->game->Definition()) : tr("Tarvello");
}

GameChoices MainWindow::ViewGames() const
{
    // The game dealt first, then the others the history holds hands of.
    GameChoices games{{session_->GameName(), GameTitle()}};
    for (const std::string& name : recorder_.Store().Games()) {
        if (name == session_->GameName())
            continue;
        // Asked for after every hand: a preset's definition is read for its title once.
        auto [known, added] = gameTitles_.try_emplace(name, QString::fromStdString(name));
        if (added && name == ThisTableName()) {
            known->second = tr("Tarvello");
        } else if (added) {
            // A preset by its title; a player's own file by the name the history keeps, since
            // the file may be gone.
            try {
                known->second = Wording::GameTitle(odds::PresetDefinition(name));
            } catch (const odds::GameError&) {
            }
        }
        games.emplace_back(name, known->second);
    }
    return games;
}

std::optional<MainWindow::ViewedGame> MainWindow::FindGame(const std::string& name, bool withCharts)
{
    if (name == session_->GameName())
        return ViewedGame{session_->GetGame(), GameTitle(), &Charts()};
    if (name == ThisTableName())
        return ViewedGame{nullptr, tr("Tarvello"), &charts_};
    for (const auto& [choice, made] : games_)
        if (made->game->Definition().name == name)
            return ViewedGame{made->game, Wording::GameTitle(made->game->Definition()), &made->charts};
    auto played = std::make_shared<PlayedGame>();
    played->choice = QString::fromStdString(name);
    try {
        played->game = std::make_shared<const odds::Game>(odds::PresetDefinition(name));
    } catch (const odds::GameError&) {
        return std::nullopt;
    }
    ViewedGame found{played->game, Wording::GameTitle(played->game->Definition())};
    if (withCharts)
        MakeCharts(std::move(played));
    return found;
}

std::string MainWindow::ShownGame(std::optional<std::string>& choice, const GameChoices& games) const
{
    if (choice && std::none_of(games.begin(), games.end(), [&](const auto& game) { return game.first == *choice; }))
        choice.reset();  // its hands were cleared
    return choice.value_or(session_->GameName());
}

QString MainWindow::WithoutCharts(const std::string& name, const std::optional<ViewedGame>& found) const
{
    if (found)
        return tr("Making the charts of %1…").arg(found->title);
    return tr("The definition file of %1 has not been opened since the trainer started: choose it in Game → "
              "Choose Game to see its charts here.")
        .arg(QString::fromStdString(name));
}

template <class View>
std::optional<MainWindow::ViewedGame> MainWindow::ChartedGameIn(View& view, std::optional<std::string>& choice,
                                                                std::string& name)
{
    const GameChoices games = ViewGames();
    name = ShownGame(choice, games);
    view.ShowGames(games, name);
    std::optional<ViewedGame> shown = FindGame(name, true);
    if (shown && shown->charts)
        return shown;
    view.ShowNone(WithoutCharts(name, shown));
    return std::nullopt;
}

double MainWindow::BestPlayReturn(const std::string& name)
{
    if (const auto known = bestPlayReturns_.find(name); known != bestPlayReturns_.end())
        return known->second;
    const std::optional<ViewedGame> found = FindGame(name, false);
    if (!found)
        return std::numeric_limits<double>::quiet_NaN();
    if (found->charts)
        return found->charts->front().figures.optimalReturn;
    // A tenth of a second, once per game: the statistics need no charts.
    return bestPlayReturns_[name] = odds::AnalyseGame(*found->game, 2).ret;
}

std::string MainWindow::ProgressGame() const
{
    return progressChoice_.value_or(session_->GameName());
}

const std::vector<TierChart>& MainWindow::Charts() const
{
    return played_ ? played_->charts : charts_;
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
    connect(statistics_, &StatisticsPanel::GameChosen, this, [this](const std::string& game) {
        statisticsChoice_ = game;
        ShowStatistics();
    });
    feedback_->AddPreviousHandButton(previousAction_);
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
    FitOnScreenAtFirstShowing(*this);
}

// The review is a dock, closed until F8 opens it; closed, it takes no room, so the window still
// fits a small screen.
void MainWindow::CreateReview()
{
    reviewAction_ = new QAction(tr("&Review Mistakes"), this);
    reviewAction_->setCheckable(true);
    reviewAction_->setShortcut(QKeySequence(Qt::Key_F8));
    connect(reviewAction_, &QAction::triggered, this, &MainWindow::ShowReview);
}

// The mode always in sight: the menu shows it only while open, and practice and a drill look alike
// at the table.
void MainWindow::CreateStatusBar()
{
    modeName_ = new QLabel(this);
    modeName_->setAccessibleName(tr("Mode"));
    statusBar()->addPermanentWidget(modeName_);
    ShowModeName();
}

void MainWindow::ShowModeName()
{
    modeName_->setText(tr("Mode: %1").arg(Wording::ModeTitle(session_->GetMode())));
}

// The dock is made when first opened: a start-up does without it.
void MainWindow::MakeReview()
{
    review_ = new ReviewDock(recorder_.Store(), charts_, faces_, this);
    review_->SetGame(session_->GetGame(), played_ ? &played_->charts : nullptr);
    addDockWidget(Qt::RightDockWidgetArea, review_);
    review_->hide();
    connect(review_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        reviewAction_->setChecked(visible);
        // The hands drawn a moment ago belong in it, and the history must be open to be read.
        if (visible) {
            SaveStatistics();
            review_->SetGames(ViewGames());
            review_->HistoryChanged();
        }
    });
    connect(review_, &ReviewDock::ReplayRequested, this, &MainWindow::ReplayDeal);
    connect(review_, &ReviewDock::GameShown, this, &MainWindow::GiveReviewItsGame);
}

void MainWindow::GiveReviewItsGame()
{
    if (!review_)
        return;
    const std::string name = review_->GameName();
    const std::optional<ViewedGame> found = FindGame(name, true);
    review_->SetShownGame(name, found ? found->game : nullptr, found ? found->charts : nullptr);
}

void MainWindow::ShowReview(bool show)
{
    if (!show) {
        if (review_)
            review_->hide();
        return;
    }
    if (!review_) {
        MakeReview();
        // Its list scrolls sideways: the right column is room enough, and the cards stay in sight.
        PlaceDock(review_, review_->minimumSizeHint().width());
    }
    review_->show();
    review_->raise();
}

void MainWindow::PlaceDock(QDockWidget* dock, int floatingWidth)
{
    trainer::PlaceDock(*this, dock, floatingWidth, RightColumn());
    GrowWhenDocked(*this, dock, dock->sizeHint().width());
}

QRect MainWindow::RightColumn() const
{
    // From the statistics' left edge, which the holds share, to the window's right; below the menu bar.
    const QWidget* central = centralWidget();
    const QPoint topLeft(statistics_->mapToGlobal(QPoint(0, 0)).x(), central->mapToGlobal(QPoint(0, 0)).y());
    return QRect(topLeft, central->mapToGlobal(QPoint(central->width() - 1, central->height() - 1)));
}

void MainWindow::ReplayDeal(const HandRecord& hand)
{
    if (hand.game != session_->GameName()) {
        statusBar()->showMessage(
            tr("That deal is of %1: choose that game to play it again.").arg(QString::fromStdString(hand.game)));
        return;
    }
    if (session_->GetPhase() == Session::Phase::Holding) {
        session_->ReplayNext(hand);
        drawBar_->SetPrompt(tr("The deal from the review comes next: first finish this hand, then Draw (Enter or "
                               "Space)."));
        activateWindow();
        centralWidget()->setFocus();
        return;
    }
    session_->Replay(hand);
    ShowDealt(Session::Step::Replayed);
}

void MainWindow::About()
{
    QMessageBox::about(this, tr("About Tarvello Trainer"),
                       tr("<p><b>Tarvello Trainer</b> %1</p><p>Practise the decisions of the Tarvello table: "
                          "every hold is graded exactly against all 32 ways to play the deal.</p>")
                           .arg(QCoreApplication::applicationVersion()));
}

QString MainWindow::HoldPrompt()
{
    return tr("Click the cards to hold (or press 1–5), then Draw (Enter or Space).");
}

void MainWindow::ShowDeal()
{
    cardRow_->ShowHand(session_->Dealt());
    cardRow_->SetHeld(0);
    cardRow_->SetHinted(0);
    drawBar_->SetDrawn(false);
    const QString prompt = HoldPrompt();
    drawBar_->SetPrompt(drill_.Dealt() ? drill_.Text() + QLatin1Char(' ') + prompt : prompt);
    ShowPanelsForMode();
    feedback_->Clear();
    holds_->Clear();
    UpdateHandActions();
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
    const Session::Step step = session_->Press([this] { return DrillHand(); });
    if (step == Session::Step::Refused)
        ShowLessonHelp();
    else if (step == Session::Step::Drawn)
        ShowDraw();
    else
        ShowDealt(step);
}

void MainWindow::ShowDealt(Session::Step step)
{
    if (step != Session::Step::Given)
        drill_.DealtElsewhere();  // a replay in a drill is the player's choice, not a drill hand
    ShowDeal();
    if (step == Session::Step::Replayed) {
        drawBar_->SetPrompt(tr("The same five cards again: click the cards to hold (or press 1–5), then Draw (Enter "
                               "or Space)."));
        activateWindow();
        centralWidget()->setFocus();
    }
}

void MainWindow::ShowDraw()
{
    const Outcome& outcome = session_->LastOutcome();
    if (session_->GetMode() == Mode::Drill)
        drill_.Drawn(session_->LastRecord());
    cardRow_->ShowHand(outcome.final);
    cardRow_->SetHinted(0);
    drawBar_->SetDrawn(true);
    if (session_->GetMode() == Mode::Free) {
        const QString result =
            tr("%1, pays %2.").arg(FeedbackPanel::FinalHandName(outcome, session_->GetGame().get())).arg(outcome.payout);
        drawBar_->SetPrompt(result + QLatin1Char(' ') + tr("Enter or Space deals the next hand."));
    } else {
        drawBar_->SetPrompt(tr("Enter or Space deals the next hand."));
        ShowFeedback(outcome);
    }
    UpdateHandActions();
    // Written now, in a transaction of its own, before the feedback is painted: a hand on screen is
    // a hand on disk whatever becomes of the program next. WAL with synchronous NORMAL commits
    // without a sync, so this costs a fraction of a millisecond.
    RecordHand(session_->LastRecord());
    emit FeedbackShown();
}

void MainWindow::ShowFeedback(const Outcome& outcome)
{
    feedback_->ShowOutcome(outcome, ChartOf(Charts(), outcome.tier).chart, outcome.tier);
    holds_->ShowRanking(outcome.ranking, outcome.dealt, outcome.grade.hold);
}

void MainWindow::ShowHint()
{
    if (!session_->Hint())
        return;
    drawBar_->SetPrompt(
        tr("Hint: the chart says %1.").arg(Wording::RuleLine(session_->CurrentChart(), session_->ChartDecision())));
}

void MainWindow::ShowPreviousHand(bool shown)
{
    const Outcome* previous = shown ? session_->PreviousOutcome() : nullptr;
    feedback_->SetShowingPrevious(previous != nullptr);
    if (previous) {
        ShowFeedback(*previous);
    } else if (session_->GetPhase() == Session::Phase::Drawn) {
        ShowFeedback(session_->LastOutcome());
    } else {
        feedback_->Clear();
        holds_->Clear();
    }
}

// The hint only while a practice deal is held; the previous hand while there is one and feedback
// is shown at all. A deal or a draw shows its own hand again.
void MainWindow::UpdateHandActions()
{
    const bool holding = session_->GetPhase() == Session::Phase::Holding;
    hintAction_->setEnabled(holding && session_->GetMode() == Mode::Practice);
    previousAction_->setChecked(false);
    previousAction_->setEnabled(session_->GetMode() != Mode::Free && session_->PreviousOutcome() != nullptr);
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
    const GameChoices games = ViewGames();
    const std::string name = ShownGame(statisticsChoice_, games);
    statistics_->ShowGames(games, name);
    statistics_->ShowStatistics(session_->SessionStatistics(name), recorder_.Store().AllTime(name),
                                BestPlayReturn(name));
    UpdateChart();
}

void MainWindow::SetMode(Mode mode)
{
    const bool drillStarts = mode == Mode::Drill && session_->GetMode() != Mode::Drill;
    session_->SetMode(mode);
    PlaySettings::SetMode(mode);
    modeGroup_->actions().at(static_cast<int>(mode))->setChecked(true);
    ShowModeName();
    // A drill starts at once with a hand of its own, in place of a deal not yet drawn to; after a
    // draw, with the next deal.
    if (session_->GetPhase() == Session::Phase::Holding) {
        if (drillStarts)
            DealDrill();
        else
            ShowPanelsForMode();
    }
    UpdateHandActions();
}

void MainWindow::DealDrill()
{
    session_->DealGiven(drill_.Next(session_->Tier(), [this] { SaveStatistics(); }));
    ShowDeal();
}

std::optional<odds::FiveCards> MainWindow::DrillHand()
{
    if (session_->GetMode() != Mode::Drill)
        return std::nullopt;
    return drill_.Next(session_->Tier(), [this] { SaveStatistics(); });
}

void MainWindow::ShowPanelsForMode()
{
    // Free play shows no feedback and no ranking: their panels would only stand empty.
    const bool graded = session_->GetMode() != Mode::Free;
    feedback_->setVisible(graded);
    holds_->setVisible(graded);
}

void MainWindow::SetTier(odds::Tier tier)
{
    // A drill drills one chart; the next drill deal starts one on this. The drill's line named for
    // the deal on the table was the other chart's.
    if (drill_.Stop() && session_->GetPhase() == Session::Phase::Holding)
        drawBar_->SetPrompt(tr("The drill goes on with the %1 chart from the next deal.").arg(Wording::TierTitle(tier)) +
                            QLatin1Char(' ') + HoldPrompt());
    session_->SetChart(ChartOf(Charts(), tier).chart, tier);
    // A hint already given names the new chart's line for the deal on the table.
    if (session_->Hinted() && session_->GetPhase() == Session::Phase::Holding)
        ShowHint();
    PlaySettings::SetTier(tier);
    tierGroup_->actions().at(static_cast<int>(tier))->setChecked(true);
    RefreshProgress();
    RefreshBankroll();
    UpdateChart();
}

void MainWindow::ShowChart()
{
    const bool first = !chartView_;
    if (first) {
        chartView_ = new ChartView(this);
        addDockWidget(Qt::RightDockWidgetArea, chartView_);
        chartView_->hide();
        connect(chartView_->toggleViewAction(), &QAction::toggled, showChartAction_, &QAction::setChecked);
        // Shown again (its tab raised, say): the game and the hands played meanwhile count.
        connect(chartView_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
            if (visible)
                UpdateChart();
        });
        connect(chartView_, &ChartView::Saved, this, [this](const QString& path) {
            statusBar()->showMessage(tr("Chart saved to %1").arg(QDir::toNativeSeparators(path)));
        });
        connect(chartView_, &ChartView::GameChosen, this, [this](const std::string& game) {
            chartChoice_ = game;
            UpdateChart();
        });
    }
    // Filled before it is placed: its width is its rules'.
    FillChart();
    // Its rules are read whole: never narrower than it wants to be.
    if (first)
        PlaceDock(chartView_, chartView_->sizeHint().width());
    chartView_->show();
    chartView_->raise();
}

void MainWindow::UpdateChart()
{
    if (!chartView_ || chartView_->isHidden())
        return;
    FillChart();
}

void MainWindow::FillChart()
{
    std::string name;
    const std::optional<ViewedGame> shown = ChartedGameIn(*chartView_, chartChoice_, name);
    if (!shown)
        return;
    chartView_->ShowChart(ChartOf(*shown->charts, session_->Tier()), recorder_.Store().AllTime(name),
                          Wording::TierTitle(session_->Tier()), shown->game);
}

void MainWindow::ShowProgress()
{
    SaveStatistics();
    if (!progress_)
        ReadProgress();
    if (!progressDock_) {
        // A window of its own beside the table, which it leaves as it is; it can be docked.
        progressDock_ = new QDockWidget(tr("Progress"), this);
        progressDock_->setObjectName(QStringLiteral("progress"));
        progressView_ = new ProgressView(progressDock_);
        connect(progressView_, &ProgressView::GameChosen, this, [this](const std::string& game) {
            progressChoice_ = game;
            RefreshProgress();
        });
        // Docked, it stands beside the table: below it, the table would lose the height it needs.
        // It scrolls where its place is smaller than the chart and the lines want.
        progressDock_->setWidget(Scrolled(progressView_));
        connect(progressDock_->toggleViewAction(), &QAction::toggled, progressAction_, &QAction::setChecked);
        progressDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        addDockWidget(Qt::RightDockWidgetArea, progressDock_);
        const QSize wanted = progressView_->sizeHint().expandedTo(QSize(640, 560));
        trainer::PlaceFloating(*this, progressDock_, wanted, RightColumn());
        GrowWhenDocked(*this, progressDock_, wanted.width());
    }
    progressDock_->show();
    progressDock_->raise();
    RefreshProgress();
}

void MainWindow::ReadHistory(const std::function<void(const HandRecord&)>& take, const QString& failure)
{
    QString reason;
    if (!recorder_.Store().ReadHands(
            [&take](const HandRecord& hand) {
                take(hand);
                return true;
            },
            &reason))
        ShowNotice(failure.arg(reason));
}

void MainWindow::ReadProgress()
{
    progress_.emplace(ProgressGame());
    ReadHistory([this](const HandRecord& hand) { progress_->Add(hand); },
                tr("The hand history could not be read for the progress: %1"));
}

void MainWindow::RefreshProgress()
{
    // The progress of the game chosen: another game's is read again from the history.
    if (progress_ && progress_->Game() != ProgressGame()) {
        SaveStatistics();
        ReadProgress();
    }
    if (progressDock_ && progressDock_->isVisible() && progress_) {
        progressView_->ShowGames(ViewGames(), ProgressGame());
        // Its lines in the order of its own chart; while that is being made, of the chart dealt.
        const std::optional<ViewedGame> shown = FindGame(ProgressGame(), true);
        const std::vector<TierChart>& charts = shown && shown->charts ? *shown->charts : Charts();
        progressView_->ShowProgress(*progress_, ChartOf(charts, session_->Tier()));
    }
}

void MainWindow::ShowBankroll()
{
    SaveStatistics();
    if (!bankrollHands_) {
        bankrollHands_.emplace();
        ReadHistory([this](const HandRecord& hand) { bankrollHands_->push_back(hand); },
                    tr("The hand history could not be read for the bankroll: %1"));
    }
    const bool first = !bankrollDock_;
    if (first) {
        bankrollDock_ = new QDockWidget(tr("Bankroll"), this);
        bankrollDock_->setObjectName(QStringLiteral("bankroll"));
        bankrollView_ = new BankrollView(bankrollDock_);
        bankrollDock_->setWidget(bankrollView_);
        connect(bankrollView_, &BankrollView::GameChosen, this, [this](const std::string& game) {
            bankrollChoice_ = game;
            RefreshBankroll();
        });
        connect(bankrollDock_->toggleViewAction(), &QAction::toggled, bankrollAction_, &QAction::setChecked);
        addDockWidget(Qt::RightDockWidgetArea, bankrollDock_);
        bankrollDock_->hide();
        // Shown (again): the hands played while it was closed count.
        connect(bankrollDock_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
            if (visible)
                RefreshBankroll();
        });
    }
    if (first)
        PlaceDock(bankrollDock_, bankrollView_->sizeHint().width());
    bankrollDock_->show();  // which shows the figures, when it was hidden
    bankrollDock_->raise();
}

void MainWindow::RefreshBankroll()
{
    if (!bankrollDock_ || !bankrollDock_->isVisible() || !bankrollHands_)
        return;
    // The game shown, and the player's hands of that game only.
    std::string name;
    const std::optional<ViewedGame> shown = ChartedGameIn(*bankrollView_, bankrollChoice_, name);
    if (!shown)
        return;
    static const auto thisTable = std::make_shared<const odds::Game>(odds::PayRules{});
    std::vector<HandRecord> hands;
    for (const HandRecord& hand : *bankrollHands_)
        if (hand.game == name)
            hands.push_back(hand);
    const odds::Tier tier = session_->Tier();
    bankrollView_->ShowGame(shown->game ? shown->game : thisTable, shown->game ? shown->title : tr("This table"),
                            ChartOf(*shown->charts, tier).chart, Wording::TierTitle(tier), std::move(hands));
}

void MainWindow::ResetStatistics()
{
    QMessageBox question(QMessageBox::Question, tr("Reset Statistics"),
                         tr("Clear the statistics of this session and of all time, and the history of every hand? "
                            "This cannot be undone."),
                         QMessageBox::Reset | QMessageBox::Cancel, this);
    QPushButton* exportFirst = question.addButton(tr("&Export First…"), QMessageBox::AcceptRole);
    question.setDefaultButton(QMessageBox::Cancel);
    question.exec();
    QString exported;
    if (question.clickedButton() == exportFirst) {
        exported = AskAndExportHistory();
        if (exported.isEmpty())
            return;
    } else if (question.standardButton(question.clickedButton()) != QMessageBox::Reset) {
        return;
    }
    SaveStatistics();  // the hands not yet recorded go first, and are cleared with the rest
    QString reason;
    if (!recorder_.Store().Reset(&reason)) {
        QMessageBox::warning(this, tr("Reset Statistics"),
                             tr("The history %1 could not be cleared: %2").arg(recorder_.Store().Path(), reason));
        return;
    }
    session_->ClearStatistics();
    drill_.Stop();  // its plan came from the history just cleared
    if (progress_)
        progress_.emplace(ProgressGame());
    RefreshProgress();
    if (bankrollHands_)
        bankrollHands_.emplace();
    RefreshBankroll();
    ShowStatistics();
    if (review_)
        review_->HistoryChanged();
    statusBar()->showMessage(
        exported.isEmpty()
            ? tr("The statistics and the history were cleared.")
            : tr("The history was exported to %1, then cleared.").arg(QDir::toNativeSeparators(exported)));
}

QString MainWindow::AskCsvFile(const QString& title, const QString& name)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog dialog(this, title, QDir(documents).filePath(name), tr("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool MainWindow::ExportHistory()
{
    return !AskAndExportHistory().isEmpty();
}

QString MainWindow::AskAndExportHistory()
{
    const QString fileName = AskCsvFile(tr("Export History"), QStringLiteral("tarvello-history.csv"));
    return !fileName.isEmpty() && ExportHistoryTo(fileName) ? fileName : QString();
}

bool MainWindow::ExportHistoryTo(const QString& fileName)
{
    SaveStatistics();  // the hands drawn a moment ago belong in it
    QString error;
    const auto write = [this](QIODevice& device, QString* reason) {
        return trainer::ExportHistory(recorder_.Store(), device, reason);
    };
    if (SaveWhole(fileName, write, &error)) {
        statusBar()->showMessage(tr("The history was exported to %1.").arg(QDir::toNativeSeparators(fileName)));
        return true;
    }
    QMessageBox::warning(this, tr("Export History"),
                         tr("The history could not be exported to %1: %2").arg(fileName, error));
    return false;
}

void MainWindow::RecordHand(const HandRecord& hand)
{
    OpenHistory();
    recorder_.Record(hand);
    if (progress_) {
        progress_->Add(hand);
        RefreshProgress();
    }
    if (bankrollHands_) {
        bankrollHands_->push_back(hand);
        RefreshBankroll();
    }
    if (hand.Mistake() && review_)
        review_->HistoryChanged();
}

void MainWindow::SaveStatistics()
{
    OpenHistory();
    recorder_.Flush();
}

bool MainWindow::LetUnsavedHandsGo()
{
    const int count = static_cast<int>(recorder_.Store().Pending().size());
    QMessageBox question(QMessageBox::Warning, tr("Quit"),
                         tr("%n hand(s) of this session could not be saved to the hand history %1. Save them "
                            "as a CSV file before quitting?",
                            nullptr, count)
                             .arg(QDir::toNativeSeparators(recorder_.Store().Path())),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setDefaultButton(QMessageBox::Save);
    question.exec();
    const QMessageBox::StandardButton answer = question.standardButton(question.clickedButton());
    if (answer == QMessageBox::Discard)
        return true;
    if (answer != QMessageBox::Save)
        return false;
    const QString fileName = AskCsvFile(tr("Save Unsaved Hands"), QStringLiteral("tarvello-unsaved-hands.csv"));
    if (fileName.isEmpty())
        return false;
    QString error;
    const auto write = [this](QIODevice& device, QString* reason) {
        return trainer::ExportHands(recorder_.Store().Pending(), device, reason);
    };
    if (SaveWhole(fileName, write, &error)) {
        // Said before the window goes: nothing else will say where they are.
        QMessageBox::information(this, tr("Save Unsaved Hands"),
                                 tr("%n hand(s) saved to %1.", nullptr, count).arg(QDir::toNativeSeparators(fileName)));
        return true;
    }
    QMessageBox::warning(this, tr("Save Unsaved Hands"),
                         tr("The hands could not be saved to %1: %2").arg(fileName, error));
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The last chance for hands that wait: written if the history takes them now, or else the
    // player chooses, having been told they were kept.
    SaveStatistics();
    if (!recorder_.Store().Pending().empty() && recorder_.Store().MayWriteLater() && !LetUnsavedHandsGo()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

}  // namespace trainer
