/*
 * Paints a box from the outside in: background, outer bevel, inner bevel, caption. The steps share
 * one rectangle that DrawBevel shrinks, so their order decides what lies inside what.
 */
#include "TPanel.h"

#include <QPainter>

namespace {

// Draws one bevel of the given width just inside the rectangle and shrinks it by that width.
void DrawBevel(QPainter& painter, QRect& r, TBevelCut cut, int width)
{
    if (cut == bvNone)
        return;
    const QColor light = ToQColor(clBtnHighlight);
    const QColor dark = ToQColor(clBtnShadow);
    const QColor topLeft = cut == bvRaised ? light : dark;
    const QColor bottomRight = cut == bvRaised ? dark : light;
    // Each pass draws a ring one pixel thick; the loop ends early once the rectangle is used up.
    // Two bevels of width 1 on a 281 by 161 panel leave 277 by 157 for the caption.
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        // Drawn after the top and left, so these two take the shared corners at bottom left and
        // top right.
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
        r.adjust(1, 1, -1, -1);
    }
}

}  // namespace

TPanel::TPanel(QWidget* parent) : TControl(parent)
{
}

void TPanel::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void TPanel::SetBevelOuter(TBevelCut bevel)
{
    bevelOuter_ = bevel;
    update();
}

void TPanel::SetBevelInner(TBevelCut bevel)
{
    bevelInner_ = bevel;
    update();
}

void TPanel::SetBevelWidth(int width)
{
    // A negative width counts as 0, which draws no bevel.
    bevelWidth_ = std::max(0, width);
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect r = rect();
    painter.fillRect(r, ToQColor(Color()));
    DrawBevel(painter, r, bevelOuter_, bevelWidth_);
    DrawBevel(painter, r, bevelInner_, bevelWidth_);
    if (caption_.isEmpty())
        return;
    const TFont font = Font();
    painter.setFont(font.ToQFont());
    painter.setPen(ToQColor(font.Color));
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}
