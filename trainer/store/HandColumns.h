#pragma once
// The columns of a hand's row in the history, each with how a HandRecord is written into it and
// read back from it: the insert and the cursor go by this one table, so a column cannot be written
// in one order and read in another.

#include "HandRecord.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlQuery;

namespace trainer {

class HandColumns {
public:
    // The columns added to the hands after the first schema, which a history an earlier trainer
    // made may lack (the run, the game).
    static QStringList Later();
    // Those of them the history's hands lack.
    static QStringList Missing(QSqlDatabase db);
    // The columns in order, for a select list. A column missing is read as a hand made without
    // it says it: the run as 0, the game as this table.
    static QString SelectList(const QStringList& missing = {});
    // The insert of one hand, its values bound by place, into a history without the columns
    // `missing` (one an earlier trainer made).
    static QString InsertSql(const QStringList& missing);
    // Binds every value of the hand to an insert InsertSql made, anew each time.
    static void Bind(QSqlQuery& insert, const HandRecord& hand, const QStringList& missing);
    // The hand of the query's current row, whose columns from `first` on are SelectList's. False
    // when a value is no value of a hand (a mode, a tier or cards the program does not know).
    static bool Read(const QSqlQuery& query, int first, HandRecord* hand);
};

}  // namespace trainer
