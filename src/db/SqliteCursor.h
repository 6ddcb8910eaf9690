#pragma once

#include "db/StatementCursor.h"

#include <QString>
#include <memory>

struct sqlite3_stmt;

namespace db {

class SqliteEngine;

// An executed statement of SQLite's own library on the library file. Rows stream: the engine
// steps to the next row only when asked, and each value is read straight from the engine's row
// in the form the SQLite3 ODBC driver gave it (db/ColumnValues.h): whole numbers and reals from
// their leading number (none: no value), dates and timestamps from the driver's date forms (no
// date: no value), texts as UTF-8 up to a NUL they hold.
class SqliteCursor final : public StatementCursor {
public:
    // The statement has been stepped once: row tells whether that gave a row.
    SqliteCursor(std::weak_ptr<SqliteEngine> engine, QString sql, sqlite3_stmt* statement,
                 bool row);
    ~SqliteCursor() override;

    bool fetch() override;
    QVariant read(int column, values::Kind kind) override;
    void readInto(int column, values::Kind kind, QVariant& into) override;
    QString readText(int column, values::Kind kind) override;
    bool readWholeNumber(int column, values::Kind kind, qlonglong& into) override;
    bool release() override;

private:
    std::weak_ptr<SqliteEngine> m_engine;
    QString m_sql;
    sqlite3_stmt* m_statement;
    bool m_pending; // the first row, stepped to at execute, not fetched yet
    bool m_done;
};

} // namespace db
