#pragma once
// The chosen tier's chart beside the table, in a dock that leaves play going: its return, per-line
// figures and the player's own record on each line, and the printed card (PDF) it exports.

#include "ChartTable.h"
#include "Statistics.h"
#include "TierCharts.h"
#include "Wording.h"

#include <QDockWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace trainer {

class ChartView : public QDockWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // Shows this chart of the game (null: this table) with the player's record; nothing to do when
    // it is what is shown.
    void ShowChart(const TierChart& chart, const Statistics& statistics, const QString& tierTitle,
                   std::shared_ptr<const odds::Game> game = nullptr);
    // The games the chart can be of, and the one it is of: its chart, its hands' counts.
    void ShowGames(const GameChoices& games, const std::string& shown);
    // No chart, and why not: the charts of the game chosen are being made, or cannot be.
    void ShowNone(const QString& why);
    // Where the export offers to save: the documents folder, or home when there is none.
    static QString DefaultFolder();
    // Wide enough for the figures and most rules on one line.
    QSize sizeHint() const override;
    // The chart as the card prints it: the player's columns when the box is ticked, and today's date.
    ChartTable PrintedTable() const;

signals:
    // The player chose to see that game's chart (by name, as the history keeps it).
    void GameChosen(const std::string& game);
    // A card was written to this file.
    void Saved(const QString& path);

public slots:
    // Asks for a file, then ExportPdfTo.
    void ExportPdf();
    // Writes the card (PrintedTable); false with the error shown.
    bool ExportPdfTo(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rules take the room the figures leave, but never less than a readable width (the widest
    // word of any rule, which no line break splits, and twenty characters at least): in a narrow
    // place (beside the table on a small screen) the table scrolls sideways instead.
    void FitRuleColumn();

    const TierChart* chart_ = nullptr;
    std::shared_ptr<const odds::Game> chartGame_;  // the chart's, for the printed card
    Statistics statistics_;
    QString tierTitle_;
    QLabel* notes_ = nullptr;
    QComboBox* game_ = nullptr;
    QTableWidget* table_ = nullptr;
    QCheckBox* withOwn_ = nullptr;
    int readableRules_ = 0;  // the rule column's least width
};

}  // namespace trainer
