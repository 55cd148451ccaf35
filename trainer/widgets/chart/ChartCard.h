#pragma once
// The chart as a card a player prints: an A4 portrait PDF painted with QPainter, because a text
// document can neither keep a row whole on one page nor repeat the header row on the next. A chart
// of up to 30 lines fits one page: the type is made smaller until the card does. Under the title
// it says which pay table it is for and the day it was printed: a card outlives the screen.

#include "ChartTable.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QRectF>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;

namespace trainer {

class ChartCard {
    Q_DECLARE_TR_FUNCTIONS(trainer::ChartCard)
public:
    // Where everything goes, in the device's units.
    struct Layout {
        QFont font;                          // the table's type; the title is larger
        QList<qreal> widths;                 // per column
        QList<QStringList> headingLines;     // per column, broken only between words
        QList<QList<QStringList>> rowLines;  // per row, per column
        QList<qreal> rowHeights;
        qreal headerHeight = 0;
        QStringList noteLines;  // under the title: the notes, the pay table and the day printed
        qreal titleHeight = 0;  // the title and the notes, on the first page only
        QList<int> pageStarts;  // the first row of each page
    };

    explicit ChartCard(ChartTable table);

    // The layout on the device's page (its size, margins and resolution).
    Layout Lay(const QPagedPaintDevice& device) const;
    // Paints the card on the device's pages; the number of pages.
    int Paint(QPagedPaintDevice& device) const;
    // Writes the card as an A4 PDF through QSaveFile; false with what went wrong in error.
    bool WritePdf(const QString& path, QString* error) const;

private:
    Layout LayAt(const QPagedPaintDevice& device, qreal pointSize) const;
    // The table's notes, then what the game pays and when the card was printed.
    QStringList Notes() const;
    void PaintHeader(QPainter& painter, const Layout& layout, qreal top) const;

    ChartTable table_;
};

}  // namespace trainer
