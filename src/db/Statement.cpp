#include "db/Statement.h"

#include "db/OdbcCursor.h"

namespace db {

Statement::~Statement() {
    end(false);
}

Statement::Statement(Statement&& other) noexcept {
    *this = std::move(other);
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this == &other) return *this;
    end(false);
    m_cursor = std::move(other.m_cursor);
    m_anyOrder = other.m_anyOrder;
    m_names = std::move(other.m_names);
    m_types = std::move(other.m_types);
    m_kinds = std::move(other.m_kinds);
    m_rowsAffected = other.m_rowsAffected;
    m_onRow = other.m_onRow;
    other.m_onRow = false;
    m_values = std::move(other.m_values);
    m_readOnRow = std::move(other.m_readOnRow);
    m_wholes = std::move(other.m_wholes);
    m_row = other.m_row;
    m_readUpTo = other.m_readUpTo;
    m_watch = std::move(other.m_watch);
    m_sql = std::move(other.m_sql);
    return *this;
}

Statement Statement::execute(void* connectionHandle, const QString& sql, const QVariantList& params,
                             bool anyOrder, const std::function<bool()>& busyAgain, Backend backend,
                             std::shared_ptr<StatementWatch> watch) {
    return OdbcCursor::execute(connectionHandle, sql, params, anyOrder, busyAgain, backend,
                               std::move(watch));
}

Statement Statement::over(std::unique_ptr<StatementCursor> cursor, QVector<QString> names,
                          QVector<int> types, qint64 rowsAffected, bool anyOrder,
                          std::shared_ptr<StatementWatch> watch, const QString& sql) {
    Statement out;
    out.m_cursor = std::move(cursor);
    out.m_anyOrder = anyOrder;
    out.m_watch = std::move(watch);
    if (out.m_watch && out.m_watch->beforeClose) out.m_sql = sql;
    out.m_names = std::move(names);
    out.m_types = std::move(types);
    out.m_kinds.reserve(size_t(out.m_types.size()));
    for (const int type : std::as_const(out.m_types))
        out.m_kinds.push_back(values::ofSqlType(type));
    out.m_rowsAffected = rowsAffected;
    out.m_values.resize(size_t(out.m_names.size()));
    out.m_readOnRow.assign(size_t(out.m_names.size()), 0);
    out.m_wholes.assign(size_t(out.m_names.size()), 0);
    return out;
}

int Statement::columnIndex(const QString& name) const {
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

bool Statement::next() {
    m_onRow = false;
    if (!m_cursor) return false;
    if (!m_cursor->fetch()) return false;
    // A new row number makes every value of the last row stale at once: nothing is cleared or
    // read for columns nobody asks for.
    ++m_row;
    m_readUpTo = -1;
    m_onRow = true;
    return true;
}

QVariant Statement::value(int column) {
    return held(column);
}

QString Statement::text(int column) {
    const QVariant& v = held(column);
    if (v.metaType().id() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
    return v.toString();
}

namespace {
// A value's row mark once its text has been taken out, or once it has been read as a whole
// number (kept apart, a variant made only when asked for): the row's number with this bit.
constexpr quint64 TakenOnRow = quint64(1) << 63;
constexpr quint64 WholeOnRow = quint64(1) << 62;
} // namespace

QString Statement::takeText(int column) {
    if (m_onRow && column >= 0 && column < m_names.size()) {
        quint64& mark = m_readOnRow[size_t(column)];
        if (mark == (m_row | TakenOnRow)) return QString();
        if (m_cursor && m_anyOrder && mark != m_row && mark != (m_row | WholeOnRow)) {
            // Straight from the engine, no variant made; the row then reads an empty text there.
            mark = m_row | TakenOnRow;
            return m_cursor->readText(column, m_kinds[size_t(column)]);
        }
    }
    const QVariant& v = held(column);
    if (v.metaType().id() != QMetaType::QString) return v.toString();
    // The held text is this statement's own (values[column]): moved out, not shared.
    return std::move(*static_cast<QString*>(const_cast<void*>(v.constData())));
}

qlonglong Statement::wholeNumber(int column) {
    if (m_onRow && column >= 0 && column < m_names.size()) {
        quint64& mark = m_readOnRow[size_t(column)];
        if (mark == (m_row | WholeOnRow)) return m_wholes[size_t(column)];
        qlonglong whole = 0;
        if (m_cursor && m_anyOrder && mark != m_row && mark != (m_row | TakenOnRow) &&
            m_cursor->readWholeNumber(column, m_kinds[size_t(column)], whole)) {
            m_wholes[size_t(column)] = whole;
            mark = m_row | WholeOnRow;
            return whole;
        }
    }
    const QVariant& v = held(column);
    if (v.metaType().id() == QMetaType::LongLong)
        return *static_cast<const qlonglong*>(v.constData());
    return v.toLongLong();
}

const QVariant& Statement::held(int column) {
    static const QVariant none;
    if (!m_onRow || column < 0 || column >= m_names.size()) return none;
    QVariant* values = m_values.data();
    quint64* readOn = m_readOnRow.data();
    if (readOn[column] == m_row) return values[column];
    if (readOn[column] == (m_row | TakenOnRow)) {
        static const QVariant emptyText{QString()};
        return emptyText;
    }
    if (readOn[column] == (m_row | WholeOnRow)) {
        values[column].setValue(m_wholes[size_t(column)]);
        readOn[column] = m_row;
        return values[column];
    }
    if (!m_cursor) return none; // ended before this value was read
    const values::Kind* kinds = m_kinds.data();
    if (m_anyOrder) {
        m_cursor->readInto(column, kinds[column], values[column]);
        readOn[column] = m_row;
        return values[column];
    }
    while (m_readUpTo < column) {
        ++m_readUpTo;
        if (readOn[m_readUpTo] == m_row) continue;
        m_cursor->readInto(m_readUpTo, kinds[m_readUpTo], values[m_readUpTo]);
        readOn[m_readUpTo] = m_row;
    }
    return values[column];
}

void Statement::end(bool keepRow) {
    if (!m_cursor) return;
    if (keepRow && m_onRow) {
        try {
            for (int c = 0; c < m_names.size(); ++c)
                value(c);
        } catch (...) {
            freeHandle();
            throw;
        }
    }
    freeHandle();
    if (!keepRow) m_onRow = false;
}

// The server's driver may close the statement on the server as it frees it; when that fails the
// connection may be gone, and with it a transaction the statement belonged to. The statement is
// over either way; its connection hears of the failure through the watch.
void Statement::freeHandle() {
    if (m_watch && m_watch->beforeClose) m_watch->beforeClose(m_sql);
    if (!m_cursor->release() && m_watch) m_watch->closeFailed = true;
    m_cursor.reset();
}

} // namespace db
