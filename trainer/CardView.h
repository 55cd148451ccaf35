#pragma once
// One card of the hand: the game's face, a caption under it (HOLD when kept) and, in a lesson's
// last help, a frame around a card to keep. A button, so it is clicked and named like one; it
// takes no keyboard focus, so Space and Enter always reach the window's draw action.

#include <QAbstractButton>
#include <QPixmap>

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

// A small picture of a hand's five cards with some of them dimmed: which cards a hold keeps.
class HoldPicture : public QWidget {
    Q_OBJECT
public:
    explicit HoldPicture(QWidget* parent = nullptr);
    void SetHand(const QList<QPixmap>& faces, unsigned hold, const QString& description);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPixmap> faces_;
    unsigned hold_ = 0;
};
