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
    faces_ = faces;
    hold_ = hold;
    setAccessibleName(description);
    update();
}

QSize HoldPicture::FaceSize()
{
    return {SmallWidth, SmallHeight};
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
        const bool kept = hold_ >> k & 1u;
        painter.setOpacity(kept ? 1.0 : 0.35);  // discarded: faded into the background
        painter.drawPixmap(rect.topLeft(), faces_[k]);
        painter.setOpacity(1.0);
        if (kept)
            painter.fillRect(QRect(rect.left(), rect.bottom() - 3, rect.width(), 4), QColor(0x2e, 0x9e, 0x44));
    }
}

}  // namespace trainer
