#include "RuleDelegate.h"

#include "TextWrap.h"

#include <QApplication>
#include <QStyle>

namespace trainer {

QStyleOptionViewItem RuleDelegate::Broken(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem broken = option;
    initStyleOption(&broken, index);
    const QStyle* style = broken.widget ? broken.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &broken, broken.widget) + 1;
    // No width yet (the column's own size hint): the rule on one line.
    // Lines joined by the line separator, which the style breaks at both when it paints and when
    // it measures (a newline it breaks at only when it paints).
    if (broken.rect.width() > 2 * margin)
        broken.text = WrapText(broken.text, QFontMetricsF(broken.font), broken.rect.width() - 2 * margin)
                          .join(QChar::LineSeparator);
    broken.features &= ~QStyleOptionViewItem::WrapText;
    return broken;
}

void RuleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStyleOptionViewItem broken = Broken(option, index);
    const QStyle* style = broken.widget ? broken.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &broken, painter, broken.widget);
}

QSize RuleDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStyleOptionViewItem broken = Broken(option, index);
    const QStyle* style = broken.widget ? broken.widget->style() : QApplication::style();
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &broken, QSize(), broken.widget);
}

}  // namespace trainer
