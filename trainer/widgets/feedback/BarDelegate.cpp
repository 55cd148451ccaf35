#include "BarDelegate.h"

#include <QPainter>

#include <algorithm>

namespace trainer {

void BarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, option.widget);
    const double value = index.data(ValueRole).toDouble();
    const double max = index.data(MaxRole).toDouble();
    const QRect area = option.rect.adjusted(4, 4, -4, -4);
    const int textWidth = option.fontMetrics.horizontalAdvance(QStringLiteral("000.0000")) + 8;
    const QRect barArea = area.adjusted(0, 0, -textWidth, 0);
    if (max > 0 && value > 0) {
        QRect bar = barArea;
        bar.setWidth(std::max(1, static_cast<int>(barArea.width() * value / max)));
        painter->fillRect(bar, QColor(0x3b, 0x7d, 0xd8));
    }
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, text);
}

}  // namespace trainer
