#pragma once
// One card of the hand: the game's face, a caption under it (HOLD when kept) and, in a lesson's
// last help, a frame around a card to keep. A button, so it is clicked and named like one; it
// takes no keyboard focus, so Space and Enter always reach the window's draw action.

#include <QAbstractButton>
#include <QPixmap>

namespace trainer {

class CardView : public QAbstractButton {
    Q_OBJECT
public:
    explicit CardView(int position, QWidget* parent = nullptr);
    void SetFace(const QPixmap& face, const QString& name);
    void SetHeld(bool held);
    void SetHinted(bool hinted);
    bool IsHeld() const noexcept { return held_; }
    bool IsHinted() const noexcept { return hinted_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateAccessibleName();

    int position_;
    QPixmap face_;
    QString name_;
    bool held_ = false;
    bool hinted_ = false;
};

}  // namespace trainer
