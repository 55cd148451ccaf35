#pragma once
// The trainer's window: it builds the widgets and connects them, as Qt's Tetrix example does, over
// Session and its controllers. The card row takes the holds (clicks, keys 1 to 5), the draw bar
// draws (Enter, Space, the Draw button), the feedback panel, the holds panel and the statistics
// panel show the result; the chart view shows and exports the chosen tier's chart. The hand
// recorder keeps the history in step, the drill controller deals the drills, PlaySettings keeps
// the player's choices and PlaceDock finds the docks their place.

#include "CardFaces.h"
#include "DrillController.h"
#include "HandRecorder.h"
#include "Progress.h"
#include "Session.h"
#include "TierCharts.h"
#include "Wording.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QDockWidget;
class QKeySequence;
class QLabel;
class QMenu;
class QThread;

namespace trainer {

class BankrollView;
class CardRow;
class ChartView;
class DrawBar;
class FeedbackPanel;
class HoldsPanel;
class NoticeBar;
class ProgressView;
class ReviewDock;
class StatisticsPanel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // historyPath: the hand history's database (tests point it at a temporary folder).
    MainWindow(std::uint32_t seed, const QString& historyPath, QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& GetSession() noexcept { return *session_; }
    // What the statistics panel shows for all time: the history's figures.
    Statistics AllTimeStatistics() const { return recorder_.Store().AllTime(); }
    // What the history store had to say (at start-up: a file it could not open or moved aside),
    // said once; empty when it said nothing.
    const QString& StartupNotice() const noexcept { return startupNotice_; }
    // Opens the hand history, shows the all-time statistics from it and says what the store had
    // to say. The window does this on the first turn of its event loop, so that opening the
    // database does not hold up the first paint, and before anything reads or writes the history;
    // calling it again does nothing.
    void OpenHistory();
    // A notice across the top of the window, shown whole until closed.
    void ShowNotice(const QString& text);
    static QString NoticeText(const StoreNotice& notice);
    // What went wrong with the history, in the player's words (the store's text where no cause is known).
    static QString CauseText(const StoreNotice& notice);

    // The game dealt now, as menus and titles name it.
    QString GameTitle() const;
    // The games a view can show: the one dealt, then the others the history holds hands of.
    GameChoices ViewGames() const;
    // The game the progress is of: the one chosen there, else the one dealt.
    std::string ProgressGame() const;

signals:
    // After the feedback of a draw has been laid out (the benchmark waits for its paint).
    void FeedbackShown();
    // The game chosen is dealt from now on (its charts made, when it is another game).
    void GameChanged();

public slots:
    // Game → Choose Game: deals that game (a preset's name, or the path of a definition file the
    // player gave; this table's name or nothing for this table) from the next deal on. Another
    // game's charts are made off this thread when it is first chosen, in seconds, and play goes on
    // meanwhile; false, with the reason shown, when it is no game.
    bool ChooseGame(const QString& choice);
    void Toggle(int position);
    void DrawOrDeal();
    void SetMode(trainer::Mode mode);
    void SetTier(odds::Tier tier);
    // F8: the review of mistakes beside the table (made when first opened), or hidden again.
    void ShowReview(bool show);
    // Shows the chosen tier's chart in a dock beside the table, which leaves play going.
    void ShowChart();
    // View → Progress: the progress over time and by chart line, beside the table.
    void ShowProgress();
    // View → Bankroll: the risk of ruin of a bankroll over a session, three ways, beside the table.
    void ShowBankroll();
    // H in practice before the draw: the deciding chart line in the prompt, not the cards; the
    // hand is recorded as hinted.
    void ShowHint();
    // Shows the previous draw's whole feedback (true) or the current hand's again (false); the
    // deal and its holds stay as they are.
    void ShowPreviousHand(bool shown);
    // Asks first, offering to export the history, then clears the history and both statistics; the
    // status bar says so, and where the history went.
    void ResetStatistics();
    // Game → Export History…: asks for a file (in the documents folder by default) and writes the
    // history as CSV; false when nothing was written (cancelled, or an error, which is shown). The
    // status bar says where it went.
    bool ExportHistory();
    // Writes the history as CSV to the file; false with the error shown.
    bool ExportHistoryTo(const QString& fileName);
    // Writes the hands kept in memory (a write that failed, a history another program held) now,
    // and shows the all-time statistics from the history. A draw writes its hand itself.
    void SaveStatistics();
    // "Play this deal again" in the review: the hand's five cards on the table, graded as usual
    // and recorded as a replay; the deal after it is a normal one. A hand on the table not yet
    // drawn to is never dropped: the replay waits and takes the place of the next deal.
    void ReplayDeal(const trainer::HandRecord& hand);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Writes the hand just drawn, before its feedback is painted.
    void RecordHand(const HandRecord& hand);
    // At quit, hands that still cannot be written: export them, drop them, or play on (false).
    bool LetUnsavedHandsGo();
    // ExportHistory: the file written, or empty when nothing was.
    QString AskAndExportHistory();
    // A CSV file to write, asked for in the documents folder; empty when cancelled.
    QString AskCsvFile(const QString& title, const QString& name);
    void CreateActions();
    QAction* ViewAction(const QString& text, const QKeySequence& key, void (MainWindow::*show)(),
                        const std::function<QDockWidget*()>& view);
    void CreateMenus();
    // The presets by family and "Other Game File…", read when the menu is first opened: a start-up
    // reads no game.
    void FillGameMenu();
    void ChooseGameFile();
    struct PlayedGame {
        QString choice;  // as --game names it
        GamePointer game;
        std::vector<TierChart> charts;
    };
    // Deals the game from its next deal (null: this table).
    void PlayGame(std::shared_ptr<const PlayedGame> played);
    // Makes the game's charts on a thread of their own, once at a time per game. When they are
    // made, the game is dealt if it was chosen to be meanwhile, and the views show it otherwise.
    void MakeCharts(std::shared_ptr<PlayedGame> played);
    // A game a view can show: its definition (null: this table), its title, and its charts (null
    // while they are being made).
    struct ViewedGame {
        GamePointer game;
        QString title;
        const std::vector<TierChart>* charts = nullptr;
    };
    // The game of that name, as the history keeps it: the one dealt, this table, a game whose
    // charts this run made, or a preset (whose charts are then started). Nothing for a game of the
    // player's own whose file this run has not read: the history keeps its name, not its file.
    std::optional<ViewedGame> FindGame(const std::string& name, bool withCharts);
    // The game a view shows: the one chosen there while the games listed hold it, else the one
    // dealt (and the choice is forgotten).
    std::string ShownGame(std::optional<std::string>& choice, const GameChoices& games) const;
    // Where a view cannot show its game's charts: why not.
    QString WithoutCharts(const std::string& name, const std::optional<ViewedGame>& found) const;
    // Fills the game box of a view that shows charts (the chart dock, the bankroll) and sets name to
    // the game it shows; that game with its charts, or nothing once the view says why it has none.
    template <class View>
    std::optional<ViewedGame> ChartedGameIn(View& view, std::optional<std::string>& choice, std::string& name);
    // The game's return under the best play, from its charts or worked out once; NaN when the
    // game cannot be found.
    double BestPlayReturn(const std::string& name);
    // The charts of the game dealt.
    const std::vector<TierChart>& Charts() const;
    void CheckGameAction();
    void CreateCentral();
    void CreateReview();
    void CreateStatusBar();
    void MakeReview();
    // The game the review lists, with its definition and charts (started when not yet made).
    void GiveReviewItsGame();

    void PlaceDock(QDockWidget* dock, int floatingWidth);
    // The table's right column (the holds and the statistics) on screen.
    QRect RightColumn() const;
    void About();
    // What the draw-or-deal step did, on the table and in the panels.
    void ShowDraw();
    void ShowDealt(Session::Step step);
    void ShowDeal();
    static QString HoldPrompt();
    void ShowLessonHelp();
    void ShowStatistics();
    void ShowPanelsForMode();
    void ShowModeName();
    // Drill mode: deals a hand the drilled line decides and says which line and why.
    void DealDrill();
    // The drill's next hand, asked for by a deal in drill mode.
    std::optional<odds::FiveCards> DrillHand();
    // Every hand of the history to `take`; failure (with %1 for the reason) is shown when it cannot be read.
    void ReadHistory(const std::function<void(const HandRecord&)>& take, const QString& failure);
    // Reads the progress of the game dealt from the history.
    void ReadProgress();
    void RefreshProgress();
    // The bankroll view, when open, follows the tier and the player's hands.
    void RefreshBankroll();
    // The chart dock, when open, follows the tier and the player's record.
    void UpdateChart();
    void FillChart();
    void ShowFeedback(const Outcome& outcome);
    void UpdateHandActions();

    std::vector<TierChart> charts_;  // this table's
    std::map<QString, std::shared_ptr<const PlayedGame>> games_;  // other games, by choice, once made
    std::shared_ptr<const PlayedGame> played_;                    // null: this table
    QString makingChoice_;             // the game whose charts are being made to be played next
    std::set<QString> makingCharts_;   // the games whose charts are being made, by choice
    std::map<std::string, double> bestPlayReturns_;  // of games not dealt, by name
    mutable std::map<std::string, QString> gameTitles_;  // of the games the history holds, by name
    std::vector<QThread*> makers_;     // threads making charts
    QMenu* gameMenu_ = nullptr;
    QActionGroup* gameGroup_ = nullptr;
    std::unique_ptr<Session> session_;
    HandRecorder recorder_;
    DrillController drill_;
    QString startupNotice_;
    CardFaces faces_;

    NoticeBar* notice_ = nullptr;
    CardRow* cardRow_ = nullptr;
    DrawBar* drawBar_ = nullptr;
    FeedbackPanel* feedback_ = nullptr;
    HoldsPanel* holds_ = nullptr;
    StatisticsPanel* statistics_ = nullptr;
    ChartView* chartView_ = nullptr;  // made when first shown
    // The games chosen in the statistics panel, the chart and the bankroll views, if not the one
    // dealt.
    std::optional<std::string> statisticsChoice_;
    std::optional<std::string> chartChoice_;
    std::optional<std::string> bankrollChoice_;
    ReviewDock* review_ = nullptr;
    QLabel* modeName_ = nullptr;  // in the status bar

    QAction* drawAction_ = nullptr;
    std::array<QAction*, 5> holdActions_{};
    QAction* hintAction_ = nullptr;
    QAction* previousAction_ = nullptr;
    QAction* exportAction_ = nullptr;
    QAction* resetAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QActionGroup* modeGroup_ = nullptr;
    QActionGroup* tierGroup_ = nullptr;
    QAction* showChartAction_ = nullptr;
    QAction* reviewAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* progressAction_ = nullptr;
    QDockWidget* progressDock_ = nullptr;  // made when first shown
    ProgressView* progressView_ = nullptr;
    std::optional<std::string> progressChoice_;  // the game chosen in the progress, if not the one dealt
    std::optional<Progress> progress_;  // read from the history when first shown, then kept up
    QAction* bankrollAction_ = nullptr;
    QDockWidget* bankrollDock_ = nullptr;  // made when first shown
    BankrollView* bankrollView_ = nullptr;
    // The player's hands of the game the bankroll view shows: read from the history when it is
    // first shown, then kept up.
    std::optional<std::vector<HandRecord>> bankrollHands_;
};

}  // namespace trainer
