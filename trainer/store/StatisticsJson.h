#pragma once
// The statistics file of earlier versions (statistics.json): read once into the history, then
// kept beside it. Writing it is left for the tests, which make such files.

#include "Statistics.h"

#include <QByteArray>

#include <optional>

namespace trainer {

QByteArray StatisticsToJson(const Statistics& statistics);
// nullopt when the text is no statistics file of this program (bad JSON, a missing or negative
// count, counts that contradict each other).
std::optional<Statistics> StatisticsFromJson(const QByteArray& json);

}  // namespace trainer
