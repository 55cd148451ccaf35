#pragma once
// The trainer's window: a thin layer over Session that connects the parts. The card row takes the
// holds (clicks, keys 1 to 5), the draw bar draws (Enter, Space, the Draw button), the feedback
// panel, the holds panel and the statistics panel show the result; the chart view shows and
// exports the chosen tier's chart.

#include "CardFaces.h"
#include "Session.h"
#include "StatisticsStore.h"
#include "TierCharts.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;

namespace trainer {

class CardRow;
class DrawBar;
class FeedbackPanel;
class HoldsPanel;
class NoticeBar;
class StatisticsPanel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // statisticsPath: where the all-time statistics live (tests point it at a temporary folder).
    MainWindow(std::uint32_t seed, const QString& statisticsPath, QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& GetSession() noexcept { return *session_; }
    // Said once at start-up when the statistics file could not be read; empty otherwise.
    const QString& StartupNotice() const noexcept { return startupNotice_; }
    void ShowStartupNotice();
    // A notice across the top of the window, shown whole until closed.
    void ShowNotice(const QString& text);

signals:
    // After the feedback of a draw has been laid out (the benchmark waits for its paint).
    void FeedbackShown();

public slots:
    void Toggle(int position);
    void DrawOrDeal();
    void SetMode(trainer::Mode mode);
    void SetTier(int tier);
    void ShowChart();
    void ResetStatistics();
    // Writes the all-time statistics now (a draw schedules this a moment later).
    void SaveStatistics();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ReadSettings();
    void LoadStatistics();
    void CreateActions();
    void CreateMenus();
    void CreateCentral();
    void About();
    void ShowDeal();
    void ShowLessonHelp();
    void ShowStatistics();
    void ShowPanelsForMode();

    std::vector<TierChart> charts_;
    int tier_ = 0;
    Mode startMode_ = Mode::Practice;
    std::unique_ptr<Session> session_;
    StatisticsStore store_;
    QString startupNotice_;
    CardFaces faces_;
    QTimer saveTimer_;

    NoticeBar* notice_ = nullptr;
    CardRow* cardRow_ = nullptr;
    DrawBar* drawBar_ = nullptr;
    FeedbackPanel* feedback_ = nullptr;
    HoldsPanel* holds_ = nullptr;
    StatisticsPanel* statistics_ = nullptr;

    QAction* drawAction_ = nullptr;
    std::array<QAction*, 5> holdActions_{};
    QAction* resetAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QActionGroup* modeGroup_ = nullptr;
    QActionGroup* tierGroup_ = nullptr;
    QAction* showChartAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
};

}  // namespace trainer
