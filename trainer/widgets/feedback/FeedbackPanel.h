#pragma once
// The verdict on a draw: right or the hold's place, the player's and the best hold in pictures and
// expected payouts, beside them the chances of each final hand (why the best is best), what was
// given up, the deciding chart line and the final hand. It shows the previous draw on request.

#include "Session.h"

#include <QGroupBox>

class QAction;
class QGridLayout;
class QLabel;

namespace trainer {

class CardFaces;
class HoldPicture;
class WhyTable;

class FeedbackPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit FeedbackPanel(CardFaces& faces, QWidget* parent = nullptr);
    void Clear();
    // tier: the chart's tier, for its title.
    void ShowOutcome(const Outcome& outcome, const odds::Chart& chart, odds::Tier tier);
    // How the chart line was followed: "you followed it", "another hold worth the same", ...
    static QString ChartVerdict(const Outcome& outcome);
    // A button for the action that shows the previous hand, at the top right.
    void AddPreviousHandButton(QAction* action);
    // The title says whether the feedback is the previous hand's.
    void SetShowingPrevious(bool previous);
    // The game of the outcomes shown next (its hands' names, its why table); null: this table.
    void SetGame(GamePointer game);
    // The final hand's name: the table's hand, or the game's line.
    static QString FinalHandName(const Outcome& outcome, const odds::Game* game);

private:
    // A hold's caption in `row`, its picture in the next, both in the first two columns.
    void AddPicture(QGridLayout* grid, int row, const QString& caption, QWidget* picture);
    // A caption and a wrapping label across the rest of the row; returns the label.
    QLabel* AddRow(QGridLayout* grid, int row, const QString& caption);

    CardFaces& faces_;
    QLabel* verdict_ = nullptr;
    QLabel* difference_ = nullptr;
    HoldPicture* yourPicture_ = nullptr;
    HoldPicture* bestPicture_ = nullptr;
    QLabel* chartLine_ = nullptr;
    QLabel* finalHand_ = nullptr;
    WhyTable* why_ = nullptr;
    QGridLayout* grid_ = nullptr;
    GamePointer game_;
};

}  // namespace trainer
