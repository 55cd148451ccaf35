/*
 * Keeps one opaque picture and paints it. A new picture or a switch of AutoSize goes through
 * AdjustBounds, while Stretch matters only when painting.
 */
#include "TImage.h"

#include "Picture.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : TControl(parent)
{
}

void TImage::SetPicture(const QImage& picture)
{
    // Pictures are opaque: whatever alpha a file carries is not shown.
    picture_ = picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_RGB32) : picture;
    AdjustBounds();
    // Needed besides AdjustBounds: a picture of the same size as the last changes no geometry, so
    // that call alone would bring no repaint.
    update();
}

void TImage::LoadFromFile(const std::string& fileName)
{
    SetPicture(LoadPictureFile(fileName));
}

void TImage::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    AdjustBounds();
}

void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void TImage::AdjustBounds()
{
    // Switching AutoSize off, or putting in an empty picture, leaves the present size.
    if (autoSize_ && picture_.width() > 0 && picture_.height() > 0)
        SetBounds(x(), y(), picture_.width(), picture_.height());
}

void TImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    if (stretch_) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
    } else {
        painter.drawImage(QPoint(0, 0), picture_);
    }
}
