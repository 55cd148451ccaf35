#pragma once
// Hands of the history read one at a time, as a query of the store gives them. The query ends when
// the cursor comes to its end (or goes); the store that made the cursor must outlive it.

#include "History.h"

#include <QSqlQuery>
#include <QString>

#include <cstdint>
#include <optional>

namespace trainer {

class HandCursor {
public:
    // At its end from the start: a history that cannot be read, or no history yet.
    HandCursor() = default;
    // query: executed and forward-only, its columns `id` and then HandColumns::SelectList().
    explicit HandCursor(QSqlQuery query);

    // The next hand; false at the end, or when a row cannot be read (Error() says).
    bool Next(StoredHand* hand);
    const QString& Error() const noexcept { return error_; }

private:
    std::optional<QSqlQuery> query_;
    QString error_;
};

}  // namespace trainer
