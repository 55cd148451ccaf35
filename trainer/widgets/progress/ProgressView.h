#pragma once
// The Progress view: payout given up per hand and the mistake rate over time, per session or per
// 100 hands, as a line chart (Qt Charts), and each chart line's misses with their recent trend.

#include "Progress.h"
#include "TierCharts.h"
#include "Wording.h"

#include <QWidget>

class QChart;
class QComboBox;
class QLabel;
class QLineSeries;
class QTableWidget;
class QValueAxis;

namespace trainer {

class ProgressView : public QWidget {
    Q_OBJECT
public:
    explicit ProgressView(QWidget* parent = nullptr);

    // Shows the progress; the tier's chart orders its lines first, in chart order.
    void ShowProgress(const Progress& progress, const TierChart& chart);
    // The games the progress can be of, and the one it is of: its hands alone.
    void ShowGames(const GameChoices& games, const std::string& shown);
    bool PerSession() const;
    // The series of payout given up per hand, one point per session or 100 hands.
    const QLineSeries* GivenUpSeries() const noexcept { return givenUp_; }
    const QValueAxis* GivenUpAxis() const noexcept { return givenUpAxis_; }

signals:
    // The player chose to see that game's progress (by name, as the history keeps it).
    void GameChosen(const std::string& game);

private:
    void ShowSeries();
    void ShowLines(const TierChart& chart);

    QComboBox* stretch_ = nullptr;
    QChart* chart_ = nullptr;
    QLineSeries* givenUp_ = nullptr;
    QLineSeries* mistakes_ = nullptr;
    QValueAxis* xAxis_ = nullptr;
    QValueAxis* givenUpAxis_ = nullptr;
    QValueAxis* mistakeAxis_ = nullptr;
    QLabel* empty_ = nullptr;
    QComboBox* game_ = nullptr;
    QTableWidget* lines_ = nullptr;
    Progress progress_;
};

}  // namespace trainer
