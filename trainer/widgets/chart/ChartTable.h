#pragma once
// A tier's chart as rows of text in the interface's language: what the chart view shows and what
// the printed card paints. Rules read translated (RuleText); the figures are the chart command's.

#include "Statistics.h"
#include "TierCharts.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace trainer {

struct ChartTable {
    Q_DECLARE_TR_FUNCTIONS(trainer::ChartTable)
public:
    // The rule column; every other column is a figure.
    static constexpr int RuleColumn = 1;

    QString title;      // "Tarvello: Expert chart", "Full Pay Deuces Wild: Expert chart"
    QStringList notes;  // the returns, what the chart gives up, how to read it
    QString pays;       // "Pays per point staked: Royal flush 500, …": the table the chart is for
    QDate printed;      // the day the card was printed; none on screen
    QStringList headings;
    QList<QStringList> rows;

    // withOwnColumns: the player's own record on each line (from statistics) as two more columns.
    // game: the game the chart is for, which the title and the pay table name (null: this table).
    static ChartTable Make(const TierChart& chart, const Statistics& statistics, const QString& tierTitle,
                           bool withOwnColumns, const odds::Game* game = nullptr);
};

}  // namespace trainer
