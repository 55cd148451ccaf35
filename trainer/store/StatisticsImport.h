#pragma once
// The statistics file of earlier versions (statistics.json, beside the history): its figures go
// into the history's summary once, as the 'imported' rows, and the file is kept as
// statistics.json.imported. A broken file is moved aside; one that cannot be read now is left for
// the next start.

#include "StoreNotice.h"

#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <vector>

namespace trainer {

QString StatisticsJsonPath(const QString& historyPath);
// What happened that the player is told goes into notices. scale: the summary's units of the
// payout given up (HistorySchema::SummaryScale).
void ImportStatisticsJson(QSqlDatabase db, const QString& historyPath, std::vector<StoreNotice>* notices,
                          std::int64_t scale);

}  // namespace trainer
