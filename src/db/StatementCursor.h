#pragma once

#include "db/ColumnValues.h"

#include <QVariant>

namespace db {

// The engine's side of one executed statement (db/Statement.h holds what both engines share):
// the rows as the engine steps through them and each value of the current row as it is asked
// for. One variant runs on an ODBC statement handle (db/OdbcCursor.h), one on a prepared
// statement of SQLite's own library (db/SqliteCursor.h). Failures raise the AppError of
// db/DriverError.h.
class StatementCursor {
public:
    virtual ~StatementCursor() = default;
    // Moves to the next row; false at the end of the rows.
    virtual bool fetch() = 0;
    // A column of the current row, read as a value of kind (db/ColumnValues.h).
    virtual QVariant read(int column, values::Kind kind) = 0;
    // The same value put into into, which may keep the storage of the value it held (the same
    // column of the last row, mostly of the same type).
    virtual void readInto(int column, values::Kind kind, QVariant& into) {
        into = read(column, kind);
    }
    // The same value as a text (what read gives, as QVariant::toString makes it), without a
    // variant where the engine can.
    virtual QString readText(int column, values::Kind kind) {
        return read(column, kind).toString();
    }
    // The same value as a whole number, where the engine holds it as one for a column of
    // kind Integer; false (into untouched) where the value must be read as a variant.
    virtual bool readWholeNumber(int column, values::Kind kind, qlonglong& into) {
        Q_UNUSED(column);
        Q_UNUSED(kind);
        Q_UNUSED(into);
        return false;
    }
    // Lets the engine's statement go; false when the engine failed to free it.
    virtual bool release() = 0;
};

} // namespace db
