#pragma once
// The all-time statistics on disk: a small JSON file in the application's data folder, written
// whole or not at all (QSaveFile). A file that cannot be read is moved aside, never overwritten.

#include "Statistics.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace trainer {

QByteArray StatisticsToJson(const Statistics& statistics);
// nullopt when the text is no statistics file of this program (bad JSON, a missing or negative
// count, counts that contradict each other).
std::optional<Statistics> StatisticsFromJson(const QByteArray& json);

class StatisticsStore {
public:
    explicit StatisticsStore(QString path) : path_(std::move(path)) { }
    // <AppDataLocation>/statistics.json
    static QString DefaultPath();

    struct Loaded {
        Statistics statistics;
        // The file was there but could not be read: it was moved to keptAside, or, when even that
        // failed (keptAside empty), it stays and saving is refused so that it is not lost.
        bool unreadable = false;
        QString keptAside;
    };
    // A missing file is an empty record.
    Loaded Load();
    // False when it could not be written (the old file then stays as it was).
    bool Save(const Statistics& statistics) const;
    const QString& Path() const noexcept { return path_; }

private:
    QString path_;
    bool blocked_ = false;  // an unreadable file could not be moved aside
};

}  // namespace trainer
