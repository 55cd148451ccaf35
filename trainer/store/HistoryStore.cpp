#include "HistoryStore.h"

#include "HandColumns.h"
#include "HistoryQueries.h"
#include "HistoryRecovery.h"
#include "StatisticsImport.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <set>
#include <utility>

namespace trainer {

HistoryStore::HistoryStore(QString path, int busyTimeoutMs) : HistoryStore(std::move(path), busyTimeoutMs, SchemaVersion)
{
}

HistoryStore::HistoryStore(QString path, int busyTimeoutMs, int schemaVersion)
    : path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs), schemaVersion_(schemaVersion)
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
    return trainer::StatisticsJsonPath(historyPath);
}

bool HistoryStore::Connect(bool readOnly, QString* reason)
{
    return connection_.Open(path_, busyTimeoutMs_, readOnly, &lastCause_, reason);
}

void HistoryStore::Disconnect()
{
    connection_.Close();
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
    using Verdict = HistorySchema::Verdict;
    if (connection_.IsOpen())
        return;
    const QFileInfo info(path_);
    QString reason;
    if (!QDir().mkpath(info.absolutePath()))
        return SayUnavailable(Cause::NoFolder, QStringLiteral("the folder cannot be made"));
    if (info.exists() && !info.isFile())
        return SayUnavailable(Cause::NotAFile, QStringLiteral("it is no file"));
    // Not opened at all: SQLite would make journal files beside it that nobody can write either.
    if (info.exists() && !HistoryRecovery::WritableByMode(path_))
        return SayUnavailable(Cause::ReadOnly, QStringLiteral("the file is read-only"));
    if (!Connect(false, &reason))
        return SayUnavailable(lastCause_, reason);
    Verdict verdict = HistorySchema::Prepare(connection_.Database(), schemaVersion_, &lastCause_, &reason);
    if (verdict == Verdict::NotOurs) {
        Disconnect();
        notices_.push_back(HistoryRecovery::MoveAside(path_, reason));
        if (QFileInfo::exists(path_))
            return;  // it could not be moved: said, and left as it is
        if (!Connect(false, &reason))
            return SayUnavailable(lastCause_, reason);
        verdict = HistorySchema::Prepare(connection_.Database(), schemaVersion_, &lastCause_, &reason);
    }
    if (verdict != Verdict::Ours) {
        Disconnect();
        return SayUnavailable(lastCause_, reason);
    }
    saving_ = true;
    missing_ = HandColumns::Missing(connection_.Database());
    waitingToOpen_ = false;
    ImportStatisticsJson(connection_.Database(), path_, &notices_, HistorySchema::SummaryScale(schemaVersion_));
    LoadStatistics();
}

bool HistoryStore::OpenToRead(QString* reason)
{
    if (connection_.IsOpen())
        return true;
    // No history yet reads as an empty one.
    if (!QFileInfo::exists(path_))
        return HistoryRecovery::MissingReadsEmpty(path_, reason);
    if (!Connect(true, reason))
        return false;
    QSqlQuery query(connection_.Database());
    if (!query.exec(QStringLiteral("SELECT version FROM schema_version")) || !query.next()) {
        if (reason)
            *reason = HistoryConnection::NotOurs(query.lastError()) || query.lastError().type() == QSqlError::NoError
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
    missing_ = HandColumns::Missing(connection_.Database());
    if (version == SchemaVersion)
        LoadStatistics();
    return true;
}

void HistoryStore::LoadStatistics()
{
    stored_ = HistoryQueries::Totals(connection_.Database());
    storedGames_ = HistoryQueries::GameTotals(connection_.Database(), stored_);
}

std::vector<StoreNotice> HistoryStore::TakeNotices()
{
    return std::exchange(notices_, {});
}

bool HistoryStore::Record(const HandRecord& hand)
{
    queue_.Add(hand);
    return Flush();
}

bool HistoryStore::Flush()
{
    if (!saving_ && waitingToOpen_)
        Open();
    if (!saving_)
        return queue_.Empty();
    if (queue_.Empty())
        return true;
    QString reason;
    if (!queue_.Write(connection_.Database(), missing_, &lastCause_, &reason)) {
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
    for (const HandRecord& hand : queue_.Pending())
        statistics.Record(hand);
    return statistics;
}

Statistics HistoryStore::AllTime(const std::string& game) const
{
    const auto found = storedGames_.find(game);
    Statistics statistics = found == storedGames_.end() ? Statistics{} : found->second;
    for (const HandRecord& hand : queue_.Pending())
        if (hand.game == game)
            statistics.RecordInGame(hand);
    return statistics;
}

std::vector<std::string> HistoryStore::Games() const
{
    std::set<std::string> games;
    for (const auto& [game, statistics] : storedGames_)
        if (statistics.hands > 0)
            games.insert(game);
    for (const HandRecord& hand : queue_.Pending())
        games.insert(hand.game);
    return {games.begin(), games.end()};
}

bool HistoryStore::ReadHands(const std::function<bool(const HandRecord&)>& visit, QString* reason) const
{
    bool stopped = false;
    const auto written = [&](const HandRecord& hand) { return !(stopped = !visit(hand)); };
    if (connection_.IsOpen() && !HistoryQueries::ReadHands(connection_.Database(), missing_, path_, written, reason))
        return false;
    if (stopped)
        return true;
    for (const HandRecord& hand : queue_.Pending())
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

HandCursor HistoryStore::Mistakes(const MistakeFilter& filter, const StoredHand* after, int limit) const
{
    if (!connection_.IsOpen())
        return {};
    return HistoryQueries::Mistakes(connection_.Database(), filter, after, limit, WithGame());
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

std::vector<MistakeLine> HistoryStore::MistakeLines(const std::string& game) const
{
    if (!connection_.IsOpen())
        return {};
    return HistoryQueries::MistakeLines(connection_.Database(), game, WithGame());
}

std::map<std::string, LineHistory> HistoryStore::LineHistories(const std::string& game, odds::Tier tier) const
{
    if (!connection_.IsOpen())
        return {};
    return HistoryQueries::LineHistories(connection_.Database(), game, tier, WithGame());
}

bool HistoryStore::Reset(QString* reason)
{
    if (saving_ && !HistoryQueries::Clear(connection_.Database(), reason))
        return false;
    queue_.Clear();
    stored_ = {};
    storedGames_.clear();
    return true;
}

}  // namespace trainer
