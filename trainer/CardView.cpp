#include "CardView.h"

#include <QPainter>

namespace {

constexpr int FaceWidth = 110;
constexpr int FaceHeight = 171;
constexpr int CaptionHeight = 26;
constexpr int Frame = 4;
constexpr int SmallWidth = 44;
constexpr int SmallHeight = 68;
constexpr int SmallGap = 4;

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

HoldPicture::HoldPicture(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void HoldPicture::SetHand(const QList<QPixmap>& faces, unsigned hold, const QString& description)
{
    // Scaled once here, not on every paint.
    faces_.clear();
    for (const QPixmap& face : faces)
        faces_.append(face.scaled(QSize(SmallWidth, SmallHeight) * devicePixelRatioF(), Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation));
    for (QPixmap& face : faces_)
        face.setDevicePixelRatio(devicePixelRatioF());
    hold_ = hold;
    setAccessibleName(description);
    update();
}

QSize HoldPicture::sizeHint() const
{
    return {5 * SmallWidth + 4 * SmallGap, SmallHeight};
}

void HoldPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int k = 0; k < faces_.size(); ++k) {
        const QRect rect(k * (SmallWidth + SmallGap), 0, SmallWidth, SmallHeight);
        painter.drawPixmap(rect, faces_[k]);
        if (!(hold_ >> k & 1u))
            painter.fillRect(rect, QColor(255, 255, 255, 170));  // discarded: faded
        else
            painter.fillRect(QRect(rect.left(), rect.bottom() - 3, rect.width(), 4), QColor(0x2e, 0x9e, 0x44));
    }
}
