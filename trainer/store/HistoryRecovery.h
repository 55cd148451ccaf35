#pragma once
// What is done with a file in the history's place that cannot serve as it is. A player's history is
// never moved or rewritten because it could not be opened for a moment (permissions, a lock): only
// a file that opens and is not ours (no database, a schema this version cannot migrate) is moved
// aside, with its journal files, to a name beside it. One a newer version wrote is the player's
// history too, and is left as it is.

#include "StoreNotice.h"

#include <QString>

namespace trainer {

class HistoryRecovery {
public:
    // Whether the file's own mode lets this user write it. A file made read-only (mode 0444) is the
    // player's wish that it not be written, which root honours too.
    static bool WritableByMode(const QString& path);
    // Moves the file (closed) aside as "<path>.unreadable-<time>": the notice says where, or that
    // it could not be moved (then it is left as it is).
    static StoreNotice MoveAside(const QString& path, const QString& reason);
    // A new name beside `path` with `suffix`, made unique by the time when it is taken.
    static QString FreeName(const QString& path, const QString& suffix);
    // The time now (UTC, to the second), for names beside the history.
    static QString Stamp();
    // A history that does not exist reads as an empty one, unless its place cannot be looked into
    // (a file where a folder should be, a folder that cannot be entered): false with a reason.
    static bool MissingReadsEmpty(const QString& path, QString* reason);
};

}  // namespace trainer
