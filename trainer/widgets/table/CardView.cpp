#include "CardView.h"

#include "CardArt.h"
#include "CardFaces.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace trainer {

namespace {

constexpr int CaptionHeight = 26;
constexpr int Frame = 4;
constexpr int SmallestStep = 5;  // eighths of the table's face: 69 pixels

int FaceHeight(int faceWidth)
{
    return (faceWidth * CardHeight + CardWidth / 2) / CardWidth;
}

}  // namespace

CardView::CardView(int position, CardFaces& faces, QWidget* parent)
    : QAbstractButton(parent), position_(position), faces_(faces)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    UpdateAccessibleName();
}

void CardView::SetCard(odds::Card card)
{
    card_ = card;
    UpdateAccessibleName();
    update();
}

void CardView::SetHeld(bool held)
{
    held_ = held;
    UpdateAccessibleName();
    update();
}

void CardView::SetHinted(bool hinted)
{
    hinted_ = hinted;
    update();
}

void CardView::UpdateAccessibleName()
{
    const QString name = card_ >= 0 ? QString::fromStdString(odds::CardName(card_)) : QString();
    setAccessibleName(tr("Card %1: %2").arg(position_).arg(name));
    setAccessibleDescription(held_ ? tr("held") : tr("not held"));
}

int CardView::HeightForWidth(int width)
{
    return FaceHeight(width - 2 * Frame) + 2 * Frame + CaptionHeight;
}

int CardView::SteppedWidth(int width)
{
    const int step = std::max(SmallestStep, (width - 2 * Frame) * 8 / CardWidth);
    return (step * CardWidth + 4) / 8 + 2 * Frame;
}

QSize CardView::sizeHint() const
{
    return {CardWidth + 2 * Frame, HeightForWidth(CardWidth + 2 * Frame)};
}

QSize CardView::minimumSizeHint() const
{
    const int width = SteppedWidth(0);
    return {width, HeightForWidth(width)};
}

void CardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int faceWidth = width() - 2 * Frame;
    const QRect faceRect(Frame, Frame, faceWidth, FaceHeight(faceWidth));
    if (hinted_)
        painter.fillRect(faceRect.adjusted(-Frame, -Frame, Frame, Frame), QColor(0x2e, 0x9e, 0x44));
    if (card_ >= 0)
        painter.drawPixmap(faceRect.topLeft(), faces_.Face(card_, faceRect.size(), devicePixelRatioF()));
    const QRect caption(Frame, faceRect.bottom() + Frame + 3, faceWidth, CaptionHeight - 4);
    if (held_) {
        painter.fillRect(caption, QColor(0xff, 0xd7, 0x00));
        painter.setPen(Qt::black);
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(caption, Qt::AlignCenter, tr("HOLD"));
    } else {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(caption, Qt::AlignCenter, QString::number(position_));
    }
}

void CardView::mousePressEvent(QMouseEvent* event)
{
    lastPress_.start();
    QAbstractButton::mousePressEvent(event);
}

// A double click is one click, as at the game's table. The window system sends press, release,
// double click, release: the first press and release made the click, so the double click (which
// QWidget would take as a second press) is dropped. A double click with no press just before it
// (as some input tools send it) is the click.
void CardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    const bool afterPress = lastPress_.isValid() && lastPress_.elapsed() <= QApplication::doubleClickInterval();
    lastPress_.invalidate();
    if (!afterPress)
        click();
}

}  // namespace trainer
