#pragma once
// Why one hold is worth more than another: the chance of each paying final hand after the draw and
// the expected payout, for the player's hold and the best hold side by side, as the engine counts
// them and the odds command's hand report prints them (per cent, two places). Only the hands that
// either hold can make have a row; when the player's hold is the best there is one column.

#include "HandOdds.h"

#include <QWidget>

#include <array>

class QGridLayout;
class QLabel;

namespace trainer {

class WhyTable : public QWidget {
    Q_OBJECT
public:
    explicit WhyTable(QWidget* parent = nullptr);
    void Clear();
    // best: null when the player's hold is the best one.
    void ShowHolds(const odds::HoldResult& yours, const odds::HoldResult* best);
    // A chance as the table writes it ("2.13 %", in the locale's form).
    static QString Chance(double chance);

private:
    // The paying hands, royal flush first, then the expected payout.
    static constexpr int HandRows = odds::CodeCount - 1;
    static constexpr int Rows = HandRows + 1;
    struct Row {
        QLabel* caption = nullptr;
        std::array<QLabel*, 2> values{};  // your hold, best hold
    };
    void Build();
    void SetRowVisible(const Row& row, bool visible, bool twoColumns);

    QGridLayout* grid_ = nullptr;

    std::array<QLabel*, 2> heads_{};
    std::array<Row, Rows> rows_{};
};

}  // namespace trainer
