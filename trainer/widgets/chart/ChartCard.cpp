/*
 * Lays a chart table out on a device's pages, paints it, and writes it as a PDF. WritePdf runs
 * Paint on a PDF writer, Paint asks Lay for the layout, and Lay runs LayAt at falling type sizes
 * until one page is enough. Measuring and painting work out fonts, padding and line heights
 * separately, from the same figures: a change of one in LayAt needs the same change in Paint and
 * PaintHeader, or text no longer fits the cell laid for it.
 */
#include "ChartCard.h"

#include "SaveWhole.h"
#include "TextWrap.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace trainer {

namespace {

// The sizes tried, largest first, until the card fits one page; a longer chart than that takes
// more pages at the first size.
constexpr qreal PointSizes[] = {9, 8.5, 8, 7.5, 7, 6.5, 6};

qreal Millimetres(const QPaintDevice& device, qreal mm)
{
    // An inch is 25.4 mm: at 1200 dots an inch, 1.2 mm becomes 1.2 * 1200 / 25.4, about 57 units.
    return mm * device.logicalDpiY() / 25.4;
}

QRectF PageRect(const QPagedPaintDevice& device)
{
    // The part of the page inside the margins. Callers use its width and height alone, and place
    // everything from (0, 0).
    return device.pageLayout().paintRectPixels(device.logicalDpiX());
}

QFont CardFont(qreal pointSize)
{
    // The interface's face, then the Japanese gothic faces for what it lacks (as the game asks for them).
    QFont font = QGuiApplication::font();
    font.setFamilies(
        {font.family(), QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")});
    // Set as a fraction, since half points are among the sizes tried.
    font.setPointSizeF(pointSize);
    return font;
}

QFont Bold(QFont font, qreal scale = 1)
{
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

}  // namespace

ChartCard::ChartCard(ChartTable table) : table_(std::move(table))
{
}

QStringList ChartCard::Notes() const
{
    // A copy, so the table keeps its own notes and a second call does not add the pay table and
    // the day twice. An empty pay table or an invalid date adds no line.
    QStringList notes = table_.notes;
    if (!table_.pays.isEmpty())
        notes.append(table_.pays);
    if (table_.printed.isValid())
        notes.append(tr("Printed on %1").arg(QLocale().toString(table_.printed, QLocale::LongFormat)));
    return notes;
}

// Works in an order the steps depend on: the widths of the figure columns, the rule's width from
// what they leave, the wrapping to those widths, the heights from the wrapped lines, and last the
// page breaks from the heights.
ChartCard::Layout ChartCard::LayAt(const QPagedPaintDevice& device, qreal pointSize) const
{
    Layout layout;
    layout.font = CardFont(pointSize);
    // Measured for the device that will be painted on: metrics for the screen would give widths in
    // another resolution.
    const QFontMetricsF metrics(layout.font, &device);
    const QFontMetricsF boldMetrics(Bold(layout.font), &device);
    const QFontMetricsF titleMetrics(Bold(layout.font, 1.5), &device);
    const QRectF page = PageRect(device);
    const qreal padX = Millimetres(device, 1.2);
    const qreal padY = Millimetres(device, 0.5);
    const int columns = static_cast<int>(table_.headings.size());

    // Each figure column as wide as its widest figure or the widest word of its heading.
    qreal figures = 0;
    for (int c = 0; c < columns; ++c) {
        qreal width = 0;
        if (c != ChartTable::RuleColumn) {
            for (const QString& word : table_.headings[c].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                width = std::max(width, boldMetrics.horizontalAdvance(word));
            // Here value() gives an empty string where a row is shorter than the headings, so such
            // a row takes no width instead of reading past its end.
            for (const QStringList& row : table_.rows)
                width = std::max(width, metrics.horizontalAdvance(row.value(c)));
            // Padding on both sides, taken off again wherever text is wrapped or painted in the
            // column.
            width += 2 * padX;
            figures += width;
        }
        // The rule column goes in as 0 to keep the indices in step with the headings. Its width is
        // set after the loop, once the others are summed, so the headings must reach as far as
        // RuleColumn.
        layout.widths.append(width);
    }
    // The rule takes the rest of the line.
    layout.widths[ChartTable::RuleColumn] = std::max(page.width() - figures, page.width() / 4);

    int headingLines = 1;
    for (int c = 0; c < columns; ++c) {
        layout.headingLines.append(WrapText(table_.headings[c], boldMetrics, layout.widths[c] - 2 * padX));
        headingLines = std::max(headingLines, static_cast<int>(layout.headingLines.back().size()));
    }
    layout.headerHeight = headingLines * boldMetrics.lineSpacing() + 2 * padY;
    for (const QStringList& row : table_.rows) {
        QList<QStringList> cells;
        // Starts at 1, so a row without text still has the height of one line. The cell with the
        // most lines sets the height for the whole row.
        int lines = 1;
        for (int c = 0; c < columns; ++c) {
            cells.append(c == ChartTable::RuleColumn ? WrapText(row.value(c), metrics, layout.widths[c] - 2 * padX)
                                                     : QStringList{row.value(c)});
            lines = std::max(lines, static_cast<int>(cells.back().size()));
        }
        layout.rowLines.append(cells);
        layout.rowHeights.append(lines * metrics.lineSpacing() + 2 * padY);
    }

    for (const QString& note : Notes())
        layout.noteLines += WrapText(note, metrics, page.width());
    layout.titleHeight =
        titleMetrics.lineSpacing() + layout.noteLines.size() * metrics.lineSpacing() + Millimetres(device, 4);

    // Rows stay whole: one that does not fit under the last begins the next page, under the header.
    layout.pageStarts.append(0);
    // With a page of 1000, a title of 200, a header of 50 and rows of 100, the first page starts
    // at 250 and holds rows 0 to 6, ending at 950. Row 7 would reach 1050, so it begins the second
    // page, where rows start at 50.
    qreal y = layout.titleHeight + layout.headerHeight;
    for (int r = 0; r < layout.rowHeights.size(); ++r) {
        // The second test matters for row 0, which already begins a page: without it a first row
        // too tall for the page would be entered twice, leaving a page with no rows.
        if (y + layout.rowHeights[r] > page.height() && r != layout.pageStarts.back()) {
            layout.pageStarts.append(r);
            y = layout.headerHeight;
        }
        y += layout.rowHeights[r];
    }
    return layout;
}

ChartCard::Layout ChartCard::Lay(const QPagedPaintDevice& device) const
{
    // A single page start means the whole card fits. A short chart costs one pass, while one too
    // long for the smallest size is laid out eight times.
    for (const qreal size : PointSizes)
        if (Layout layout = LayAt(device, size); layout.pageStarts.size() == 1)
            return layout;
    return LayAt(device, PointSizes[0]);
}

// Needs an active painter, as the device is taken from it. It leaves the bold font and the line's
// pen set, and the caller moves down by headerHeight itself.
void ChartCard::PaintHeader(QPainter& painter, const Layout& layout, qreal top) const
{
    const QPaintDevice& device = *painter.device();
    const QFont bold = Bold(layout.font);
    const qreal line = QFontMetricsF(bold, &device).lineSpacing();
    const qreal padX = Millimetres(device, 1.2);
    const qreal padY = Millimetres(device, 0.5);
    qreal width = 0;
    for (qreal w : layout.widths)
        width += w;
    painter.fillRect(QRectF(0, top, width, layout.headerHeight), QColor(0xe4, 0xe4, 0xe4));
    painter.setFont(bold);
    qreal x = 0;
    for (int c = 0; c < layout.widths.size(); ++c) {
        const Qt::Alignment align = (c == ChartTable::RuleColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop;
        // With lines of 100 and padding of 10, a header of two lines is 220 high: a heading of one
        // line starts at 110, one of two lines at 10.
        const QStringList& lines = layout.headingLines[c];
        // Headings stand on the header's bottom line, so short ones line up with long ones.
        qreal y = top + layout.headerHeight - padY - lines.size() * line;
        for (const QString& text : lines) {
            painter.drawText(QRectF(x + padX, y, layout.widths[c] - 2 * padX, line), align, text);
            y += line;
        }
        x += layout.widths[c];
    }
    painter.setPen(QPen(Qt::black, Millimetres(device, 0.25)));
    painter.drawLine(QPointF(0, top + layout.headerHeight), QPointF(width, top + layout.headerHeight));
}

// Returns 0 only when painting cannot begin. Otherwise there is at least one page, since the
// layout always starts one at row 0, even for a table without rows.
int ChartCard::Paint(QPagedPaintDevice& device) const
{
    const Layout layout = Lay(device);
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const QRectF page = PageRect(device);
    const QFontMetricsF metrics(layout.font, &device);
    const qreal line = metrics.lineSpacing();
    const qreal padX = Millimetres(device, 1.2);
    const qreal padY = Millimetres(device, 0.5);
    qreal tableWidth = 0;
    for (qreal w : layout.widths)
        tableWidth += w;

    const int pages = static_cast<int>(layout.pageStarts.size());
    for (int p = 0; p < pages; ++p) {
        // The device begins with its first page open, so a new one is asked for only from the
        // second on.
        if (p > 0)
            device.newPage();
        qreal y = 0;
        if (p == 0) {
            const QFont title = Bold(layout.font, 1.5);
            painter.setFont(title);
            painter.setPen(Qt::black);
            const qreal titleLine = QFontMetricsF(title, &device).lineSpacing();
            painter.drawText(QRectF(0, y, page.width(), titleLine), Qt::AlignLeft | Qt::AlignTop, table_.title);
            y += titleLine;
            painter.setFont(layout.font);
            for (const QString& text : layout.noteLines) {
                painter.drawText(QRectF(0, y, page.width(), line), Qt::AlignLeft | Qt::AlignTop, text);
                y += line;
            }
            // Taken from the layout, not from the lines just drawn, so that the gap under the
            // notes is kept and the rows end where the page breaks were worked out.
            y = layout.titleHeight;
        }
        PaintHeader(painter, layout, y);
        y += layout.headerHeight;
        // A page runs up to the first row of the next, the last page to the end of the table.
        const int end = p + 1 < pages ? layout.pageStarts[p + 1] : static_cast<int>(layout.rowHeights.size());
        // The header left the bold font in the painter.
        painter.setFont(layout.font);
        for (int r = layout.pageStarts[p]; r < end; ++r) {
            const qreal height = layout.rowHeights[r];
            // Counted over the whole table, so the shading goes on alternating across a page
            // break.
            if (r % 2 == 1)
                painter.fillRect(QRectF(0, y, tableWidth, height), QColor(0xf4, 0xf4, 0xf4));
            // Set for each row, because the line under the row before left a grey pen.
            painter.setPen(Qt::black);
            qreal x = 0;
            for (int c = 0; c < layout.widths.size(); ++c) {
                const Qt::Alignment align =
                    (c == ChartTable::RuleColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop;
                qreal textY = y + padY;
                for (const QString& text : layout.rowLines[r][c]) {
                    painter.drawText(QRectF(x + padX, textY, layout.widths[c] - 2 * padX, line), align, text);
                    textY += line;
                }
                x += layout.widths[c];
            }
            y += height;
            painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), Millimetres(device, 0.1)));
            painter.drawLine(QPointF(0, y), QPointF(tableWidth, y));
        }
    }
    painter.end();
    return pages;
}

bool ChartCard::WritePdf(const QString& path, QString* error) const
{
    return SaveWhole(
        path,
        [this](QIODevice& device, QString* reason) {
            QPdfWriter writer(&device);
            // Size, orientation and margins come before Paint, which lays the card out from them.
            // A4 less 12 mm on each side leaves 186 by 273 mm.
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageOrientation(QPageLayout::Portrait);
            writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
            writer.setTitle(table_.title);
            writer.setCreator(QStringLiteral("Tarvello Trainer"));
            if (Paint(writer) == 0) {
                *reason = tr("The PDF could not be drawn.");
                return false;
            }
            return true;  // the writer ends the PDF as it goes, before the file is put in place
        },
        error);
}

}  // namespace trainer
