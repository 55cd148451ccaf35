#pragma once
// The statistics of the session and of all time side by side: hands, hinted hands, mistakes and
// expected payout given up (of the unhinted hands), points staked and paid, the return realised
// and the best play's.

#include "Statistics.h"
#include "Wording.h"

#include <QGroupBox>

#include <array>

class QComboBox;
class QLabel;

namespace trainer {

class StatisticsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit StatisticsPanel(QWidget* parent = nullptr);
    // optimalReturn: the game's return under the best play, per point staked; NaN where it is not
    // known (a game of the history whose definition file is gone).
    void ShowStatistics(const Statistics& session, const Statistics& allTime, double optimalReturn);
    // The games the figures can be of, and the one they are of: they count its hands alone.
    void ShowGames(const GameChoices& games, const std::string& shown);

signals:
    // The player chose to see that game's figures (by name, as the history keeps it).
    void GameChosen(const std::string& game);

private:
    static constexpr int Rows = 9;
    QComboBox* game_ = nullptr;
    GameChoices games_;
    std::array<QLabel*, 2 * Rows> values_{};  // the session column, then all time
};

}  // namespace trainer
