#pragma once
// The expected-payout column of the holds: a bar as long as the value against the best, and the
// number.

#include <QStyledItemDelegate>

namespace trainer {

class BarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int ValueRole = Qt::UserRole;
    static constexpr int MaxRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace trainer
