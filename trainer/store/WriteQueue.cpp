#include "WriteQueue.h"

#include "HandColumns.h"
#include "HistoryConnection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace trainer {

bool WriteQueue::Write(QSqlDatabase db, const QStringList& missing, StoreNotice::Cause* cause, QString* reason)
{
    QSqlQuery query(db);
    const auto fail = [&](const QSqlQuery& failed) {
        *reason = failed.lastError().text();
        *cause = HistoryConnection::CauseOf(failed.lastError());
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    };
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(query);
    QSqlQuery insert(db);
    insert.prepare(HandColumns::InsertSql(missing));
    for (const HandRecord& hand : pending_) {
        HandColumns::Bind(insert, hand, missing);
        if (!insert.exec())
            return fail(insert);
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        return fail(query);
    pending_.clear();
    return true;
}

}  // namespace trainer
