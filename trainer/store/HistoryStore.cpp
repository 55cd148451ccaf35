#include "HistoryStore.h"

#include "Combinatorics.h"
#include "StatisticsJson.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <tuple>

#include <unistd.h>

namespace trainer {

namespace {

// SQLite's primary result codes that Qt SQL reports as the native error code.
constexpr int SqliteError = 1;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

// Larger than this is no statistics file of ours (a few hundred lines at most).
constexpr qint64 MaxStatisticsFileSize = 4 * 1024 * 1024;

// The trigger that counts each hand into the summary, hinted hands apart: `mistake` and `missed`
// say over NEW whether the hand was a mistake and whether it missed its line.
QString CountingTrigger(const QString& mistake, const QString& missed)
{
    return QStringLiteral(R"(CREATE TRIGGER hands_counted AFTER INSERT ON hands BEGIN
            INSERT INTO totals (source, hands, hinted, mistakes, given_scaled, staked, paid)
                VALUES ('history', 1, NEW.hinted <> 0, NEW.hinted = 0 AND %1,
                        CASE WHEN NEW.hinted = 0
                             THEN (NEW.best_expected - NEW.expected) * (7669695 / NEW.divisor) ELSE 0 END,
                        1, NEW.payout)
                ON CONFLICT (source) DO UPDATE SET hands = hands + 1, hinted = hinted + excluded.hinted,
                    mistakes = mistakes + excluded.mistakes, given_scaled = given_scaled + excluded.given_scaled,
                    staked = staked + 1, paid = paid + excluded.paid;
            INSERT INTO line_counts (source, tier, rule, decided, missed)
                SELECT 'history', NEW.tier, NEW.rule, 1, %2 WHERE NEW.hinted = 0
                ON CONFLICT (source, tier, rule) DO UPDATE SET decided = decided + 1,
                    missed = missed + excluded.missed;
        END)")
        .arg(mistake, missed);
}

// Migrations[k] takes the schema from version k to k + 1; an empty database is version 0. The
// summary tables are kept by triggers in the transaction of each hand, so they are the history
// summed and nothing else; the 'imported' rows hold the figures of a statistics.json, which has no
// hands. given_scaled is the expected payout given up in units of 1 / 7669695 (the least common
// multiple of all draw counts), so it sums exactly.
const std::vector<QStringList> Migrations = {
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
        CountingTrigger(QStringLiteral("NEW.expected <> NEW.best_expected"), QStringLiteral("NOT NEW.followed")),
    },
};
static_assert(odds::EvScale == 7'669'695, "the schema's triggers and checks carry the scale");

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

// What a mistake gave up in units of 1 / 7669695 as the summary sums it (exact across divisors):
// the review filters and orders by these, and the indexes below say them the same way, or SQLite
// would not use them.
const QString MistakeSql = MistakeSqlOf();
const QString LossSql = QStringLiteral("(best_expected - expected) * (7669695 / divisor)");

// What the review asks of the mistakes alone: newest first, costliest first and counted by line
// (hinted hands apart). Partial indexes of the mistakes keep each from reading every hand. They add
// no column and change no meaning, so they need no schema version: an earlier trainer reads and
// writes the file as before, and SQLite keeps them in step with every hand written.
QStringList MistakeIndexes()
{
    const QString index = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON hands (%2) WHERE %3");
    return {index.arg(QStringLiteral("mistakes_newest"), QStringLiteral("time DESC, id DESC"), MistakeSql),
            index.arg(QStringLiteral("mistakes_costliest"), LossSql + QStringLiteral(" DESC, time DESC, id DESC"),
                      MistakeSql),
            index.arg(QStringLiteral("mistakes_by_line"), QStringLiteral("tier, rule, line, hinted"), MistakeSql)};
}

// Additions[k] takes the history from addition level k to k + 1 (PRAGMA user_version), on top of
// the current schema version. An addition is what an earlier trainer of this schema version reads
// and writes through unawares (a column with a default, a trigger, an index), so it leaves the
// schema version alone: a version that trainer does not know would have it move the history aside.
std::vector<QStringList> Additions()
{
    return {
        // A line is missed by a mistake, not by a hold that is not the chart's (one worth as much
        // as the best is none): the trigger counts that way from now on, and the lines' counts
        // already kept are counted again from the hands. The mistakes' indexes of earlier
        // versions said a mistake another way; MistakeIndexes makes them again.
        {
            QStringLiteral("DROP TRIGGER hands_counted"),
            CountingTrigger(MistakeSqlOf(QStringLiteral("NEW.")), MistakeSqlOf(QStringLiteral("NEW."))),
            QStringLiteral("UPDATE line_counts SET missed = (SELECT count(*) FROM hands WHERE hands.tier = "
                           "line_counts.tier AND hands.rule = line_counts.rule AND NOT hands.hinted AND %1) "
                           "WHERE source = 'history'")
                .arg(MistakeSqlOf(QStringLiteral("hands."))),
            QStringLiteral("DROP INDEX IF EXISTS mistakes_newest"),
            QStringLiteral("DROP INDEX IF EXISTS mistakes_costliest"),
            QStringLiteral("DROP INDEX IF EXISTS mistakes_by_line"),
        },
        // The run a hand was played in (each start of the trainer is one): a replay carries the seed
        // of the hand it repeats, so the seed cannot tell runs apart. 0 for the hands before, and
        // for those an earlier trainer writes.
        {QStringLiteral("ALTER TABLE hands ADD COLUMN run INTEGER NOT NULL DEFAULT 0")},
    };
}

QString NewConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("tarvello-history-%1").arg(++counter);
}

QString Stamp()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

bool NotOurs(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt();
    return code == SqliteNotADatabase || code == SqliteCorrupt;
}

// SQLite's primary result codes (an extended code carries its primary one in the low byte).
StoreNotice::Cause CauseOf(const QSqlError& error)
{
    using Cause = StoreNotice::Cause;
    switch (error.nativeErrorCode().toInt() & 0xff) {
    case 5:   // SQLITE_BUSY
    case 6:   // SQLITE_LOCKED
        return Cause::Busy;
    case 13:  // SQLITE_FULL
        return Cause::Full;
    case 8:   // SQLITE_READONLY
        return Cause::ReadOnly;
    case 3:   // SQLITE_PERM
    case 10:  // SQLITE_IOERR
    case 14:  // SQLITE_CANTOPEN
    case 23:  // SQLITE_AUTH
        return Cause::Inaccessible;
    default:
        return Cause::Other;
    }
}

// Whether the file's own mode lets this user write it. Root writes any file whatever its mode,
// and access() says so; but a file made read-only (mode 0444) is the player's wish that it not be
// written, which root honours here too: any write bit lets root write, none stops it.
bool WritableByMode(const QString& path)
{
    const QFileInfo info(path);
    if (geteuid() == 0)
        return (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) != 0;
    return info.isWritable();
}

// The five cards as the odds command writes them, space-separated, in dealt order.
QString CardsText(const odds::FiveCards& cards)
{
    return QString::fromStdString(odds::KeptCardsText(cards, 31u, ""));
}

// A new name beside `path` with `suffix`, made unique by the time when it is taken.
QString FreeName(const QString& path, const QString& suffix)
{
    QString name = path + suffix;
    if (QFileInfo::exists(name))
        name += QLatin1Char('-') + Stamp();
    return name;
}

}  // namespace

HistoryStore::HistoryStore(QString path, int busyTimeoutMs, int schemaVersion)
    : path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs), schemaVersion_(schemaVersion),
      connection_(NewConnectionName())
{
}

HistoryStore::~HistoryStore()
{
    Disconnect();
}

QString HistoryStore::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/history.sqlite");
}

QString HistoryStore::StatisticsJsonPath(const QString& historyPath)
{
    return QFileInfo(historyPath).dir().filePath(QStringLiteral("statistics.json"));
}

bool HistoryStore::Connect(bool readOnly, QString* reason)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(path_);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_);
        if (readOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        connected_ = db.open();
        if (!connected_) {
            lastCause_ = CauseOf(db.lastError());
            if (reason)
                *reason = db.lastError().text();
        }
    }
    if (!connected_)
        QSqlDatabase::removeDatabase(connection_);
    return connected_;
}

void HistoryStore::Disconnect()
{
    if (!connected_)
        return;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
    connected_ = false;
    saving_ = false;
}

void HistoryStore::SayUnavailable(StoreNotice::Cause cause, const QString& reason)
{
    // Held by another program is a moment's condition: the hands wait and Flush tries again.
    waitingToOpen_ = cause == StoreNotice::Cause::Busy;
    if (waitingToOpen_) {
        if (!std::exchange(busySaid_, true))
            notices_.push_back({StoreNotice::Kind::Busy, path_, {}, reason, cause});
        return;
    }
    notices_.push_back({StoreNotice::Kind::Unavailable, path_, {}, reason, cause});
}

void HistoryStore::Open()
{
    using Cause = StoreNotice::Cause;
    if (connected_)
        return;
    const QFileInfo info(path_);
    QString reason;
    if (!QDir().mkpath(info.absolutePath()))
        return SayUnavailable(Cause::NoFolder, QStringLiteral("the folder cannot be made"));
    if (info.exists() && !info.isFile())
        return SayUnavailable(Cause::NotAFile, QStringLiteral("it is no file"));
    // Not opened at all: SQLite would make journal files beside it that nobody can write either.
    if (info.exists() && !WritableByMode(path_))
        return SayUnavailable(Cause::ReadOnly, QStringLiteral("the file is read-only"));
    if (!Connect(false, &reason))
        return SayUnavailable(lastCause_, reason);
    Verdict verdict = PrepareSchema(&reason);
    if (verdict == Verdict::NotOurs) {
        MoveAside(reason);
        if (QFileInfo::exists(path_))
            return;  // it could not be moved: said, and left as it is
        if (!Connect(false, &reason))
            return SayUnavailable(lastCause_, reason);
        verdict = PrepareSchema(&reason);
    }
    if (verdict != Verdict::Ours) {
        Disconnect();
        return SayUnavailable(lastCause_, reason);
    }
    saving_ = true;
    ReadColumns();
    waitingToOpen_ = false;
    ImportStatisticsJson();
    LoadStatistics();
}

bool HistoryStore::OpenToRead(QString* reason)
{
    if (connected_)
        return true;
    if (!QFileInfo::exists(path_)) {
        // No history yet reads as an empty one; a path that cannot be looked into (a file where a
        // folder should be, a folder that cannot be entered) is no answer at all.
        QFileInfo folder(QFileInfo(path_).absolutePath());
        while (!folder.exists() && !folder.isRoot())
            folder = QFileInfo(folder.absolutePath());
        if (folder.exists() && (!folder.isDir() || !folder.isExecutable())) {
            if (reason)
                *reason = folder.isDir() ? QStringLiteral("%1 cannot be read: the folder %2 cannot be entered")
                                               .arg(path_, folder.filePath())
                                         : QStringLiteral("%1 cannot be read: %2 is a file, not a folder")
                                               .arg(path_, folder.filePath());
            return false;
        }
        return true;
    }
    if (!Connect(true, reason))
        return false;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.exec(QStringLiteral("SELECT version FROM schema_version")) || !query.next()) {
        if (reason)
            *reason = NotOurs(query.lastError()) || query.lastError().type() == QSqlError::NoError
                          ? QStringLiteral("%1 is not a Tarvello history").arg(path_)
                          : query.lastError().text();
        query.finish();
        Disconnect();
        return false;
    }
    const int version = query.value(0).toInt();
    query.finish();
    // The hands have had every column since version 1: an older history is read as it is (a reader
    // migrates nothing).
    if (version < 1 || version > SchemaVersion) {
        if (reason)
            *reason = QStringLiteral("%1 has schema version %2; this version reads 1 to %3")
                          .arg(path_)
                          .arg(version)
                          .arg(SchemaVersion);
        Disconnect();
        return false;
    }
    ReadColumns();
    if (version == SchemaVersion)
        LoadStatistics();
    return true;
}

HistoryStore::Verdict HistoryStore::PrepareSchema(QString* reason)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery query(db);
    const auto fail = [&](const QSqlError& error) {
        *reason = error.text();
        lastCause_ = CauseOf(error);
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return NotOurs(error) ? Verdict::NotOurs : Verdict::Unavailable;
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
        if (!ok || version < 1 || version > schemaVersion_) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            *reason = version > schemaVersion_
                          ? QStringLiteral("it was written by a newer version (schema %1)").arg(version)
                          : QStringLiteral("its schema version cannot be read");
            return Verdict::NotOurs;
        }
    }
    for (; version < schemaVersion_; ++version) {
        for (const QString& statement : Migrations[static_cast<std::size_t>(version)])
            if (!query.exec(statement)) {
                // SQLite's plain error, here, is a table or column missing or already there: the
                // tables are not those of the version the file names. A full disk, a lock or a
                // read-only file have codes of their own and leave the file to a later start.
                if (query.lastError().nativeErrorCode().toInt() == SqliteError) {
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
    if (schemaVersion_ == SchemaVersion) {
        if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
            return fail(query.lastError());
        const std::vector<QStringList> additions = Additions();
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

void HistoryStore::MoveAside(const QString& reason)
{
    Disconnect();
    const QString aside = FreeName(path_, QStringLiteral(".unreadable-") + Stamp());
    if (!QFile::rename(path_, aside)) {
        notices_.push_back(
            {StoreNotice::Kind::Unavailable, path_, {}, reason + QStringLiteral("; it cannot be moved aside")});
        return;
    }
    // SQLite finds the journal files by the database's name: they go with it.
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(path_ + suffix))
            QFile::rename(path_ + suffix, aside + suffix);
    notices_.push_back({StoreNotice::Kind::KeptAside, path_, aside, reason});
}

void HistoryStore::ImportStatisticsJson()
{
    const QString json = StatisticsJsonPath(path_);
    const QFileInfo info(json);
    if (!info.exists())
        return;
    QFile file(json);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        // Perhaps unreadable only for now: left as it is for the next start.
        notices_.push_back({StoreNotice::Kind::StatisticsUnreadable,
                            json,
                            {},
                            info.isFile() ? file.errorString() : QStringLiteral("it is no file")});
        return;
    }
    const std::optional<Statistics> statistics =
        info.size() <= MaxStatisticsFileSize ? StatisticsFromJson(file.readAll()) : std::nullopt;
    file.close();
    if (!statistics) {
        const QString aside = FreeName(json, QStringLiteral(".unreadable-") + Stamp());
        if (QFile::rename(json, aside))
            notices_.push_back({StoreNotice::Kind::StatisticsKeptAside, json, aside, {}});
        else
            notices_.push_back({StoreNotice::Kind::StatisticsUnreadable, json, {}, file.errorString()});
        return;
    }

    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery query(db);
    const auto fail = [&] {
        notices_.push_back({StoreNotice::Kind::StatisticsUnreadable, json, {}, query.lastError().text()});
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    };
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")) ||
        !query.exec(QStringLiteral("SELECT count(*) FROM totals WHERE source = 'imported'")) || !query.next())
        return fail();
    // Imported before, but the file could not be renamed then: only the rename is left to do.
    if (query.value(0).toInt() == 0) {
        query.prepare(QStringLiteral("INSERT INTO totals (source, hands, mistakes, given_scaled, staked, paid) "
                                     "VALUES ('imported', ?, ?, ?, ?, ?)"));
        for (const qint64 value :
             {statistics->hands, statistics->mistakes, statistics->givenScaled, statistics->hands, statistics->paid})
            query.addBindValue(value);
        if (!query.exec())
            return fail();
        query.prepare(QStringLiteral("INSERT INTO line_counts (source, tier, rule, decided, missed) "
                                     "VALUES ('imported', ?, ?, ?, ?)"));
        for (const auto& [tier, rules] : statistics->lines)
            for (const auto& [rule, count] : rules) {
                query.addBindValue(QString::fromStdString(tier));
                query.addBindValue(QString::fromStdString(rule));
                query.addBindValue(static_cast<qint64>(count.decided));
                query.addBindValue(static_cast<qint64>(count.missed));
                if (!query.exec())
                    return fail();
            }
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        return fail();
    QFile::rename(json, FreeName(json, QStringLiteral(".imported")));
}

void HistoryStore::ReadColumns()
{
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    hasRun_ = query.exec(QStringLiteral("SELECT count(*) FROM pragma_table_info('hands') WHERE name = 'run'")) &&
              query.next() && query.value(0).toInt() == 1;
}

void HistoryStore::LoadStatistics()
{
    Statistics statistics;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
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
    stored_ = std::move(statistics);
}

std::map<std::string, LineHistory> HistoryStore::LineHistories(odds::Tier tier) const
{
    std::map<std::string, LineHistory> lines;
    if (!connected_)
        return lines;
    const QString tierName = QString::fromLatin1(odds::TierName(tier));
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    // A hold that is no mistake gives up nothing: the payout given up is every hand's.
    query.prepare(QStringLiteral("SELECT rule, count(*), total(%1), total((best_expected - expected) * 1.0 / divisor) "
                                 "FROM hands WHERE tier = ? AND NOT hinted GROUP BY rule")
                      .arg(MistakeSql));
    query.addBindValue(tierName);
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
                                 "WHERE tier = ? AND NOT hinted) WHERE misses = 0 GROUP BY rule")
                      .arg(MistakeSql));
    query.addBindValue(tierName);
    if (query.exec())
        while (query.next())
            lines[query.value(0).toString().toStdString()].rightInARow = query.value(1).toInt();
    return lines;
}

std::vector<StoreNotice> HistoryStore::TakeNotices()
{
    return std::exchange(notices_, {});
}

bool HistoryStore::WritePending(QString* reason)
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery query(db);
    const auto fail = [&](const QSqlQuery& failed) {
        *reason = failed.lastError().text();
        lastCause_ = CauseOf(failed.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(query);
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO hands (time, mode, tier, seed, deal, dealt, hold, best_hold, drawn_hold, expected, "
                       "best_expected, divisor, line, rule, followed, final, payout, hinted, decide_ms%1) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%2)")
            .arg(hasRun_ ? QStringLiteral(", run") : QString(), hasRun_ ? QStringLiteral(", ?") : QString()));
    for (const HandRecord& hand : pending_) {
        // Bound by place, every value anew: a statement run more than once keeps no stale value.
        int column = 0;
        const auto bind = [&](const QVariant& value) { insert.bindValue(column++, value); };
        bind(static_cast<qint64>(hand.timeMs));
        bind(QString::fromLatin1(ModeName(hand.mode)));
        bind(QString::fromLatin1(odds::TierName(hand.tier)));
        bind(static_cast<qint64>(hand.seed));
        bind(static_cast<qint64>(hand.deal));
        bind(CardsText(hand.dealt));
        bind(hand.hold);
        bind(hand.bestHold);
        bind(hand.drawnHold);
        bind(static_cast<qint64>(hand.expected));
        bind(static_cast<qint64>(hand.bestExpected));
        bind(static_cast<qint64>(hand.divisor));
        bind(hand.line);
        bind(QString::fromStdString(hand.rule));
        bind(hand.followed ? 1 : 0);
        bind(CardsText(hand.final));
        bind(hand.payout);
        bind(hand.hinted ? 1 : 0);
        bind(static_cast<qint64>(hand.decideMs));
        if (hasRun_)
            bind(static_cast<qint64>(hand.run));
        if (!insert.exec())
            return fail(insert);
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        return fail(query);
    pending_.clear();
    return true;
}

bool HistoryStore::Record(const HandRecord& hand)
{
    pending_.push_back(hand);
    return Flush();
}

bool HistoryStore::Flush()
{
    if (!saving_ && waitingToOpen_)
        Open();
    if (!saving_)
        return pending_.empty();
    if (pending_.empty())
        return true;
    QString reason;
    if (!WritePending(&reason)) {
        if (!writeFailureSaid_)
            notices_.push_back({StoreNotice::Kind::WriteFailed, path_, {}, reason, lastCause_});
        writeFailureSaid_ = true;
        return false;
    }
    writeFailureSaid_ = false;
    LoadStatistics();  // with the hands another trainer wrote meanwhile
    return true;
}

Statistics HistoryStore::AllTime() const
{
    Statistics statistics = stored_;
    for (const HandRecord& hand : pending_)
        statistics.Record(hand);
    return statistics;
}

bool HistoryStore::ReadHands(const std::function<bool(const HandRecord&)>& visit, QString* reason) const
{
    if (connected_) {
        QSqlQuery query(QSqlDatabase::database(connection_, false));
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT id, %1 FROM hands ORDER BY time, id").arg(HandCursor::Columns(hasRun_)))) {
            *reason = query.lastError().text();
            return false;
        }
        HandCursor cursor(std::move(query));
        StoredHand stored;
        while (cursor.Next(&stored))
            if (!visit(stored.hand))
                return true;
        if (!cursor.Error().isEmpty()) {
            *reason = QStringLiteral("%1: %2").arg(path_, cursor.Error());
            return false;
        }
    }
    for (const HandRecord& hand : pending_)
        if (!visit(hand))
            break;
    return true;
}

bool HistoryStore::ReadHands(const std::function<bool(const HandRecord&)>& visit, std::string* reason) const
{
    QString text;
    const bool read = ReadHands(visit, &text);
    if (!read)
        *reason = text.toStdString();
    return read;
}

QString HistoryStore::MistakesSql(const MistakeFilter& filter, bool after, int limit)
{
    // The sort key, whose values go on after the hand given: for the costliest first the loss in
    // units of 1 / 7669695, as the summary sums it (exact across divisors), then the time and the row.
    const bool costliest = filter.order == MistakeFilter::Order::Costliest;
    QString where = MistakeSql;
    if (filter.line)
        where += QStringLiteral(" AND tier = ? AND rule = ?");
    if (after)
        where += costliest ? QStringLiteral(" AND (%1, time, id) < (?, ?, ?)").arg(LossSql)
                           : QStringLiteral(" AND (time, id) < (?, ?)");
    const QString order =
        costliest ? QStringLiteral("%1 DESC, time DESC, id DESC").arg(LossSql) : QStringLiteral("time DESC, id DESC");
    // A limit given as a number, not bound: SQLite keeps only that many rows while it sorts when
    // it knows the limit as it plans the query.
    return QStringLiteral("SELECT id, %1 FROM hands WHERE %2 ORDER BY %3%4")
        .arg(HandCursor::Columns(), where, order, limit >= 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString());
}

HandCursor HistoryStore::Mistakes(const MistakeFilter& filter, const StoredHand* after, int limit) const
{
    if (!connected_)
        return {};
    const bool costliest = filter.order == MistakeFilter::Order::Costliest;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    query.prepare(MistakesSql(filter, after != nullptr, limit));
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

std::vector<StoredHand> HistoryStore::MistakesPage(const MistakeFilter& filter, const StoredHand* after,
                                                   int limit) const
{
    std::vector<StoredHand> page;
    HandCursor cursor = Mistakes(filter, after, limit);
    StoredHand hand;
    while (cursor.Next(&hand))  // to its end, which ends the query
        page.push_back(hand);
    return page;
}

QString HistoryStore::MistakeLinesSql()
{
    // SQLite takes the bare column `line` from the row that gives max(id): the latest place. A
    // hinted hand is listed, but counts as no mistake, as in the statistics.
    return QStringLiteral("SELECT tier, rule, line, max(id), total(NOT hinted) FROM hands WHERE %1 GROUP BY tier, rule")
        .arg(MistakeSql);
}

std::vector<MistakeLine> HistoryStore::MistakeLines() const
{
    std::vector<MistakeLine> lines;
    if (!connected_)
        return lines;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    if (!query.exec(MistakeLinesSql()))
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

bool HistoryStore::Reset(QString* reason)
{
    if (saving_) {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        QSqlQuery query(db);
        for (const char* statement :
             {"BEGIN IMMEDIATE", "DELETE FROM hands", "DELETE FROM totals", "DELETE FROM line_counts", "COMMIT"})
            if (!query.exec(QString::fromLatin1(statement))) {
                *reason = query.lastError().text();
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
                return false;
            }
    }
    pending_.clear();
    stored_ = {};
    return true;
}

}  // namespace trainer
