#include "CardView.h"

#include <QPainter>

namespace trainer {

namespace {

constexpr int FaceWidth = 110;
constexpr int FaceHeight = 171;
constexpr int CaptionHeight = 26;
constexpr int Frame = 4;

}  // namespace

CardView::CardView(int position, QWidget* parent) : QAbstractButton(parent), position_(position)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    UpdateAccessibleName();
}

void CardView::SetFace(const QPixmap& face, const QString& name)
{
    face_ = face;
    name_ = name;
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
    setAccessibleName(tr("Card %1: %2").arg(position_).arg(name_));
    setAccessibleDescription(held_ ? tr("held") : tr("not held"));
}

QSize CardView::sizeHint() const
{
    return {FaceWidth + 2 * Frame, FaceHeight + 2 * Frame + CaptionHeight};
}

void CardView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect faceRect(Frame, Frame, FaceWidth, FaceHeight);
    if (hinted_)
        painter.fillRect(QRect(0, 0, FaceWidth + 2 * Frame, FaceHeight + 2 * Frame), QColor(0x2e, 0x9e, 0x44));
    painter.drawPixmap(faceRect, face_);
    const QRect caption(Frame, FaceHeight + 2 * Frame + 2, FaceWidth, CaptionHeight - 4);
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

}  // namespace trainer
