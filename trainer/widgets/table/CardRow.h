#pragma once
// The five cards of the hand side by side: the deal, then the final hand, with the held marks and
// a lesson's frames around the cards to keep. The cards grow with the row, as wide as it allows and
// as tall as its height allows. A click on a card asks for it to be held or released.

#include "Cards.h"

#include <QWidget>

#include <array>

namespace trainer {

class CardFaces;
class CardView;

class CardRow : public QWidget {
    Q_OBJECT
public:
    explicit CardRow(CardFaces& faces, QWidget* parent = nullptr);
    void ShowHand(const odds::FiveCards& hand);
    // Bit n - 1: position n.
    void SetHeld(unsigned held);
    void SetHinted(unsigned hinted);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    // Position 1 to 5.
    void CardClicked(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static constexpr int Spacing = 4;
    std::array<CardView*, 5> cards_{};
};

}  // namespace trainer
