#pragma once
// The history's tables and how a file becomes them: the schema versions (migrations an earlier
// trainer cannot read through), the additions on top (a column with a default, a trigger, an
// index: an earlier trainer of the same version reads and writes through them unawares), the
// triggers that keep the summary in step with the hands, and the mistake said in SQL from
// HandRecord's one definition.

#include "StoreNotice.h"

#include <QSqlDatabase>
#include <QString>

#include <cstdint>

namespace trainer {

class HistorySchema {
public:
    static constexpr int Version = 3;
    // The additions stand on top of this version and every one after it.
    static constexpr int AdditionsFrom = 2;

    enum class Verdict {
        Ours,        // the file has the schema now
        NotOurs,     // it is no history of ours (another database, broken tables)
        Newer,       // a newer trainer's history: left as it is, nothing written to it
        Unavailable  // it could not be looked into now (a lock, a full disk): cause and reason say
    };
    // Makes the tables of an empty database, or migrates ours to schemaVersion and its additions
    // (from AdditionsFrom on), in one transaction; then WAL, and the review's indexes.
    static Verdict Prepare(QSqlDatabase db, int schemaVersion, StoreNotice::Cause* cause, QString* reason);

    // The units of the summary's payouts given up in a history of that schema version: LossScale
    // from schema 3, odds::EvScale before.
    static std::int64_t SummaryScale(int schemaVersion) noexcept;
    // The summary's totals row of another game than this table is this followed by its name;
    // this table's is 'history' (with the 'imported' figures of earlier versions).
    static QString GameSourcePrefix();
    // The hands of other games than this table, over the row's columns (schema 3 on).
    static QString OtherGamesSql();
    // A hand that was a mistake, over the row's columns (HandRecord::Mistake in SQL).
    static QString MistakeSql();
    // What a hand gave up in units of 1 / LossScale, as the summary sums it (exact across
    // divisors): the review filters and orders by it, and the indexes say it the same way.
    static QString LossSql();
};

}  // namespace trainer
