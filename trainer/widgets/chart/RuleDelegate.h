#pragma once
// The chart view's rule column: a rule breaks after a comma first, then between words, never
// inside one (a Japanese rule would otherwise break inside a katakana word), as on the card.

#include <QStyledItemDelegate>

namespace trainer {

class RuleDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The item's option with its text broken into lines for the cell's width.
    QStyleOptionViewItem Broken(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace trainer
