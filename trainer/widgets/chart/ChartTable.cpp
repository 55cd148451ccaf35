/*
 * Turns a chart, its figures and the player's statistics into a table of finished strings: title,
 * notes, pay table, headings and a row for each line of the figures. Numbers are formatted here in
 * the default locale, so whoever shows the table only has to place text.
 */
#include "ChartTable.h"

#include "Combinatorics.h"
#include "RuleText.h"
#include "Wording.h"

#include <QLocale>

namespace trainer {

namespace {

// What each hand pays, best first: the game's lines by their names in the interface's language, or
// this table's hands.
QString PaysText(const odds::Game* game, const QLocale& locale)
{
    QStringList pays;
    // Without a game the names and payouts come from the built-in table, row by row.
    if (game) {
        for (int line = 0; line < game->LineCount(); ++line)
            pays.append(ChartTable::tr("%1 %2").arg(Wording::LineWords(*game, line), locale.toString(qint64{game->Pay(line)})));
    } else {
        for (int row = 0; row < PayRowCount; ++row)
            pays.append(ChartTable::tr("%1 %2").arg(
                Wording::HandName(PayRowCode(row)),
                locale.toString(qint64{odds::TablePayouts[static_cast<std::size_t>(row)]})));
    }
    // The separator is translated too, as lists are not joined by the same mark in every language.
    return ChartTable::tr("Pays per point staked: %1").arg(pays.join(ChartTable::tr(", ")));
}

}  // namespace

// The game may be null: the title and the pay table then use the program's own wording and
// payouts.
ChartTable ChartTable::Make(const TierChart& chart, const Statistics& statistics, const QString& tierTitle,
                            bool withOwnColumns, const odds::Game* game)
{
    const QLocale locale;
    const ChartSummary& f = chart.figures;
    ChartTable table;
    table.title = game ? tr("%1: %2 chart").arg(Wording::GameTitle(game->Definition()), tierTitle)
                       : tr("Tarvello: %1 chart").arg(tierTitle);
    table.notes = {tr("Return playing by this chart: %1 per point staked").arg(locale.toString(f.ret, 'f', 6)),
                   tr("Return under the best play: %1 per point staked").arg(locale.toString(f.optimalReturn, 'f', 8)),
                   tr("Given up per hand by the chart: %1").arg(locale.toString(f.loss, 'f', 6)),
                   tr("Take the first line that describes the deal and keep what it names.")};
    table.pays = PaysText(game, locale);
    // The cells of each row below follow this order, and the rule must stay at RuleColumn. The
    // player's two columns are added here and to the rows under the same flag, so that both have
    // equal length.
    table.headings = {tr("Line"), tr("Rule"), tr("Deals it decides"), tr("Not a best hold"), tr("Cost per hand")};
    if (withOwnColumns)
        table.headings += {tr("You: decided"), tr("You: missed")};

    // Shares of all deals, as the chart command writes them.
    const auto share = [&locale](qint64 deals) {
        // Multiplied as a double before dividing, so small shares are not cut to 0. A quarter of
        // all deals reads 25.0000 %.
        return tr("%1 %").arg(locale.toString(100.0 * static_cast<double>(deals) / odds::HandCount, 'f', 4));
    };
    // Looked up once for the whole chart. A chart without statistics gives end(), which each row
    // tests before searching for its line.
    const auto tier = statistics.lines.find(chart.name.toStdString());
    for (const LineFigures& line : f.lines) {
        // The figures name each line by its place; the rule comes from the chart itself, to be
        // written in the interface's language.
        const int index = line.line - 1;
        const QString rule = index >= 0 && index < chart.chart.RuleCount()
                                 ? Wording::Rule(chart.chart, index)
                                 : line.rule;
        QStringList row{locale.toString(line.line), rule, share(line.decides), share(line.mistakes),
                        locale.toString(line.cost, 'f', 6)};
        if (withOwnColumns) {
            // Stays as constructed when the player has no record of this line. The search uses the
            // figures' own rule text, since the one shown changes with the language.
            LineCount mine;
            if (tier != statistics.lines.end())
                if (const auto found = tier->second.find(line.rule.toStdString()); found != tier->second.end())
                    mine = found->second;
            row += {locale.toString(mine.decided), locale.toString(mine.missed)};
        }
        table.rows.append(row);
    }
    return table;
}

}  // namespace trainer
