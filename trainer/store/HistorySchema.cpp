#include "HistorySchema.h"

#include "Combinatorics.h"
#include "HandRecord.h"
#include "HistoryConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <string>
#include <vector>

namespace trainer {

namespace {

// LossScale as the schema writes it, and the scale before schema 3.
const QString Scale = QString::number(LossScale);
const QString TableScale = QString::number(odds::EvScale);

// The scale of a history of that schema version.
QString ScaleOf(int schemaVersion)
{
    return QString::number(HistorySchema::SummaryScale(schemaVersion));
}

// LinesKey over the row `row` ("NEW.", "hands."): from schema 3, when hands have their game.
QString LinesKeySql(const QString& row, int schemaVersion)
{
    if (schemaVersion < 3)
        return row + QStringLiteral("tier");
    return QStringLiteral("CASE WHEN %1game = '%2' THEN %1tier ELSE %1game || '/' || %1tier END")
        .arg(row, QString::fromStdString(ThisTableName()));
}

// The summary's totals row of the row's game: 'history' for this table's hands (and every hand
// before schema 3), HistorySchema::GameSource for another game's, so each game's figures are read
// apart while the sum over every row stays the whole history.
QString TotalsSourceSql(const QString& row, int schemaVersion)
{
    if (schemaVersion < 3)
        return QStringLiteral("'history'");
    return QStringLiteral("CASE WHEN %1game = '%2' THEN 'history' ELSE '%3' || %1game END")
        .arg(row, QString::fromStdString(ThisTableName()), HistorySchema::GameSourcePrefix());
}

// The trigger that counts each hand into the summary, hinted hands apart: `mistake` and `missed`
// say over NEW whether the hand was a mistake and whether it missed its line; `scale`, the
// summary's units; `linesKey`, what its line is counted under; `source`, the totals row.
QString CountingTrigger(const QString& mistake, const QString& missed, const QString& scale,
                        const QString& linesKey = QStringLiteral("NEW.tier"),
                        const QString& source = QStringLiteral("'history'"))
{
    return QStringLiteral(R"(CREATE TRIGGER hands_counted AFTER INSERT ON hands BEGIN
            INSERT INTO totals (source, hands, hinted, mistakes, given_scaled, staked, paid)
                VALUES (%5, 1, NEW.hinted <> 0, NEW.hinted = 0 AND %1,
                        CASE WHEN NEW.hinted = 0
                             THEN (NEW.best_expected - NEW.expected) * (%3 / NEW.divisor) ELSE 0 END,
                        1, NEW.payout)
                ON CONFLICT (source) DO UPDATE SET hands = hands + 1, hinted = hinted + excluded.hinted,
                    mistakes = mistakes + excluded.mistakes, given_scaled = given_scaled + excluded.given_scaled,
                    staked = staked + 1, paid = paid + excluded.paid;
            INSERT INTO line_counts (source, tier, rule, decided, missed)
                SELECT 'history', %4, NEW.rule, 1, %2 WHERE NEW.hinted = 0
                ON CONFLICT (source, tier, rule) DO UPDATE SET decided = decided + 1,
                    missed = missed + excluded.missed;
        END)")
        .arg(mistake, missed, scale, linesKey, source);
}

// Migrations[k] takes the schema from version k to k + 1; an empty database is version 0. The
// summary tables are kept by triggers in the transaction of each hand, so they are the history
// summed and nothing else; the 'imported' rows hold the figures of a statistics.json, which has no
// hands. given_scaled is the expected payout given up in units of 1 / 7669695 (the least common
// multiple of all draw counts of this table), so it sums exactly; from schema 3 in units of
// 1 / LossScale (GamesMigration).
std::vector<QStringList> Migrations()
{
    return {
        {
            "CREATE TABLE schema_version (version INTEGER NOT NULL)",
            "INSERT INTO schema_version (version) VALUES (0)",
            R"(CREATE TABLE hands (
                id INTEGER PRIMARY KEY,
                time INTEGER NOT NULL,
                mode TEXT NOT NULL,
                tier TEXT NOT NULL,
                seed INTEGER NOT NULL,
                deal INTEGER NOT NULL,
                dealt TEXT NOT NULL,
                hold INTEGER NOT NULL,
                best_hold INTEGER NOT NULL,
                drawn_hold INTEGER NOT NULL,
                expected INTEGER NOT NULL,
                best_expected INTEGER NOT NULL,
                divisor INTEGER NOT NULL CHECK (divisor > 0 AND 7669695 % divisor = 0),
                line INTEGER NOT NULL,
                rule TEXT NOT NULL,
                followed INTEGER NOT NULL,
                final TEXT NOT NULL,
                payout INTEGER NOT NULL,
                hinted INTEGER NOT NULL,
                decide_ms INTEGER NOT NULL))",
            R"(CREATE TABLE totals (
                source TEXT PRIMARY KEY,
                hands INTEGER NOT NULL,
                mistakes INTEGER NOT NULL,
                given_scaled INTEGER NOT NULL,
                staked INTEGER NOT NULL,
                paid INTEGER NOT NULL))",
            R"(CREATE TABLE line_counts (
                source TEXT NOT NULL,
                tier TEXT NOT NULL,
                rule TEXT NOT NULL,
                decided INTEGER NOT NULL,
                missed INTEGER NOT NULL,
                PRIMARY KEY (source, tier, rule)) WITHOUT ROWID)",
            R"(CREATE TRIGGER hands_counted AFTER INSERT ON hands BEGIN
                INSERT INTO totals (source, hands, mistakes, given_scaled, staked, paid)
                    VALUES ('history', 1, NEW.expected <> NEW.best_expected,
                            (NEW.best_expected - NEW.expected) * (7669695 / NEW.divisor), 1, NEW.payout)
                    ON CONFLICT (source) DO UPDATE SET hands = hands + 1, mistakes = mistakes + excluded.mistakes,
                        given_scaled = given_scaled + excluded.given_scaled, staked = staked + 1,
                        paid = paid + excluded.paid;
                INSERT INTO line_counts (source, tier, rule, decided, missed)
                    VALUES ('history', NEW.tier, NEW.rule, 1, NOT NEW.followed)
                    ON CONFLICT (source, tier, rule) DO UPDATE SET decided = decided + 1,
                        missed = missed + excluded.missed;
            END)",
        },
        // A hinted hand counts apart: in the hands and the hinted count, but neither as a mistake nor
        // as a line's decision. Every hand of version 1 is unhinted, so its sums stand as they are.
        {
            "ALTER TABLE totals ADD COLUMN hinted INTEGER NOT NULL DEFAULT 0",
            "DROP TRIGGER hands_counted",
            CountingTrigger(QStringLiteral("NEW.expected <> NEW.best_expected"), QStringLiteral("NOT NEW.followed"),
                            TableScale),
        },
    };
}
static_assert(odds::EvScale == 7'669'695, "the first schema's triggers and checks carry the scale");

// A column, or an expression over columns, of the history as SQL text: HandRecord's definitions
// written over it give the same definitions in SQL.
struct SqlTerm {
    QString text;
};

SqlTerm operator<(const SqlTerm& a, const SqlTerm& b)
{
    return {a.text + QStringLiteral(" < ") + b.text};
}

// A hand that was a mistake (HandRecord::Mistake, said in SQL by the same expression), of the row
// `row` in a trigger ("NEW.") or of the query's own.
QString MistakeSqlOf(const QString& row = {})
{
    return BelowBest(SqlTerm{row + QStringLiteral("expected")}, SqlTerm{row + QStringLiteral("best_expected")}).text;
}

// What a mistake gave up in units of 1 / LossScale as the summary sums it (exact across divisors):
// the review filters and orders by these, and the indexes below say them the same way, or SQLite
// would not use them.
const QString MistakeCondition = MistakeSqlOf();
const QString LossTerm = QStringLiteral("(best_expected - expected) * (%1 / divisor)").arg(Scale);

// What the review asks of the mistakes alone: newest first, costliest first and counted by line
// (hinted hands apart). Partial indexes of the mistakes keep each from reading every hand. They add
// no column and change no meaning, so they need no schema version: an earlier trainer reads and
// writes the file as before, and SQLite keeps them in step with every hand written.
QStringList MistakeIndexes()
{
    const QString index = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON hands (%2) WHERE %3");
    return {index.arg(QStringLiteral("mistakes_newest"), QStringLiteral("time DESC, id DESC"), MistakeCondition),
            index.arg(QStringLiteral("mistakes_costliest"), LossTerm + QStringLiteral(" DESC, time DESC, id DESC"),
                      MistakeCondition),
            // By game first: the review counts the lines of one game, from the index alone.
            index.arg(QStringLiteral("mistakes_by_line"), QStringLiteral("game, tier, rule, line, hinted"),
                      MistakeCondition)};
}

// Schema 3: the game each hand was dealt in (every hand before was this table's), and the scale of
// the payouts given up grown from 7669695 to LossScale, 48 times as much, so that a 53-card game's
// draws divide it too. A migration, not an addition: a trainer that knows only this table would
// count other games' hands as its own. The divisor's check cannot change in place: the hands go
// into a table made from their own (with what additions gave it) with the check of the new scale
// and the game, the summary is scaled, and the trigger and indexes that went with the old table
// are made again.
QStringList GamesMigration(QSqlDatabase db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'hands'")) ||
        !query.next())
        return {QStringLiteral("SELECT * FROM hands")};  // fails as a table missing does
    QString table = query.value(0).toString().trimmed();
    const QString check = QStringLiteral("7669695 % divisor = 0");
    if (!table.startsWith(QStringLiteral("CREATE TABLE hands")) || !table.endsWith(QLatin1Char(')')) ||
        table.count(check) != 1)
        return {QStringLiteral("SELECT no_such_column FROM hands")};  // not the tables of schema 2
    table.replace(check, Scale + QStringLiteral(" % divisor = 0"));
    table.replace(0, static_cast<qsizetype>(std::char_traits<char>::length("CREATE TABLE hands")),
                  QStringLiteral("CREATE TABLE hands_of_games"));
    table.insert(table.size() - 1, QStringLiteral(",\n            game TEXT NOT NULL DEFAULT '%1'")
                                        .arg(QString::fromStdString(ThisTableName())));
    return {
        table,
        QStringLiteral("INSERT INTO hands_of_games SELECT *, '%1' FROM hands").arg(QString::fromStdString(ThisTableName())),
        QStringLiteral("DROP TABLE hands"),
        QStringLiteral("ALTER TABLE hands_of_games RENAME TO hands"),
        CountingTrigger(MistakeSqlOf(QStringLiteral("NEW.")), MistakeSqlOf(QStringLiteral("NEW.")), Scale,
                        LinesKeySql(QStringLiteral("NEW."), 3), TotalsSourceSql(QStringLiteral("NEW."), 3)),
        QStringLiteral("UPDATE totals SET given_scaled = given_scaled * %1").arg(LossScale / odds::EvScale),
    };
}

// Each game's totals in a row of its own (TotalsSourceSql): the trigger counts that way from now
// on, and the 'history' row of the hands already kept is split by game. The sum over every row is
// unchanged, so an earlier trainer of this schema reads the whole history as before. Made again
// from the start (any games' rows first put back into 'history'), it splits the same way. Before
// schema 3 every hand is this table's: nothing to split, and GamesMigration makes the trigger of games.
QStringList GameTotalsAddition(int schemaVersion)
{
    if (schemaVersion < 3)
        return {};
    const QString others = QStringLiteral("substr(source, 1, %1) = '%2'")
                               .arg(HistorySchema::GameSourcePrefix().size())
                               .arg(HistorySchema::GameSourcePrefix());
    const char* const columns[] = {"hands", "hinted", "mistakes", "given_scaled", "staked", "paid"};
    // Each column of the 'history' row, plus or minus the games' rows.
    const auto moved = [&](const char* sign) {
        QStringList statements;
        for (const char* column : columns)
            statements.append(QStringLiteral("UPDATE totals SET %1 = %1 %3 (SELECT coalesce(sum(%1), 0) FROM totals "
                                             "WHERE %2) WHERE source = 'history'")
                                  .arg(QString::fromLatin1(column), others, QString::fromLatin1(sign)));
        return statements;
    };
    QStringList statements{
        QStringLiteral("DROP TRIGGER hands_counted"),
        CountingTrigger(MistakeSqlOf(QStringLiteral("NEW.")), MistakeSqlOf(QStringLiteral("NEW.")), Scale,
                        LinesKeySql(QStringLiteral("NEW."), 3), TotalsSourceSql(QStringLiteral("NEW."), 3))};
    statements += moved("+");
    // Made again with the game in it (MistakeIndexes).
    statements.append(QStringLiteral("DROP INDEX IF EXISTS mistakes_by_line"));
    statements.append(QStringLiteral("DELETE FROM totals WHERE %1").arg(others));
    statements.append(QStringLiteral("INSERT INTO totals (source, hands, hinted, mistakes, given_scaled, staked, paid) "
                       "SELECT %1, count(*), sum(hinted <> 0), sum(hinted = 0 AND %2), "
                       "sum(CASE WHEN hinted = 0 THEN %3 ELSE 0 END), count(*), sum(payout) "
                       "FROM hands WHERE game <> '%4' GROUP BY game")
            .arg(TotalsSourceSql(QString(), 3), MistakeCondition, LossTerm, QString::fromStdString(ThisTableName())));
    statements += moved("-");
    return statements;
}

// Additions[k] takes the history from addition level k to k + 1 (PRAGMA user_version), on top of
// schema version 2 and those after it. An addition is what an earlier trainer of this schema version reads
// and writes through unawares (a column with a default, a trigger, an index), so it leaves the
// schema version alone: a version that trainer does not know would have it move the history aside.
std::vector<QStringList> Additions(int schemaVersion)
{
    return {
        // A line is missed by a mistake, not by a hold that is not the chart's (one worth as much
        // as the best is none): the trigger counts that way from now on, and the lines' counts
        // already kept are counted again from the hands. The mistakes' indexes of earlier
        // versions said a mistake another way; MistakeIndexes makes them again.
        {
            QStringLiteral("DROP TRIGGER hands_counted"),
            CountingTrigger(MistakeSqlOf(QStringLiteral("NEW.")), MistakeSqlOf(QStringLiteral("NEW.")),
                            ScaleOf(schemaVersion), LinesKeySql(QStringLiteral("NEW."), schemaVersion),
                            TotalsSourceSql(QStringLiteral("NEW."), schemaVersion)),
            QStringLiteral("UPDATE line_counts SET missed = (SELECT count(*) FROM hands WHERE %2 = "
                           "line_counts.tier AND hands.rule = line_counts.rule AND NOT hands.hinted AND %1) "
                           "WHERE source = 'history'")
                .arg(MistakeSqlOf(QStringLiteral("hands.")), LinesKeySql(QStringLiteral("hands."), schemaVersion)),
            QStringLiteral("DROP INDEX IF EXISTS mistakes_newest"),
            QStringLiteral("DROP INDEX IF EXISTS mistakes_costliest"),
            QStringLiteral("DROP INDEX IF EXISTS mistakes_by_line"),
        },
        // The run a hand was played in (each start of the trainer is one): a replay carries the seed
        // of the hand it repeats, so the seed cannot tell runs apart. 0 for the hands before, and
        // for those an earlier trainer writes.
        {QStringLiteral("ALTER TABLE hands ADD COLUMN run INTEGER NOT NULL DEFAULT 0")},
        GameTotalsAddition(schemaVersion),
    };
}

}  // namespace

std::int64_t HistorySchema::SummaryScale(int schemaVersion) noexcept
{
    return schemaVersion >= 3 ? LossScale : odds::EvScale;
}

QString HistorySchema::GameSourcePrefix()
{
    return QStringLiteral("history/");
}

QString HistorySchema::OtherGamesSql()
{
    return QStringLiteral("game <> '%1'").arg(QString::fromStdString(ThisTableName()));
}

QString HistorySchema::MistakeSql()
{
    return MistakeCondition;
}

QString HistorySchema::LossSql()
{
    return LossTerm;
}

HistorySchema::Verdict HistorySchema::Prepare(QSqlDatabase db, int schemaVersion, StoreNotice::Cause* cause,
                                              QString* reason)
{
    QSqlQuery query(db);
    const auto fail = [&](const QSqlError& error) {
        *reason = error.text();
        *cause = HistoryConnection::CauseOf(error);
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return HistoryConnection::NotOurs(error) ? Verdict::NotOurs : Verdict::Unavailable;
    };
    // IMMEDIATE: two trainers starting at once wait for each other instead of both creating.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(query.lastError());
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return fail(query.lastError());
    QStringList tables;
    while (query.next())
        tables.append(query.value(0).toString());
    int version = 0;
    if (!tables.isEmpty()) {
        if (!tables.contains(QStringLiteral("schema_version"))) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            *reason = QStringLiteral("it is a database of another program");
            return Verdict::NotOurs;
        }
        if (!query.exec(QStringLiteral("SELECT version FROM schema_version")))
            return fail(query.lastError());
        bool ok = false;
        version = query.next() ? query.value(0).toInt(&ok) : -1;
        // Version 0 is the empty database: a file with tables that says 0 was never written by us.
        if (ok && version > schemaVersion) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            *reason = QStringLiteral("it was written by a newer version of the trainer (schema %1; this one knows "
                                     "1 to %2)")
                          .arg(version)
                          .arg(schemaVersion);
            *cause = StoreNotice::Cause::Newer;
            return Verdict::Newer;
        }
        if (!ok || version < 1) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            *reason = QStringLiteral("its schema version cannot be read");
            return Verdict::NotOurs;
        }
    }
    const std::vector<QStringList> migrations = Migrations();
    for (; version < schemaVersion; ++version) {
        const QStringList statements =
            version < static_cast<int>(migrations.size()) ? migrations[static_cast<std::size_t>(version)] : GamesMigration(db);
        for (const QString& statement : statements)
            if (!query.exec(statement)) {
                // SQLite's plain error, here, is a table or column missing or already there: the
                // tables are not those of the version the file names. A full disk, a lock or a
                // read-only file have codes of their own and leave the file to a later start.
                if (HistoryConnection::PlainError(query.lastError())) {
                    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                    *reason = QStringLiteral("its tables are not those of schema %1").arg(version);
                    return Verdict::NotOurs;
                }
                return fail(query.lastError());
            }
        query.prepare(QStringLiteral("UPDATE schema_version SET version = ?"));
        query.addBindValue(version + 1);
        if (!query.exec())
            return fail(query.lastError());
    }
    if (schemaVersion >= AdditionsFrom) {
        if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
            return fail(query.lastError());
        const std::vector<QStringList> additions = Additions(schemaVersion);
        for (auto level = static_cast<std::size_t>(std::max(query.value(0).toInt(), 0)); level < additions.size();
             ++level) {
            for (const QString& statement : additions[level])
                if (!query.exec(statement))
                    return fail(query.lastError());
            if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(level + 1)))
                return fail(query.lastError());
        }
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        return fail(query.lastError());
    // Only once the file is known to be ours: the journal mode is written into its header. WAL lets
    // a trainer read while another writes.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
        return fail(query.lastError());
    // In WAL mode NORMAL keeps the database whole through a crash of the program or the machine and
    // syncs at checkpoints instead of at every hand; what a power cut may take is the last hands.
    if (!query.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
        return fail(query.lastError());
    // Made after the rest, each on its own: one that cannot be made now (a full disk) only slows the
    // review down, and is made at the next start.
    for (const QString& statement : MistakeIndexes())
        query.exec(statement);
    return Verdict::Ours;
}

}  // namespace trainer
