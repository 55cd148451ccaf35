#pragma once
// The trainer's hand history: one SQLite database (Qt SQL, QSQLITE) in the application's data
// folder, one row per hand, written in one transaction per hand. The all-time statistics are
// summary tables that triggers keep in step with the rows, plus the figures of an imported
// statistics.json of earlier versions, which has no rows. WAL and a busy timeout let two trainers
// record at once.
//
// A player's history is never moved or rewritten because it could not be opened for a moment
// (permissions, a lock): such a store plays on without saving. Only a file that opens and is not
// ours (no database, a schema this version cannot migrate, a newer version) is moved aside.

#include "HandCursor.h"
#include "History.h"

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trainer {

// What the player is told, once each.
struct StoreNotice {
    enum class Kind {
        Unavailable,           // the history cannot be opened; nothing is saved (path, cause, reason)
        Busy,                  // another program holds the history; the hands wait until it is free
        KeptAside,             // a file that is not ours was moved from path to aside
        StatisticsKeptAside,   // a broken statistics.json was moved from path to aside
        StatisticsUnreadable,  // statistics.json cannot be read now; left for the next start (path, reason)
        WriteFailed,           // a hand could not be written; it is kept and written later (path, cause, reason)
    };
    // What went wrong, for the player's words; the reason keeps the system's or SQLite's text.
    enum class Cause {
        Other,       // only the reason says
        Busy,        // another program holds the history
        Full,        // the disk (or the database's limit) is full
        ReadOnly,    // the file, or where it lies, cannot be written
        NoFolder,    // the folder cannot be made
        NotAFile,    // a folder or a device stands where the file should be
        Inaccessible // permissions, or a disk that fails
    };
    Kind kind;
    QString path;
    QString aside;
    QString reason;
    Cause cause = Cause::Other;
};

class HistoryStore : public History {
public:
    static constexpr int SchemaVersion = 2;

    // path: the database file. busyTimeoutMs: how long a write waits for another trainer's.
    // schemaVersion: what Open migrates to; only the tests of an upgrade make an older history.
    explicit HistoryStore(QString path, int busyTimeoutMs = 5000, int schemaVersion = SchemaVersion);
    ~HistoryStore() override;
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // <AppDataLocation>/history.sqlite
    static QString DefaultPath();
    // The statistics file of earlier versions, beside the history.
    static QString StatisticsJsonPath(const QString& historyPath);

    // Opens for play: makes the folder and the schema, migrates, imports statistics.json once,
    // moves aside a file that is not ours. Never throws; IsSaving() and TakeNotices() tell.
    void Open();
    // Opens only to read (the export): creates, migrates, imports and moves nothing. False with a
    // reason when the history cannot be read; a missing file reads as an empty history.
    bool OpenToRead(QString* reason);

    bool IsSaving() const noexcept { return saving_; }
    const QString& Path() const noexcept { return path_; }
    // The Qt SQL connection of this store (unique to it), for tests that inject faults.
    const QString& ConnectionName() const noexcept { return connection_; }

    // The notices gathered since the last call.
    std::vector<StoreNotice> TakeNotices();

    // Writes the hand, after any hands a failed write kept, in one transaction. False when it is
    // kept in memory instead (a failing write, said once until a write succeeds, or no saving).
    bool Record(const HandRecord& hand) override;
    // Writes the hands kept in memory, opening the history first when another program held it at
    // the start; says nothing it has said already. True when none are left.
    bool Flush();
    // Hands kept in memory that a later Flush may write (the history is open, or waits for a lock).
    bool MayWriteLater() const noexcept { return saving_ || waitingToOpen_; }
    // The hands not written yet, oldest first.
    const std::vector<HandRecord>& Pending() const noexcept { return pending_; }
    // The imported figures, the history's summary and the hands not yet written.
    Statistics AllTime() const override;
    // Every hand, oldest first, then the hands not yet written; visit returns false to stop.
    // False with a reason when the history cannot be read.
    bool ReadHands(const std::function<bool(const HandRecord&)>& visit, QString* reason) const;
    bool ReadHands(const std::function<bool(const HandRecord&)>& visit, std::string* reason) const override;
    // The written hands that were mistakes (worth less than the best hold), the costliest first
    // (newest first among equals) or the newest first: at most `limit` of them (all when
    // negative), those that come after `after` (a hand an earlier call gave) when it is given, so
    // a long list is read a page at a time. At its end at once when nothing can be read. Read it to
    // its end, and soon: until then its query holds this connection to a snapshot of the
    // database (another trainer's hands unseen, the journal unable to shrink).
    HandCursor Mistakes(const MistakeFilter& filter, const StoredHand* after = nullptr, int limit = -1) const;
    // A page of them, read to its end at once.
    std::vector<StoredHand> MistakesPage(const MistakeFilter& filter, const StoredHand* after,
                                         int limit) const override;
    // The lines those mistakes were made on, by tier and place in the chart.
    std::vector<MistakeLine> MistakeLines() const override;
    // The queries the two above run (after: a page after a hand given), whose plans are tested to
    // read the mistakes' indexes rather than every hand.
    static QString MistakesSql(const MistakeFilter& filter, bool after, int limit);
    static QString MistakeLinesSql();
    // Clears the history, its summary and the imported figures. False with a reason.
    bool Reset(QString* reason);
    // The tier's chart lines as the recorded hands saw them, by rule text: how often each decided,
    // how many of them were mistakes and what they gave up, and how many of its latest hands were
    // right since its last mistake; hinted hands left out. Empty when the history cannot be read.
    std::map<std::string, LineHistory> LineHistories(odds::Tier tier) const override;

private:
    enum class Verdict { Ours, NotOurs, Unavailable };
    bool Connect(bool readOnly, QString* reason);
    // Says the history cannot be opened now: once, and to be tried again when it is only held.
    void SayUnavailable(StoreNotice::Cause cause, const QString& reason);
    void Disconnect();
    Verdict PrepareSchema(QString* reason);
    void MoveAside(const QString& reason);
    void ImportStatisticsJson();
    bool WritePending(QString* reason);
    void LoadStatistics();
    // Whether the hands have the columns of the additions (a history an earlier trainer made and
    // this one only reads may lack them).
    void ReadColumns();

    QString path_;
    int busyTimeoutMs_;
    int schemaVersion_;
    QString connection_;
    bool connected_ = false;
    bool saving_ = false;
    bool writeFailureSaid_ = false;
    bool hasRun_ = false;
    bool waitingToOpen_ = false;         // another program held the history at Open
    bool busySaid_ = false;
    StoreNotice::Cause lastCause_ = StoreNotice::Cause::Other;  // of the last failure
    Statistics stored_;                // what the database holds, as last read
    std::vector<HandRecord> pending_;  // not written yet
    std::vector<StoreNotice> notices_;
};

}  // namespace trainer
