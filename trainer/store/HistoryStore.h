#pragma once
// The trainer's hand history: one SQLite database (Qt SQL, QSQLITE) in the application's data
// folder, one row per hand, written in one transaction per hand. The all-time statistics are
// summary tables that triggers keep in step with the rows, plus the figures of an imported
// statistics.json of earlier versions, which has no rows. WAL and a busy timeout let two trainers
// record at once.
//
// A player's history is never moved or rewritten because it could not be opened for a moment
// (permissions, a lock): such a store plays on without saving. Only a file that opens and is not
// ours (no database, a schema this version cannot migrate) is moved aside; one a newer version
// wrote is left as it is, and this version plays on without saving.
//
// In parts: the connection (HistoryConnection), the schema and its migrations (HistorySchema),
// what is moved aside and when (HistoryRecovery), the import of statistics.json
// (StatisticsImport), the hands waiting to be written (WriteQueue), the review's and the drills'
// questions (HistoryQueries), a row's columns (HandColumns) and the CSV export (HistoryExport).
// The tests reach what the program never does through HistoryStoreTesting.h.

#include "HandCursor.h"
#include "History.h"
#include "HistoryConnection.h"
#include "HistorySchema.h"
#include "StoreNotice.h"
#include "WriteQueue.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace trainer {

class HistoryStore : public History {
public:
    static constexpr int SchemaVersion = HistorySchema::Version;

    // path: the database file. busyTimeoutMs: how long a write waits for another trainer's.
    explicit HistoryStore(QString path, int busyTimeoutMs = 5000);
    ~HistoryStore() override;
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // <AppDataLocation>/history.sqlite
    static QString DefaultPath();
    // The statistics file of earlier versions, beside the history.
    static QString StatisticsJsonPath(const QString& historyPath);

    // Opens for play: makes the folder and the schema, migrates, imports statistics.json once,
    // moves aside a file that is not ours, leaves one a newer version wrote as it is. Never throws; IsSaving() and TakeNotices() tell.
    void Open();
    // Opens only to read (the export): creates, migrates, imports and moves nothing. False with a
    // reason when the history cannot be read; a missing file reads as an empty history.
    bool OpenToRead(QString* reason);

    bool IsSaving() const noexcept { return saving_; }
    const QString& Path() const noexcept { return path_; }

    // The notices gathered since the last call.
    std::vector<StoreNotice> TakeNotices();

    // Writes the hand, after any hands a failed write kept, in one transaction. False when it is
    // kept in memory instead (a failing write, said once until a write succeeds, or no saving).
    bool Record(const HandRecord& hand) override;
    // Writes the hands kept in memory, opening the history first when another program held it at
    // the start; says nothing it has said already. True when none are left. A write reads the
    // summary again, with the hands other trainers wrote meanwhile.
    bool Flush();
    // Hands kept in memory that a later Flush may write (the history is open, or waits for a lock).
    bool MayWriteLater() const noexcept { return saving_ || waitingToOpen_; }
    // The hands not written yet, oldest first.
    const std::vector<HandRecord>& Pending() const noexcept { return queue_.Pending(); }
    // The imported figures, the history's summary and the hands not yet written.
    Statistics AllTime() const override;
    Statistics AllTime(const std::string& game) const override;
    std::vector<std::string> Games() const override;
    // Every hand, oldest first, then the hands not yet written; visit returns false to stop.
    // False with a reason when the history cannot be read.
    bool ReadHands(const std::function<bool(const HandRecord&)>& visit, QString* reason) const;
    bool ReadHands(const std::function<bool(const HandRecord&)>& visit, std::string* reason) const override;
    // The written hands that were mistakes, as History::MistakesPage says, in a cursor: read it to
    // its end, and soon (HistoryQueries::Mistakes). At its end at once when nothing can be read.
    HandCursor Mistakes(const MistakeFilter& filter, const StoredHand* after = nullptr, int limit = -1) const;
    // A page of them, read to its end at once.
    std::vector<StoredHand> MistakesPage(const MistakeFilter& filter, const StoredHand* after,
                                         int limit) const override;
    std::vector<MistakeLine> MistakeLines(const std::string& game) const override;
    // Clears the history, its summary and the imported figures. False with a reason.
    bool Reset(QString* reason);
    std::map<std::string, LineHistory> LineHistories(const std::string& game, odds::Tier tier) const override;

private:
    friend class HistoryStoreTesting;
    // schemaVersion: what Open migrates to; only the tests of an upgrade make an older history.
    HistoryStore(QString path, int busyTimeoutMs, int schemaVersion);
    bool Connect(bool readOnly, QString* reason);
    // Says the history cannot be opened now: once, and to be tried again when it is only held.
    void SayUnavailable(StoreNotice::Cause cause, const QString& reason);
    void Disconnect();
    void LoadStatistics();
    bool WithGame() const { return !missing_.contains(QStringLiteral("game")); }

    QString path_;
    int busyTimeoutMs_;
    int schemaVersion_;
    HistoryConnection connection_;
    bool saving_ = false;
    bool writeFailureSaid_ = false;
    QStringList missing_;  // the later columns the file's hands lack
    bool waitingToOpen_ = false;         // another program held the history at Open
    bool busySaid_ = false;
    StoreNotice::Cause lastCause_ = StoreNotice::Cause::Other;  // of the last failure
    Statistics stored_;  // what the database holds, as last read
    std::map<std::string, Statistics> storedGames_;  // the same by game
    WriteQueue queue_;   // not written yet
    std::vector<StoreNotice> notices_;
};

}  // namespace trainer
