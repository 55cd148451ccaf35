/*
 * Measures and paints a caption with the same font and TextFlags, so that the box AutoSize works
 * out matches the text drawn. A change of caption, font or wrapping measures first and then asks
 * for a repaint.
 */
#include "TLabel.h"

#include <QFontMetricsF>
#include <QtMath>
#include <QPainter>

TLabel::TLabel(QWidget* parent) : TControl(parent)
{
    SetParentColor(true);
}

void TLabel::SetCaption(const QString& caption)
{
    caption_ = caption;
    AdjustBounds();
    update();
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    update();
}

void TLabel::SetWordWrap(bool wordWrap)
{
    wordWrap_ = wordWrap;
    AdjustBounds();
    update();
}

void TLabel::FontChanged()
{
    AdjustBounds();
    update();
}

int TLabel::TextFlags() const
{
    int flags = Qt::AlignTop | (wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine);
    switch (alignment_) {
    case taCenter:
        return flags | Qt::AlignHCenter;
    case taRightJustify:
        return flags | Qt::AlignRight;
    default:
        return flags | Qt::AlignLeft;
    }
}

void TLabel::AdjustBounds()
{
    if (!autoSize_)
        return;
    // Fractional metrics, rounded once: a 12-pixel face is one 12-pixel line, not 13.
    const QFontMetricsF metrics(Font().ToQFont());
    const int lineHeight = qRound(metrics.height());
    QSize size;
    if (wordWrap_) {
        // The width is kept at 1 or more so that the rectangle is never empty; 100000 is just
        // ample height for the lines to run down.
        const QRectF bound = metrics.boundingRect(QRectF(0, 0, std::max(1, width()), 100000), TextFlags(), caption_);
        // An empty caption still gets one line's height.
        size = QSize(width(), std::max(lineHeight, qCeil(bound.height())));
    } else {
        size = QSize(qCeil(metrics.horizontalAdvance(caption_)), lineHeight);
    }
    // x() + width() is the old right edge: at x 100 and width 50, a new width of 30 moves the left
    // to 120. A centred label keeps its left.
    const int left = alignment_ == taRightJustify ? x() + width() - size.width() : x();
    setGeometry(left, y(), size.width(), size.height());
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(Color()));
    const TFont font = Font();
    painter.setFont(font.ToQFont());
    painter.setPen(ToQColor(font.Color));
    painter.drawText(rect(), TextFlags(), caption_);
}
