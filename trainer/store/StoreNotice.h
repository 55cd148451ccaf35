#pragma once
// What the hand history has to tell the player, once each: the store's parts say it, the window
// words it.

#include <QString>

namespace trainer {

// What the player is told, once each.
struct StoreNotice {
    enum class Kind {
        Unavailable,           // the history cannot be opened; nothing is saved (path, cause, reason)
        Busy,                  // another program holds the history; the hands wait until it is free
        KeptAside,             // a file that is not ours was moved from path to aside
        StatisticsKeptAside,   // a broken statistics.json was moved from path to aside
        StatisticsUnreadable,  // statistics.json cannot be read now; left for the next start (path, reason)
        WriteFailed,           // a hand could not be written; it is kept and written later (path, cause, reason)
    };
    // What went wrong, for the player's words; the reason keeps the system's or SQLite's text.
    enum class Cause {
        Other,       // only the reason says
        Busy,        // another program holds the history
        Full,        // the disk (or the database's limit) is full
        ReadOnly,    // the file, or where it lies, cannot be written
        NoFolder,    // the folder cannot be made
        NotAFile,    // a folder or a device stands where the file should be
        Inaccessible, // permissions, or a disk that fails
        Newer         // a newer trainer wrote it: it is kept for that trainer, as it is
    };
    Kind kind;
    QString path;
    QString aside;
    QString reason;
    Cause cause = Cause::Other;
};

}  // namespace trainer
