#include "HandCursor.h"

#include "HandColumns.h"

#include <QSqlError>
#include <QVariant>

namespace trainer {

HandCursor::HandCursor(QSqlQuery query) : query_(std::move(query))
{
}

bool HandCursor::Next(StoredHand* stored)
{
    if (!query_)
        return false;
    QSqlQuery& query = *query_;
    if (!query.next()) {
        if (query.lastError().type() != QSqlError::NoError)
            error_ = query.lastError().text();
        query_.reset();  // done: the statement no longer holds the database
        return false;
    }
    stored->id = query.value(0).toLongLong();
    if (!HandColumns::Read(query, 1, &stored->hand)) {
        error_ = QStringLiteral("hand %1 of the history cannot be read").arg(stored->id);
        query_.reset();
        return false;
    }
    return true;
}

}  // namespace trainer
