#pragma once
// Writing a file whole or not at all: the trainer's exports (the history as CSV, the chart as PDF)
// go through a QSaveFile, which replaces the file only once every byte is written.

#include <QString>

#include <functional>

class QIODevice;

namespace trainer {

// write fills the device, or returns false with a reason in *error. False with the reason (the
// system's, or write's) when the file could not be made, written or put in place; the file is then
// as it was. What is no regular file (a device, a FIFO, a pipe) is written into directly.
bool SaveWhole(const QString& path, const std::function<bool(QIODevice& device, QString* error)>& write,
               QString* error);

}  // namespace trainer
