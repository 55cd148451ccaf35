#pragma once
// What the trainer asks of the history's rows and summary: the all-time figures, the hands in
// order (the progress, the export), the mistakes for the review a page at a time, the lines they
// were made on, each line's record for the drills, and the player's reset. Each over an open
// connection; hinted hands count apart, as in the statistics.

#include "HandCursor.h"
#include "History.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace trainer {

class HistoryQueries {
public:
    // The summary's totals and line counts, the imported figures with them.
    static Statistics Totals(QSqlDatabase db);
    // The same of each game apart, by game name, as History::AllTime(game) says; totals: what
    // Totals gave just now, whose lines are shared out.
    static std::map<std::string, Statistics> GameTotals(QSqlDatabase db, const Statistics& totals);
    // Every hand, oldest first; visit returns false to stop. False with SQLite's text, or with the
    // history's path and the row that cannot be read. missing: the later columns the hands lack.
    static bool ReadHands(QSqlDatabase db, const QStringList& missing, const QString& path,
                          const std::function<bool(const HandRecord&)>& visit, QString* reason);
    // The mistakes, as History::MistakesPage says, in a cursor to read to its end, and soon: until
    // then its query holds the connection to a snapshot of the database (another trainer's hands
    // unseen, the journal unable to shrink).
    // withGame, here and below: the hands have their game (schema 3); before, all are this table's.
    static HandCursor Mistakes(QSqlDatabase db, const MistakeFilter& filter, const StoredHand* after, int limit,
                               bool withGame = true);
    static std::vector<MistakeLine> MistakeLines(QSqlDatabase db, const std::string& game, bool withGame = true);
    static std::map<std::string, LineHistory> LineHistories(QSqlDatabase db, const std::string& game, odds::Tier tier,
                                                            bool withGame);
    // The hands, their summary and the imported figures, in one transaction.
    static bool Clear(QSqlDatabase db, QString* reason);

    // The queries Mistakes and MistakeLines run (after: a page after a hand given), whose plans
    // the tests check read the mistakes' indexes rather than every hand.
    // The game is their first value to bind.
    static QString MistakesSql(const MistakeFilter& filter, bool after, int limit, bool withGame = true);
    static QString MistakeLinesSql(bool withGame = true);

private:
    // The one condition on a hand's game every question here asks, with the game's name to bind;
    // byIndex: SQLite may find the hands by the index of lines by game.
    static QString GameSql(bool withGame, bool byIndex = true);
};

}  // namespace trainer
