#pragma once
// The trainer's window: a thin layer over Session. It shows the deal, takes the holds (clicks, keys
// 1 to 5), draws (Enter, Space, the Draw button) and shows the feedback, the ranking of the holds
// and the statistics; the chart view shows and exports the chosen tier's chart.

#include "Session.h"
#include "HistoryStore.h"
#include "TierCharts.h"

#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include <array>
#include <memory>
#include <vector>

class CardView;
class HoldPicture;
class QAction;
class QActionGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // historyPath: the hand history's database (tests point it at a temporary folder).
    MainWindow(std::uint32_t seed, const QString& historyPath, QWidget* parent = nullptr);
    ~MainWindow() override;

    trainer::Session& GetSession() noexcept { return *session_; }
    // What the history store had to say (at start-up: a file it could not open or moved aside),
    // said once; empty when it said nothing.
    const QString& StartupNotice() const noexcept { return startupNotice_; }
    void ShowStartupNotice();

    // The hand's final name as the game writes it ("フルハウス"), in English in the source.
    static QString HandName(HandCode code);
    // "Beginner", "Intermediate", "Expert" as the chart's title.
    static QString TierTitle(odds::Tier tier);
    static QString NoticeText(const trainer::StoreNotice& notice);
    // How the chart line was followed: "you followed it", "another hold worth the same", ...
    static QString ChartVerdict(const trainer::Outcome& outcome);

signals:
    // After the feedback of a draw has been laid out (the benchmark waits for its paint).
    void FeedbackShown();

public slots:
    void Toggle(int position);
    void DrawOrDeal();
    void SetMode(trainer::Mode mode);
    void SetTier(odds::Tier tier);
    void ShowChart();
    void ResetStatistics();
    // Records the hands drawn since the last call in the history now (a draw schedules this a
    // moment later) and shows the all-time statistics from it.
    void SaveStatistics();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildCentral();
    void ShowDeal();
    void ShowHolds();
    void ShowFeedback();
    void ShowLessonHelp();
    void ShowStatistics();
    void ClearFeedback();
    QString RuleLine(const odds::ChartDecision& decision) const;
    const trainer::TierChart& TierChartOf(odds::Tier tier) const;
    void TakeStoreNotices();
    QList<QPixmap> Faces(const odds::FiveCards& hand) const;
    QString HoldText(const odds::FiveCards& hand, unsigned hold) const;

    std::vector<trainer::TierChart> charts_;
    odds::Tier tier_ = odds::Tier::Beginner;
    std::unique_ptr<trainer::Session> session_;
    trainer::HistoryStore store_;
    std::vector<trainer::HandRecord> unsaved_;
    QString startupNotice_;
    std::array<QPixmap, 52> faces_;

    std::array<CardView*, 5> cards_{};
    QPushButton* drawButton_ = nullptr;
    QLabel* prompt_ = nullptr;
    QGroupBox* feedback_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* yourValue_ = nullptr;
    QLabel* bestValue_ = nullptr;
    QLabel* difference_ = nullptr;
    HoldPicture* yourPicture_ = nullptr;
    HoldPicture* bestPicture_ = nullptr;
    QLabel* chartLine_ = nullptr;
    QLabel* finalHand_ = nullptr;
    QTableWidget* holds_ = nullptr;
    static constexpr int StatisticsRows = 8;
    std::array<QLabel*, 2 * StatisticsRows> statisticValues_{};  // session column, then all time
    QTimer saveTimer_;
    QAction* drawAction_ = nullptr;
    QActionGroup* modeGroup_ = nullptr;
    QActionGroup* tierGroup_ = nullptr;
};
