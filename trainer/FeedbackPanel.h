#pragma once
// The verdict on a draw: right or the hold's place, the player's and the best hold in pictures and
// expected payouts, what was given up, the deciding chart line and the final hand.

#include "Session.h"

#include <QGroupBox>

class QGridLayout;
class QLabel;

namespace trainer {

class CardFaces;
class HoldPicture;

class FeedbackPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit FeedbackPanel(CardFaces& faces, QWidget* parent = nullptr);
    void Clear();
    // tier: the chart's tier, for its title.
    void ShowOutcome(const Outcome& outcome, const odds::Chart& chart, odds::Tier tier);
    // How the chart line was followed: "you followed it", "another hold worth the same", ...
    static QString ChartVerdict(const Outcome& outcome);

private:
    QLabel* AddRow(QGridLayout* grid, int row, const QString& caption, QWidget* picture);

    CardFaces& faces_;
    QLabel* verdict_ = nullptr;
    QLabel* yourValue_ = nullptr;
    QLabel* bestValue_ = nullptr;
    QLabel* difference_ = nullptr;
    HoldPicture* yourPicture_ = nullptr;
    HoldPicture* bestPicture_ = nullptr;
    QLabel* chartLine_ = nullptr;
    QLabel* finalHand_ = nullptr;
};

}  // namespace trainer
