#include "HistoryRecovery.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace trainer {

bool HistoryRecovery::WritableByMode(const QString& path)
{
    // Root writes any file whatever its mode, and access() says so: any write bit lets root
    // write, none stops it.
    const QFileInfo info(path);
    if (geteuid() == 0)
        return (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) != 0;
    return info.isWritable();
}

QString HistoryRecovery::Stamp()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString HistoryRecovery::FreeName(const QString& path, const QString& suffix)
{
    QString name = path + suffix;
    if (QFileInfo::exists(name))
        name += QLatin1Char('-') + Stamp();
    return name;
}

StoreNotice HistoryRecovery::MoveAside(const QString& path, const QString& reason)
{
    const QString aside = FreeName(path, QStringLiteral(".unreadable-") + Stamp());
    if (!QFile::rename(path, aside))
        return {StoreNotice::Kind::Unavailable, path, {}, reason + QStringLiteral("; it cannot be moved aside")};
    // SQLite finds the journal files by the database's name: they go with it.
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(path + suffix))
            QFile::rename(path + suffix, aside + suffix);
    return {StoreNotice::Kind::KeptAside, path, aside, reason};
}

bool HistoryRecovery::MissingReadsEmpty(const QString& path, QString* reason)
{
    QFileInfo folder(QFileInfo(path).absolutePath());
    while (!folder.exists() && !folder.isRoot())
        folder = QFileInfo(folder.absolutePath());
    if (folder.exists() && (!folder.isDir() || !folder.isExecutable())) {
        if (reason)
            *reason = folder.isDir() ? QStringLiteral("%1 cannot be read: the folder %2 cannot be entered")
                                           .arg(path, folder.filePath())
                                     : QStringLiteral("%1 cannot be read: %2 is a file, not a folder")
                                           .arg(path, folder.filePath());
        return false;
    }
    return true;
}

}  // namespace trainer
