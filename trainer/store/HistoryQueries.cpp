#include "HistoryQueries.h"

#include "HandColumns.h"
#include "HistorySchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <tuple>

namespace trainer {

Statistics HistoryQueries::Totals(QSqlDatabase db)
{
    Statistics statistics;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral("SELECT total(hands), total(hinted), total(mistakes), total(given_scaled), "
                                  "total(paid) FROM totals")) &&
        query.next()) {
        statistics.hands = query.value(0).toLongLong();
        statistics.hinted = query.value(1).toLongLong();
        statistics.mistakes = query.value(2).toLongLong();
        statistics.givenScaled = query.value(3).toLongLong();
        statistics.paid = query.value(4).toLongLong();
    }
    if (query.exec(QStringLiteral("SELECT tier, rule, sum(decided), sum(missed) FROM line_counts GROUP BY tier, rule")))
        while (query.next())
            statistics.lines[query.value(0).toString().toStdString()][query.value(1).toString().toStdString()] = {
                query.value(2).toLongLong(), query.value(3).toLongLong()};
    return statistics;
}

std::map<std::string, Statistics> HistoryQueries::GameTotals(QSqlDatabase db, const Statistics& totals)
{
    std::map<std::string, Statistics> games;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString prefix = HistorySchema::GameSourcePrefix();
    if (query.exec(QStringLiteral("SELECT source, hands, hinted, mistakes, given_scaled, paid FROM totals")))
        while (query.next()) {
            // Every row but another game's is this table's: its hands and the imported figures.
            const QString source = query.value(0).toString();
            const std::string game = source.startsWith(prefix) ? source.mid(prefix.size()).toStdString() : ThisTableName();
            Statistics& statistics = games[game];
            statistics.hands += query.value(1).toLongLong();
            statistics.hinted += query.value(2).toLongLong();
            statistics.mistakes += query.value(3).toLongLong();
            statistics.givenScaled += query.value(4).toLongLong();
            statistics.paid += query.value(5).toLongLong();
        }
    for (const auto& [key, rules] : totals.lines)
        for (auto& [game, statistics] : games)
            if (const auto tier = TierOfLinesKey(key, game))
                statistics.lines[*tier] = rules;
    return games;
}

QString HistoryQueries::GameSql(bool withGame, bool byIndex)
{
    // Before a history had games every hand was this table's: no other game has any. A unary +
    // keeps SQLite from the index of lines by game where an index in the order asked reads less.
    if (!withGame)
        return QStringLiteral("? = '%1'").arg(QString::fromStdString(ThisTableName()));
    return byIndex ? QStringLiteral("game = ?") : QStringLiteral("+game = ?");
}

std::map<std::string, LineHistory> HistoryQueries::LineHistories(QSqlDatabase db, const std::string& game,
                                                                 odds::Tier tier, bool withGame)
{
    // The game's hands of the tier alone: another game's lines of the same words are no decisions of its chart.
    const QString where = QStringLiteral("tier = ? AND NOT hinted AND ") + GameSql(withGame);
    const QString gameName = QString::fromStdString(game);
    std::map<std::string, LineHistory> lines;
    const QString tierName = QString::fromLatin1(odds::TierName(tier));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A hold that is no mistake gives up nothing: the payout given up is every hand's.
    query.prepare(QStringLiteral("SELECT rule, count(*), total(%1), total((best_expected - expected) * 1.0 / divisor) "
                                 "FROM hands WHERE %2 GROUP BY rule")
                      .arg(HistorySchema::MistakeSql(), where));
    query.addBindValue(tierName);
    query.addBindValue(gameName);
    if (query.exec())
        while (query.next()) {
            LineHistory& line = lines[query.value(0).toString().toStdString()];
            line.decided = query.value(1).toInt();
            line.missed = query.value(2).toInt();
            line.givenUp = query.value(3).toDouble();
        }
    // The latest hands of each line back to its last miss: those with no miss after them.
    query.prepare(QStringLiteral("SELECT rule, count(*) FROM (SELECT rule, total(%1) OVER "
                                 "(PARTITION BY rule ORDER BY id DESC ROWS UNBOUNDED PRECEDING) AS misses FROM hands "
                                 "WHERE %2) WHERE misses = 0 GROUP BY rule")
                      .arg(HistorySchema::MistakeSql(), where));
    query.addBindValue(tierName);
    query.addBindValue(gameName);
    if (query.exec())
        while (query.next())
            lines[query.value(0).toString().toStdString()].rightInARow = query.value(1).toInt();
    return lines;
}

bool HistoryQueries::ReadHands(QSqlDatabase db, const QStringList& missing, const QString& path,
                               const std::function<bool(const HandRecord&)>& visit, QString* reason)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT id, %1 FROM hands ORDER BY time, id").arg(HandColumns::SelectList(missing)))) {
        *reason = query.lastError().text();
        return false;
    }
    HandCursor cursor(std::move(query));
    StoredHand stored;
    while (cursor.Next(&stored))
        if (!visit(stored.hand))
            return true;
    if (!cursor.Error().isEmpty()) {
        *reason = QStringLiteral("%1: %2").arg(path, cursor.Error());
        return false;
    }
    return true;
}

QString HistoryQueries::MistakesSql(const MistakeFilter& filter, bool after, int limit, bool withGame)
{
    // The sort key, whose values go on after the hand given: for the costliest first the loss in
    // units of 1 / LossScale, as the summary sums it (exact across divisors), then the time and the row.
    const bool costliest = filter.order == MistakeFilter::Order::Costliest;
    // One line's mistakes are found by the index of lines (game, tier, rule); all of a game's
    // are read in the order asked, from the index of that order.
    QString where = HistorySchema::MistakeSql() + QStringLiteral(" AND ") + GameSql(withGame, filter.line.has_value());
    if (filter.line)
        where += QStringLiteral(" AND tier = ? AND rule = ?");
    if (after)
        where += costliest ? QStringLiteral(" AND (%1, time, id) < (?, ?, ?)").arg(HistorySchema::LossSql())
                           : QStringLiteral(" AND (time, id) < (?, ?)");
    const QString order =
        costliest ? QStringLiteral("%1 DESC, time DESC, id DESC").arg(HistorySchema::LossSql())
                  : QStringLiteral("time DESC, id DESC");
    // A limit given as a number, not bound: SQLite keeps only that many rows while it sorts when
    // it knows the limit as it plans the query.
    return QStringLiteral("SELECT id, %1 FROM hands WHERE %2 ORDER BY %3%4")
        .arg(HandColumns::SelectList(), where, order, limit >= 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString());
}

HandCursor HistoryQueries::Mistakes(QSqlDatabase db, const MistakeFilter& filter, const StoredHand* after, int limit,
                                    bool withGame)
{
    const bool costliest = filter.order == MistakeFilter::Order::Costliest;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(MistakesSql(filter, after != nullptr, limit, withGame));
    query.addBindValue(QString::fromStdString(filter.game));
    if (filter.line) {
        query.addBindValue(QString::fromLatin1(odds::TierName(filter.line->first)));
        query.addBindValue(QString::fromStdString(filter.line->second));
    }
    if (after) {
        if (costliest)
            query.addBindValue(static_cast<qint64>(after->hand.LossScaled()));
        query.addBindValue(static_cast<qint64>(after->hand.timeMs));
        query.addBindValue(static_cast<qint64>(after->id));
    }
    if (!query.exec())
        return {};
    return HandCursor(std::move(query));
}

QString HistoryQueries::MistakeLinesSql(bool withGame)
{
    // SQLite takes the bare column `line` from the row that gives max(id): the latest place. A
    // hinted hand is listed, but counts as no mistake, as in the statistics.
    return QStringLiteral("SELECT tier, rule, line, max(id), total(NOT hinted) FROM hands WHERE %1 AND %2 "
                          "GROUP BY tier, rule")
        .arg(HistorySchema::MistakeSql(), GameSql(withGame));
}

std::vector<MistakeLine> HistoryQueries::MistakeLines(QSqlDatabase db, const std::string& game, bool withGame)
{
    std::vector<MistakeLine> lines;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(MistakeLinesSql(withGame));
    query.addBindValue(QString::fromStdString(game));
    if (!query.exec())
        return lines;
    while (query.next()) {
        const auto tier = odds::ParseTier(query.value(0).toString().toStdString());
        if (tier)
            lines.push_back(
                {*tier, query.value(1).toString().toStdString(), query.value(2).toInt(), query.value(4).toLongLong()});
    }
    std::sort(lines.begin(), lines.end(), [](const MistakeLine& a, const MistakeLine& b) {
        return std::tie(a.tier, a.line, a.rule) < std::tie(b.tier, b.line, b.rule);
    });
    return lines;
}

bool HistoryQueries::Clear(QSqlDatabase db, QString* reason)
{
    QSqlQuery query(db);
    for (const char* statement :
         {"BEGIN IMMEDIATE", "DELETE FROM hands", "DELETE FROM totals", "DELETE FROM line_counts", "COMMIT"})
        if (!query.exec(QString::fromLatin1(statement))) {
            *reason = query.lastError().text();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            return false;
        }
    return true;
}

}  // namespace trainer
