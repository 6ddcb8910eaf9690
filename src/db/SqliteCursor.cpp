#include "db/SqliteCursor.h"

#include "db/DriverError.h"
#include "db/SqliteEngine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sqlite3.h>

namespace db {

namespace {

// The number a text starts with (after blanks), as the driver converted a text for a number
// column; none when it starts with no number.
bool leadingNumber(const char* text, double* real, qlonglong* whole) {
    if (!text) return false;
    char* end = nullptr;
    const double r = std::strtod(text, &end);
    if (end == text) return false;
    *real = r;
    // A whole number keeps every digit (a double holds 53 bits of them).
    char* wholeEnd = nullptr;
    errno = 0;
    const long long w = std::strtoll(text, &wholeEnd, 10);
    if (wholeEnd == end && errno == 0)
        *whole = qlonglong(w);
    else
        *whole = std::isfinite(r) && std::fabs(r) < 9.2e18 ? qlonglong(r) : 0;
    return true;
}

} // namespace

SqliteCursor::SqliteCursor(std::weak_ptr<SqliteEngine> engine, QString sql, sqlite3_stmt* statement,
                           bool row)
    : m_engine(std::move(engine)), m_sql(std::move(sql)), m_statement(statement), m_pending(row),
      m_done(!row) {}

SqliteCursor::~SqliteCursor() {
    if (m_statement) release();
}

bool SqliteCursor::fetch() {
    if (m_pending) {
        m_pending = false;
        return true;
    }
    // A connection closed under the statement ends its rows.
    if (m_done || m_engine.expired()) return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    m_done = true;
    // Reset at once: the statement lets go of the file's read snapshot before it is freed.
    const QString why = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
    sqlite3_reset(m_statement);
    if (rc == SQLITE_DONE) return false;
    throw engineError(rc, why, QString());
}

QVariant SqliteCursor::read(int column, values::Kind kind) {
    sqlite3_stmt* s = m_statement;
    switch (kind) {
    case values::Kind::Integer:
    case values::Kind::Real: {
        const int type = sqlite3_column_type(s, column);
        if (type == SQLITE_NULL) return QVariant();
        double real = 0;
        qlonglong whole = 0;
        if (type == SQLITE_INTEGER) {
            whole = sqlite3_column_int64(s, column);
            real = double(whole);
        } else if (type == SQLITE_FLOAT) {
            real = sqlite3_column_double(s, column);
            whole = qlonglong(real);
        } else if (!leadingNumber(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                                  &real, &whole)) {
            return QVariant();
        }
        return kind == values::Kind::Integer ? QVariant(whole) : QVariant(real);
    }
    case values::Kind::Date: {
        const QDate date =
            values::dateOfText(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case values::Kind::Timestamp: {
        const QDateTime stamp =
            values::timestampOfText(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
        return stamp.isValid() ? QVariant(stamp) : QVariant();
    }
    case values::Kind::Text:
    case values::Kind::Other:
        break;
    }
    QVariant text;
    readInto(column, kind, text);
    return text;
}

void SqliteCursor::readInto(int column, values::Kind kind, QVariant& into) {
    if (kind == values::Kind::Integer &&
        sqlite3_column_type(m_statement, column) == SQLITE_INTEGER) {
        into.setValue(qlonglong(sqlite3_column_int64(m_statement, column)));
        return;
    }
    if (kind != values::Kind::Text && kind != values::Kind::Other) {
        into = read(column, kind);
        return;
    }
    // As the driver gave a text: up to its first NUL, if it holds one (so quirelle-dbcopy still
    // tells a value that cannot be read whole by its stored size). A missing value gives no text.
    // The text goes into the holder's own QString: no variant is made and copied for each value.
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (!text) {
        if (into.isValid()) into = QVariant();
        return;
    }
    const qsizetype size = qstrnlen(text, size_t(sqlite3_column_bytes(m_statement, column)));
    into.setValue(size == 0 ? QString() : QString::fromUtf8(text, size));
}

QString SqliteCursor::readText(int column, values::Kind kind) {
    if (kind != values::Kind::Text && kind != values::Kind::Other)
        return read(column, kind).toString();
    // As readInto gives a text: up to its first NUL; a missing value gives no text.
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (!text) return QString();
    const qsizetype size = qstrnlen(text, size_t(sqlite3_column_bytes(m_statement, column)));
    return size == 0 ? QString() : QString::fromUtf8(text, size);
}

bool SqliteCursor::readWholeNumber(int column, values::Kind kind, qlonglong& into) {
    // As readInto reads it: an integer column's stored integer; anything else as a variant.
    if (kind != values::Kind::Integer || sqlite3_column_type(m_statement, column) != SQLITE_INTEGER)
        return false;
    into = sqlite3_column_int64(m_statement, column);
    return true;
}

bool SqliteCursor::release() {
    if (const std::shared_ptr<SqliteEngine> engine = m_engine.lock())
        engine->giveBack(m_sql, m_statement);
    else
        sqlite3_finalize(m_statement); // the last one to go closes the file
    m_statement = nullptr;
    return true;
}

} // namespace db
