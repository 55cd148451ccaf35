#pragma once
// The chosen tier's chart for this table, readable on screen with its return and per-line figures
// (and the player's own record on each line), exportable as PDF for printing.

#include "Statistics.h"
#include "TierCharts.h"

#include <QDialog>

class QTextBrowser;

namespace trainer {

// The chart as an HTML document (the dialog shows it, the PDF prints it).
QString ChartHtml(const trainer::TierChart& chart, const trainer::Statistics& statistics, const QString& tierTitle);
// Writes the document as an A4 PDF; false when the file cannot be written.
bool ExportChartPdf(const QString& html, const QString& path);

class ChartView : public QDialog {
    Q_OBJECT
public:
    ChartView(const trainer::TierChart& chart, const trainer::Statistics& statistics, const QString& tierTitle,
              QWidget* parent = nullptr);

public slots:
    void ExportPdf();

private:
    QString html_;
    QString suggestedName_;
    QTextBrowser* browser_ = nullptr;
};

}  // namespace trainer
