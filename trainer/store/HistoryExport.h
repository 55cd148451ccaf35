#pragma once
// The hand history as CSV (RFC 4180, UTF-8, CRLF line ends, a header row, one row per hand, oldest
// first), for the menu and for `tarvello-trainer --export-history`.

#include "HandRecord.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

namespace trainer {

class HistoryStore;

// The header row's columns, in order, without the line end.
QByteArray HistoryCsvHeader();
// One hand as a CSV row, without the line end.
QByteArray HistoryCsvRow(const HandRecord& hand);

// Writes the header and every hand of the store to the device (open for writing). False with a
// reason when the history cannot be read or the device not written.
bool ExportHistory(const HistoryStore& store, QIODevice& device, QString* error);
// Writes the header and the hands given (those a failed write kept, at quit). False with a reason
// when the device cannot be written.
bool ExportHands(const std::vector<HandRecord>& hands, QIODevice& device, QString* error);
// Exports to a file through QSaveFile ("-": standard output), opening the store only to read.
bool ExportHistoryFile(const QString& historyPath, const QString& fileName, QString* error);

}  // namespace trainer
