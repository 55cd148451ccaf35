#include "ChartView.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace trainer {

QString ChartHtml(const trainer::TierChart& chart, const trainer::Statistics& statistics, const QString& tierTitle)
{
    const QLocale locale;
    const trainer::ChartSummary& f = chart.figures;
    QString html =
        QStringLiteral("<h2>%1</h2>")
            .arg(
                QCoreApplication::translate("trainer::ChartView", "Tarvello: %1 chart").arg(tierTitle).toHtmlEscaped());
    html +=
        QStringLiteral("<p>%1<br>%2<br>%3</p>")
            .arg(QCoreApplication::translate("trainer::ChartView", "Return playing by this chart: %1 per point staked")
                     .arg(locale.toString(f.ret, 'f', 6)),
                 QCoreApplication::translate("trainer::ChartView", "Return under the best play: %1 per point staked")
                     .arg(locale.toString(f.optimalReturn, 'f', 8)),
                 QCoreApplication::translate("trainer::ChartView", "Given up per hand by the chart: %1")
                     .arg(locale.toString(f.loss, 'f', 6)));
    html += QStringLiteral("<p>%1</p>")
                .arg(QCoreApplication::translate("trainer::ChartView",
                                                 "Take the first line that describes the deal and keep what it names.")
                         .toHtmlEscaped());
    html += QStringLiteral("<table border=1 cellspacing=0 cellpadding=4><tr>");
    static const char* const headings[] = {QT_TRANSLATE_NOOP("trainer::ChartView", "Line"),
                                           QT_TRANSLATE_NOOP("trainer::ChartView", "Rule"),
                                           QT_TRANSLATE_NOOP("trainer::ChartView", "Deals it decides"),
                                           QT_TRANSLATE_NOOP("trainer::ChartView", "Not a best hold"),
                                           QT_TRANSLATE_NOOP("trainer::ChartView", "Cost per hand"),
                                           QT_TRANSLATE_NOOP("trainer::ChartView", "You: decided"),
                                           QT_TRANSLATE_NOOP("trainer::ChartView", "You: missed")};
    for (const char* heading : headings)
        html += QStringLiteral("<th>%1</th>")
                    .arg(QCoreApplication::translate("trainer::ChartView", heading).toHtmlEscaped());
    html += QStringLiteral("</tr>");
    const auto tier = statistics.lines.find(chart.name.toStdString());
    for (const trainer::LineFigures& line : f.lines) {
        trainer::LineCount mine;
        if (tier != statistics.lines.end())
            if (const auto found = tier->second.find(line.rule.toStdString()); found != tier->second.end())
                mine = found->second;
        html +=
            QStringLiteral("<tr><td align=right>%1</td><td>%2</td><td align=right>%3</td><td align=right>%4</td>"
                           "<td align=right>%5</td><td align=right>%6</td><td align=right>%7</td></tr>")
                .arg(line.line)
                .arg(line.rule.toHtmlEscaped(), locale.toString(line.decides), locale.toString(line.mistakes),
                     locale.toString(line.cost, 'f', 6), locale.toString(mine.decided), locale.toString(mine.missed));
    }
    html += QStringLiteral("</table>");
    return html;
}

bool ExportChartPdf(const QString& html, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Tarvello chart"));
    QTextDocument document;
    document.setHtml(html);
    document.print(&writer);
    return QFileInfo(path).size() > 0;
}

ChartView::ChartView(const trainer::TierChart& chart, const trainer::Statistics& statistics, const QString& tierTitle,
                     QWidget* parent)
    : QDialog(parent), html_(ChartHtml(chart, statistics, tierTitle)),
      suggestedName_(QStringLiteral("tarvello-%1-chart.pdf").arg(chart.name))
{
    setWindowTitle(tr("%1 chart").arg(tierTitle));
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setAccessibleName(tr("Chart"));
    browser_->setHtml(html_);
    layout->addWidget(browser_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* pdf = buttons->addButton(tr("Export &PDF…"), QDialogButtonBox::ActionRole);
    connect(pdf, &QPushButton::clicked, this, &ChartView::ExportPdf);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 520);
}

void ChartView::ExportPdf()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export Chart as PDF"), folder + QLatin1Char('/') + suggestedName_, tr("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!ExportChartPdf(html_, path))
        QMessageBox::warning(this, tr("Export Chart as PDF"), tr("%1 could not be written.").arg(path));
}

}  // namespace trainer
