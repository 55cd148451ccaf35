#pragma once
// The 32 holds of the deal, best first, with their places and expected payouts as bars; the
// player's hold is marked.

#include "HandOdds.h"

#include <QGroupBox>

#include <array>

class QTableWidget;

namespace trainer {

class HoldsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit HoldsPanel(QWidget* parent = nullptr);
    void Clear();
    // ranking: best first, as the session gives it; mine: the player's hold.
    void ShowRanking(const std::array<odds::HoldResult, 32>& ranking, const odds::FiveCards& dealt, unsigned mine);

private:
    QTableWidget* table_ = nullptr;
};

}  // namespace trainer
