/*
 * Paints five cards side by side, with a green line under each held card and a pale veil over the
 * others. SetHand scales the faces and stores them with the hold mask, then requests a repaint;
 * paintEvent only draws what was stored.
 */
#include "HoldPicture.h"

#include <QPainter>

namespace trainer {

namespace {

constexpr int SmallWidth = 44;
constexpr int SmallHeight = 68;
constexpr int SmallGap = 4;

}  // namespace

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
    // The faces were scaled to device pixels; at ratio 2 an 88 by 136 pixmap thus still counts as
    // 44 by 68.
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
        // Bit k stands for card k from the left: hold 5 (binary 101) keeps the first and third.
        if (!(hold_ >> k & 1u))
            painter.fillRect(rect, QColor(255, 255, 255, 170));  // discarded: faded
        else
            painter.fillRect(QRect(rect.left(), rect.bottom() - 3, rect.width(), 4), QColor(0x2e, 0x9e, 0x44));
    }
}

}  // namespace trainer
