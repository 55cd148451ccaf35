#include "HistoryConnection.h"

#include <QSqlError>

#include <atomic>

namespace trainer {

namespace {

// SQLite's primary result codes that Qt SQL reports as the native error code.
constexpr int SqliteError = 1;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

QString NewConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("tarvello-history-%1").arg(++counter);
}

}  // namespace

HistoryConnection::HistoryConnection() : name_(NewConnectionName())
{
}

HistoryConnection::~HistoryConnection()
{
    Close();
}

bool HistoryConnection::Open(const QString& path, int busyTimeoutMs, bool readOnly, StoreNotice::Cause* cause,
                             QString* reason)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs);
        if (readOnly)
            options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        db.setConnectOptions(options);
        open_ = db.open();
        if (!open_) {
            *cause = CauseOf(db.lastError());
            if (reason)
                *reason = db.lastError().text();
        }
    }
    if (!open_)
        QSqlDatabase::removeDatabase(name_);
    return open_;
}

void HistoryConnection::Close()
{
    if (!open_)
        return;
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
    open_ = false;
}

QSqlDatabase HistoryConnection::Database() const
{
    return QSqlDatabase::database(name_, false);
}

bool HistoryConnection::NotOurs(const QSqlError& error)
{
    const int code = error.nativeErrorCode().toInt();
    return code == SqliteNotADatabase || code == SqliteCorrupt;
}

bool HistoryConnection::PlainError(const QSqlError& error)
{
    return error.nativeErrorCode().toInt() == SqliteError;
}

StoreNotice::Cause HistoryConnection::CauseOf(const QSqlError& error)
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

}  // namespace trainer
