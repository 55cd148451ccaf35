#pragma once
// Why one hold is worth more than another: the chance of each paying final hand after the draw and
// the expected payout, for the player's hold and the best hold side by side, as the engine counts
// them and the odds command's hand report prints them (per cent, two places). Only the hands that
// either hold can make have a row; when the player's hold is the best there is one column. In
// another game than this table the rows are that game's paying hands.

#include "Game.h"
#include "HandOdds.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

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
    // The game whose paying hands are the rows (the holds shown next are of it); null: this table.
    void SetGame(std::shared_ptr<const odds::Game> game);
    // A chance as the table writes it ("2.13 %", in the locale's form).
    static QString Chance(double chance);

private:
    struct Row {
        QLabel* caption = nullptr;
        std::array<QLabel*, 2> values{};  // your hold, best hold
    };
    void Build();
    // The paying hands, best first, then the expected payout.
    void BuildRows();
    int HandRows() const noexcept;
    // The draws of the hold that end in the row's hand.
    std::int64_t PayingDraws(const odds::HoldResult& result, int row) const noexcept;
    void SetRowVisible(const Row& row, bool visible, bool twoColumns);

    QGridLayout* grid_ = nullptr;
    std::shared_ptr<const odds::Game> game_;

    std::array<QLabel*, 2> heads_{};
    std::vector<Row> rows_;
};

}  // namespace trainer
