#pragma once
// One card of the hand: its face, a caption under it (HOLD when kept) and, in a lesson's last
// help, a frame around a card to keep. A button, so it is clicked and named like one; it takes no
// keyboard focus, so Space and Enter always reach the window's draw action. The face fills the
// width the card row gives it and is drawn for the screen's pixel ratio.

#include "Cards.h"

#include <QAbstractButton>
#include <QElapsedTimer>

namespace trainer {

class CardFaces;

class CardView : public QAbstractButton {
    Q_OBJECT
public:
    CardView(int position, CardFaces& faces, QWidget* parent = nullptr);
    void SetCard(odds::Card card);
    void SetHeld(bool held);
    void SetHinted(bool hinted);
    bool IsHeld() const noexcept { return held_; }
    bool IsHinted() const noexcept { return hinted_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The whole card's height (frame, face and caption) for its width.
    static int HeightForWidth(int width);
    // The widest card no wider than width whose face is a whole number of eighths of the table's
    // own face (110 pixels): the cards grow in steps, so resizing the window draws few sizes, and
    // at the table's own size a face is the card table's picture pixel for pixel.
    static int SteppedWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void UpdateAccessibleName();

    int position_;
    CardFaces& faces_;
    odds::Card card_ = -1;
    bool held_ = false;
    bool hinted_ = false;
    QElapsedTimer lastPress_;
};

}  // namespace trainer
