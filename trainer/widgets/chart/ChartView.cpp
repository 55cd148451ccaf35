#include "ChartView.h"

#include "ChartCard.h"
#include "ChartTable.h"
#include "RuleDelegate.h"
#include "TextWrap.h"
#include "Wording.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace trainer {

namespace {

// A heading on two lines, broken at the space nearest its middle (never inside a word), so the
// figure columns stay narrow and the rules have the room.
QString TwoLines(QString heading)
{
    qsizetype best = -1;
    for (qsizetype i = heading.indexOf(QLatin1Char(' ')); i >= 0; i = heading.indexOf(QLatin1Char(' '), i + 1))
        if (best < 0 || std::abs(heading.size() - 2 * i) < std::abs(heading.size() - 2 * best))
            best = i;
    if (best > 0)
        heading[best] = QLatin1Char('\n');
    return heading;
}

}  // namespace

ChartView::ChartView(QWidget* parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("chart"));
    auto* body = new QWidget(this);
    auto* gameCaption = new QLabel(tr("Game:"), body);
    game_ = Wording::NewGameChoice(body);
    gameCaption->setBuddy(game_);
    connect(game_, &QComboBox::currentIndexChanged, this,
            [this] { emit GameChosen(game_->currentData().toString().toStdString()); });
    notes_ = new QLabel(body);
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    table_ = new QTableWidget(body);
    table_->setAccessibleName(tr("Chart"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setWordWrap(true);
    table_->verticalHeader()->hide();
    table_->setItemDelegateForColumn(ChartTable::RuleColumn, new RuleDelegate(table_));
    // The rules wrap again to the column's new width, once the header has laid out all its
    // sections: while it sizes the figures, the rule column's width is not yet final.
    connect(
        table_->horizontalHeader(), &QHeaderView::sectionResized, table_,
        [this](int column) {
            if (column == ChartTable::RuleColumn)
                table_->resizeRowsToContents();
            else
                FitRuleColumn();
        },
        Qt::QueuedConnection);
    table_->viewport()->installEventFilter(this);
    withOwn_ = new QCheckBox(tr("Print my own figures"), body);
    auto* pdf = new QPushButton(tr("E&xport PDF…"), body);
    connect(pdf, &QPushButton::clicked, this, &ChartView::ExportPdf);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(withOwn_);
    buttons->addStretch();
    buttons->addWidget(pdf);
    auto* layout = new QVBoxLayout(body);
    auto* choice = new QHBoxLayout;
    choice->addWidget(gameCaption);
    choice->addWidget(game_);
    choice->addStretch();
    layout->addLayout(choice);
    layout->addWidget(notes_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    setWidget(body);
}

void ChartView::ShowChart(const TierChart& chart, const Statistics& statistics, const QString& tierTitle,
                          std::shared_ptr<const odds::Game> game)
{
    if (chart_ == &chart && statistics_ == statistics && tierTitle_ == tierTitle && chartGame_ == game)
        return;
    chart_ = &chart;
    chartGame_ = std::move(game);
    statistics_ = statistics;
    tierTitle_ = tierTitle;
    setWindowTitle(tr("%1 chart").arg(tierTitle));
    const ChartTable table = ChartTable::Make(chart, statistics, tierTitle, true);
    notes_->setText(table.notes.join(QLatin1Char('\n')));
    table_->clear();
    table_->setColumnCount(static_cast<int>(table.headings.size()));
    table_->setRowCount(static_cast<int>(table.rows.size()));
    QStringList headings;
    for (const QString& heading : table.headings)
        headings.append(TwoLines(heading));
    table_->setHorizontalHeaderLabels(headings);
    for (int r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < table.rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(table.rows[r][c]);
            item->setTextAlignment((c == ChartTable::RuleColumn ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
    // Width 0 breaks a rule into its words (pieces no line break splits).
    const QFontMetricsF metrics(table_->font());
    qreal widest = 20 * metrics.averageCharWidth();
    for (const QStringList& row : table.rows)
        for (const QString& word : WrapText(row[ChartTable::RuleColumn], metrics, 0))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    const int margin = table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1;
    readableRules_ = static_cast<int>(std::ceil(widest)) + 2 * margin + 2;
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(ChartTable::RuleColumn, QHeaderView::Fixed);
    FitRuleColumn();
    table_->resizeRowsToContents();
}

void ChartView::ShowGames(const GameChoices& games, const std::string& shown)
{
    Wording::FillGameChoice(*game_, games, shown);
}

void ChartView::ShowNone(const QString& why)
{
    chart_ = nullptr;
    table_->clear();
    table_->setRowCount(0);
    table_->setColumnCount(0);
    notes_->setText(why);
}

bool ChartView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_->viewport() && event->type() == QEvent::Resize)
        FitRuleColumn();
    return QDockWidget::eventFilter(watched, event);
}

void ChartView::FitRuleColumn()
{
    const QHeaderView* header = table_->horizontalHeader();
    if (ChartTable::RuleColumn >= header->count())
        return;
    int figures = 0;
    for (int c = 0; c < header->count(); ++c)
        if (c != ChartTable::RuleColumn)
            figures += header->sectionSize(c);
    table_->horizontalHeader()->resizeSection(ChartTable::RuleColumn,
                                              std::max(table_->viewport()->width() - figures, readableRules_));
}

QSize ChartView::sizeHint() const
{
    // The figures whole, and the rules on one line up to a width where the longest wrap once.
    const QFontMetrics metrics = table_->fontMetrics();
    const QAbstractItemView* view = table_;  // where sizeHintForColumn is public
    int width = 0;
    for (int c = 0; c < table_->columnCount(); ++c)
        width += c == ChartTable::RuleColumn
                     ? std::min(view->sizeHintForColumn(c), 42 * metrics.averageCharWidth())
                     : std::max(view->sizeHintForColumn(c), table_->horizontalHeader()->sectionSizeHint(c));
    width += table_->verticalScrollBar()->sizeHint().width() + 2 * table_->frameWidth();
    const QMargins margins = widget()->layout()->contentsMargins();
    return QSize(width + margins.left() + margins.right(), QDockWidget::sizeHint().height());
}

QString ChartView::DefaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void ChartView::ExportPdf()
{
    if (!chart_)
        return;
    // Another game's card is named by the game too, "tarvello-jacks-or-better-9-6-beginner-chart.pdf":
    // no slash in a file's name.
    QString name = chartGame_ ? QString::fromStdString(chartGame_->Definition().name) + QLatin1Char('-') + chart_->name
                              : chart_->name;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString suggested = QDir(DefaultFolder()).filePath(QStringLiteral("tarvello-%1-chart.pdf").arg(name));
    QFileDialog dialog(this, tr("Export Chart as PDF"), suggested, tr("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        ExportPdfTo(dialog.selectedFiles().constFirst());
}

ChartTable ChartView::PrintedTable() const
{
    if (!chart_)
        return {};
    ChartTable table = ChartTable::Make(*chart_, statistics_, tierTitle_, withOwn_->isChecked(), chartGame_.get());
    table.printed = QDate::currentDate();
    return table;
}

bool ChartView::ExportPdfTo(const QString& path)
{
    if (!chart_)
        return false;
    const ChartCard card(PrintedTable());
    QString error;
    if (!card.WritePdf(path, &error)) {
        QMessageBox::warning(this, tr("Export Chart as PDF"),
                             tr("The chart could not be saved to %1: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    emit Saved(path);
    return true;
}

}  // namespace trainer
