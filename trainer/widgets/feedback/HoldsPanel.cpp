#include "HoldsPanel.h"

#include "BarDelegate.h"
#include "Wording.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace trainer {

namespace {

const QColor MineColour(0xff, 0xe0, 0x70);
const QColor BestColour(0xbf, 0xe8, 0xc4);

QString Swatch(const QColor& colour, const QString& caption)
{
    return QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span>&nbsp;%2")
        .arg(colour.name(), caption.toHtmlEscaped());
}

}  // namespace

HoldsPanel::HoldsPanel(QWidget* parent) : QGroupBox(tr("Holds of this deal, best first"), parent)
{
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(32, 3, this);
    table_->setAccessibleName(tr("Holds of this deal"));
    table_->setHorizontalHeaderLabels({tr("Place"), tr("Keep"), tr("Expected payout")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setItemDelegateForColumn(2, new BarDelegate(table_));
    // Fixed widths from the widest texts: sizing to contents would measure all 96 items on
    // every draw, which alone costs more than a frame.
    const QFontMetrics metrics = table_->fontMetrics();
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->resizeSection(
        0, std::max(metrics.horizontalAdvance(QStringLiteral("00")), metrics.horizontalAdvance(tr("Place"))) + 16);
    header->resizeSection(
        1, std::max({metrics.horizontalAdvance(QStringLiteral("10H 10H 10H 10H 10H")),
                     metrics.horizontalAdvance(Wording::HoldText({}, 0)), metrics.horizontalAdvance(tr("Keep"))}) +
               16);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setMinimumWidth(380);
    layout->addWidget(table_);
    auto* legend = new QLabel(Swatch(MineColour, tr("Your hold")) + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") +
                                  Swatch(BestColour, tr("Best hold")),
                              this);
    legend->setTextFormat(Qt::RichText);
    layout->addWidget(legend);
}

void HoldsPanel::Clear()
{
    for (int row = 0; row < table_->rowCount(); ++row)
        for (int column = 0; column < table_->columnCount(); ++column)
            if (QTableWidgetItem* item = table_->item(row, column)) {
                item->setText(QString());
                item->setData(BarDelegate::ValueRole, 0.0);
                item->setBackground(QBrush());
                item->setData(Qt::ForegroundRole, QVariant());
                item->setData(Qt::FontRole, QVariant());
            }
    table_->setEnabled(false);
    // An empty list shows its top, not the rows the last hand was scrolled to.
    table_->scrollToTop();
}

void HoldsPanel::ShowRanking(const std::array<odds::HoldResult, 32>& ranking, const odds::FiveCards& dealt,
                             unsigned mine)
{
    // The items are made at the first draw (a start-up shows none) and rewritten on each draw
    // after it: making 96 anew costs a frame.
    if (!table_->item(0, 0))
        for (int row = 0; row < 32; ++row)
            for (int column = 0; column < 3; ++column)
                table_->setItem(row, column, new QTableWidgetItem);
    const double max = ranking[0].Ev();
    int place = 1;
    for (int row = 0; row < 32; ++row) {
        const odds::HoldResult& result = ranking[static_cast<std::size_t>(row)];
        if (row > 0 && odds::CompareValue(result, ranking[static_cast<std::size_t>(row - 1)]) != 0)
            place = row + 1;
        QTableWidgetItem* placeItem = table_->item(row, 0);
        QTableWidgetItem* valueItem = table_->item(row, 2);
        placeItem->setText(QString::number(place));
        table_->item(row, 1)->setText(Wording::HoldText(dealt, result.hold));
        valueItem->setText(Wording::Number(result.Ev()));
        valueItem->setData(BarDelegate::ValueRole, result.Ev());
        valueItem->setData(BarDelegate::MaxRole, max);
        // The player's row bold on yellow, the best rows on green: both seen at a glance.
        const bool isMine = result.hold == mine;
        const bool isBest = place == 1;
        if (isMine || isBest) {
            QFont font = table_->font();
            font.setBold(isMine);
            for (int column = 0; column < 3; ++column) {
                QTableWidgetItem* item = table_->item(row, column);
                item->setBackground(isMine ? MineColour : BestColour);
                item->setForeground(Qt::black);
                item->setFont(font);
            }
        }
    }
    table_->setEnabled(true);
    // The best first, as the title says; the verdict gives the player's place.
    table_->scrollToTop();
}

}  // namespace trainer
