#pragma once
// The columns of a hand's row in the history, each with how a HandRecord is written into it and
// read back from it: the insert and the cursor go by this one table, so a column cannot be written
// in one order and read in another.

#include "HandRecord.h"

#include <QString>

class QSqlQuery;

namespace trainer {

class HandColumns {
public:
    // The columns in order, for a select list. withRun false: a history from before runs were
    // recorded, whose hands are read as of run 0.
    static QString SelectList(bool withRun = true);
    // The insert of one hand, its values bound by place. withRun false: a history an earlier
    // trainer made, without the run column.
    static QString InsertSql(bool withRun);
    // Binds every value of the hand to an insert InsertSql made, anew each time.
    static void Bind(QSqlQuery& insert, const HandRecord& hand, bool withRun);
    // The hand of the query's current row, whose columns from `first` on are SelectList's. False
    // when a value is no value of a hand (a mode, a tier or cards the program does not know).
    static bool Read(const QSqlQuery& query, int first, HandRecord* hand);
};

}  // namespace trainer
