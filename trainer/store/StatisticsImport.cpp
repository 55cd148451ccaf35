#include "StatisticsImport.h"

#include "HistoryRecovery.h"
#include "StatisticsJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace trainer {

namespace {

// Larger than this is no statistics file of ours (a few hundred lines at most).
constexpr qint64 MaxStatisticsFileSize = 4 * 1024 * 1024;

}  // namespace

QString StatisticsJsonPath(const QString& historyPath)
{
    return QFileInfo(historyPath).dir().filePath(QStringLiteral("statistics.json"));
}

void ImportStatisticsJson(QSqlDatabase db, const QString& historyPath, std::vector<StoreNotice>* notices,
                          std::int64_t scale)
{
    const QString json = StatisticsJsonPath(historyPath);
    const QFileInfo info(json);
    if (!info.exists())
        return;
    QFile file(json);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        // Perhaps unreadable only for now: left as it is for the next start.
        notices->push_back({StoreNotice::Kind::StatisticsUnreadable,
                            json,
                            {},
                            info.isFile() ? file.errorString() : QStringLiteral("it is no file")});
        return;
    }
    const std::optional<Statistics> statistics =
        info.size() <= MaxStatisticsFileSize ? StatisticsFromJson(file.readAll()) : std::nullopt;
    file.close();
    if (!statistics) {
        const QString aside = HistoryRecovery::FreeName(json, QStringLiteral(".unreadable-") + HistoryRecovery::Stamp());
        if (QFile::rename(json, aside))
            notices->push_back({StoreNotice::Kind::StatisticsKeptAside, json, aside, {}});
        else
            notices->push_back({StoreNotice::Kind::StatisticsUnreadable, json, {}, file.errorString()});
        return;
    }

    QSqlQuery query(db);
    const auto fail = [&] {
        notices->push_back({StoreNotice::Kind::StatisticsUnreadable, json, {}, query.lastError().text()});
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    };
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")) ||
        !query.exec(QStringLiteral("SELECT count(*) FROM totals WHERE source = 'imported'")) || !query.next())
        return fail();
    // Imported before, but the file could not be renamed then: only the rename is left to do.
    if (query.value(0).toInt() == 0) {
        query.prepare(QStringLiteral("INSERT INTO totals (source, hands, mistakes, given_scaled, staked, paid) "
                                     "VALUES ('imported', ?, ?, ?, ?, ?)"));
        // In the summary's units, which a history of an earlier schema counts in too.
        const auto given = static_cast<std::int64_t>(std::llround(statistics->Given() * static_cast<double>(scale)));
        for (const qint64 value : {statistics->hands, statistics->mistakes, given, statistics->hands, statistics->paid})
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
    QFile::rename(json, HistoryRecovery::FreeName(json, QStringLiteral(".imported")));
}

}  // namespace trainer
