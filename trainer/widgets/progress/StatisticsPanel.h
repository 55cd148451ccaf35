#pragma once
// The statistics of the session and of all time side by side: hands, hinted hands, mistakes and
// expected payout given up (of the unhinted hands), points staked and paid, the return realised
// and the best play's.

#include "Statistics.h"

#include <QGroupBox>

#include <array>

class QLabel;

namespace trainer {

class StatisticsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit StatisticsPanel(QWidget* parent = nullptr);
    // optimalReturn: the table's return under the best play, per point staked.
    void ShowStatistics(const Statistics& session, const Statistics& allTime, double optimalReturn);
    // The game the figures are of: they count its hands alone.
    void ShowGame(const QString& title);

private:
    static constexpr int Rows = 9;
    QLabel* game_ = nullptr;
    std::array<QLabel*, 2 * Rows> values_{};  // the session column, then all time
};

}  // namespace trainer
