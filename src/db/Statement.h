#pragma once

#include "db/Backend.h"
#include "db/StatementCursor.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace db {

// What the statements of one connection tell it as they end (db/Connection.h): whether freeing
// a statement failed, which on the server means its connection may have gone under it, and a
// test's hook just before a statement is freed.
struct StatementWatch {
    std::function<void(const QString& sql)> beforeClose;
    bool closeFailed = false;
};

// One executed statement: prepared, its values bound, executed, its rows fetched one at a time,
// on either engine below it (db/StatementCursor.h: an ODBC statement handle, or a prepared
// statement of SQLite's own library). A row's values are read from the engine only when asked
// for, and each only once: texts give QString (UTF-8 both ways), whole numbers qlonglong, reals
// double, dates QDate, a missing value a null QVariant. Failures raise the AppError of
// db/DriverError.h.
//
// Moving only (it owns its engine statement); a default-constructed or ended statement holds
// none.
class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs sql on the connection handle with params bound in order. anyOrder: the driver lets
    // columns of a row be read in any order (otherwise they are read in increasing order, and a
    // later column brings the earlier ones into the row's cache).
    // When the file is locked by another connection (the driver has waited its own timeout),
    // busyAgain is asked whether to run the statement once more; without one it fails.
    // backend: the engine behind the handle, for its errors and its column names (the server
    // gives them in lower case; they are given as the library's tables spell them).
    static Statement execute(void* connectionHandle, const QString& sql, const QVariantList& params,
                             bool anyOrder, const std::function<bool()>& busyAgain = {},
                             Backend backend = Backend::SQLite,
                             std::shared_ptr<StatementWatch> watch = {});
    // A statement an engine has executed: its result columns' names and SQL types (as
    // columnType gives them), the rows it changed, and whether its columns may be read in any
    // order.
    static Statement over(std::unique_ptr<StatementCursor> cursor, QVector<QString> names,
                          QVector<int> types, qint64 rowsAffected, bool anyOrder,
                          std::shared_ptr<StatementWatch> watch = {}, const QString& sql = {});

    bool isActive() const { return m_cursor != nullptr; }

    int columnCount() const { return m_names.size(); }
    QString columnName(int column) const { return m_names.value(column); }
    int columnIndex(const QString& name) const; // -1 when the result has no such column
    // The column's SQL type as the driver describes it (SQL_INTEGER, SQL_TYPE_DATE, ...).
    int columnType(int column) const { return m_types.value(column); }
    // (db/ColumnValues.h says what values a column of each SQL type gives.)

    // Fetches the next row; false at the end of the rows (the statement stays until ended).
    bool next();
    // A column of the current row (a null QVariant when there is no current row).
    QVariant value(int column);
    // value(column).toString() and value(column).toLongLong(), without copying the value on its
    // way.
    QString text(int column);
    qlonglong wholeNumber(int column);
    // text(column) for a loop that reads each column of a row once: the text is moved out of
    // the row, which then holds an empty text for that column.
    QString takeText(int column);
    // Rows an INSERT, UPDATE or DELETE changed.
    qint64 rowsAffected() const { return m_rowsAffected; }
    // Ends the statement and frees its handle; keepRow first reads what is left of the current
    // row, so that value() still answers for it. A handle the driver fails to free is noted in
    // the statement's watch.
    void end(bool keepRow = false);
    // Reads columns in increasing order even where the driver would allow any order.
    void readInOrder() { m_anyOrder = false; }

private:
    // The current row's value of column, read from the engine the first time it is asked for.
    const QVariant& held(int column);
    void freeHandle();

    std::unique_ptr<StatementCursor> m_cursor;
    bool m_anyOrder = true;
    QVector<QString> m_names;
    QVector<int> m_types;
    // (Plain vectors: a row's reads index them with no sharing to check.)
    std::vector<values::Kind> m_kinds; // what each column's type reads as, worked out once
    qint64 m_rowsAffected = -1;
    // The current row: its values as far as they have been read.
    bool m_onRow = false;
    std::vector<QVariant> m_values;
    std::vector<quint64> m_readOnRow; // the row number each value was read on
    std::vector<qlonglong> m_wholes;  // values read as whole numbers, before any variant is made
    quint64 m_row = 1;
    int m_readUpTo = -1; // highest column read, for drivers that want increasing order
    std::shared_ptr<StatementWatch> m_watch;
    QString m_sql; // for the watch's hook
};

} // namespace db
