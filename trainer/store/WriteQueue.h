#pragma once
// The hands waiting to be written, oldest first: each hand is written at its draw, and a write that
// fails (another program holding the history, a full disk) keeps it and those before it here for
// the next write. Each write is one transaction of all of them.

#include "HandRecord.h"
#include "StoreNotice.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

namespace trainer {

class WriteQueue {
public:
    void Add(const HandRecord& hand) { pending_.push_back(hand); }
    const std::vector<HandRecord>& Pending() const noexcept { return pending_; }
    bool Empty() const noexcept { return pending_.empty(); }
    void Clear() noexcept { pending_.clear(); }
    // Writes them all in one transaction (into hands without the later columns `missing`), and
    // lets them go; false with the cause and SQLite's text, all of them kept.
    bool Write(QSqlDatabase db, const QStringList& missing, StoreNotice::Cause* cause, QString* reason);

private:
    std::vector<HandRecord> pending_;
};

}  // namespace trainer
