#pragma once
// The store's own Qt SQL connection to the history file (QSQLITE, a busy timeout), and what
// SQLite's errors mean for the player: another program holding the file, a full disk, a file
// that is no database of ours.

#include "StoreNotice.h"

#include <QSqlDatabase>
#include <QString>

class QSqlError;

namespace trainer {

class HistoryConnection {
public:
    HistoryConnection();  // a connection name of its own
    ~HistoryConnection();
    HistoryConnection(const HistoryConnection&) = delete;
    HistoryConnection& operator=(const HistoryConnection&) = delete;

    // Opens the file; false with the cause and SQLite's text.
    bool Open(const QString& path, int busyTimeoutMs, bool readOnly, StoreNotice::Cause* cause, QString* reason);
    void Close();
    bool IsOpen() const noexcept { return open_; }
    QSqlDatabase Database() const;
    const QString& Name() const noexcept { return name_; }

    // SQLite's primary result codes (an extended code carries its primary one in the low byte),
    // in the player's terms.
    static StoreNotice::Cause CauseOf(const QSqlError& error);
    // The file is no SQLite database, or a damaged one.
    static bool NotOurs(const QSqlError& error);
    // SQLite's plain error: a table or column missing or already there.
    static bool PlainError(const QSqlError& error);

private:
    QString name_;
    bool open_ = false;
};

}  // namespace trainer
