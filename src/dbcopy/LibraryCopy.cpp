#include "dbcopy/LibraryCopy.h"

#include "common/AppError.h"
#include "db/BackendSql.h"
#include "db/Connection.h"
#include "db/DriverError.h"
#include "db/SchemaVersion.h"
#include "db/Tables.h"
#include "db/Transaction.h"
#include "dbcopy/SchemaScript.h"

#include <QRegularExpression>
#include <optional>

namespace dbcopy {

namespace {

const char* const Source = "quirelle-dbcopy";

const db::TableDescription& table(int which) {
    switch (which) {
    case 0:
        return db::tables::Libenm();
    case 1:
        return db::tables::RegdUsers();
    default:
        return db::tables::IssueRet();
    }
}
constexpr int TableCountAll = 3;

qint64 rowCount(db::Connection& connection, const QString& name) {
    db::Statement s = connection.run(QStringLiteral("SELECT count(*) FROM %1").arg(name), {});
    return s.next() ? s.value(0).toLongLong() : 0;
}

// Every column in table order; dates as their stored text ('YYYY-MM-DD' on both engines), so a
// date goes across exactly as it is kept, and one that is no date fails the copy instead of
// arriving empty.
QString readList(const db::TableDescription& t) {
    QStringList columns;
    for (int i = 0; i < t.columnCount(); ++i) {
        const db::Column& c = t.column(i);
        columns << (c.type == db::ColumnType::Date ? QStringLiteral("CAST(%1 AS TEXT)").arg(c.name)
                                                   : c.name);
    }
    return columns.join(QStringLiteral(", "));
}

QString insertStatement(const db::TableDescription& t, int rows) {
    QStringList marks;
    for (int i = 0; i < t.columnCount(); ++i)
        marks << QStringLiteral("?");
    const QString row = u'(' + marks.join(QStringLiteral(", ")) + u')';
    QStringList values;
    for (int r = 0; r < rows; ++r)
        values << row;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(t.name(), t.selectList(), values.join(QStringLiteral(", ")));
}

std::optional<qint64> lastKey(db::Connection& connection, const db::TableDescription& t) {
    const db::BoundSql read = db::readLastKey(connection.backend(), t.name());
    db::Statement s = connection.run(read.sql, read.params);
    if (!s.next() || s.value(0).isNull()) return std::nullopt;
    return s.value(0).toLongLong();
}

qint64 greatestKey(db::Connection& connection, const db::TableDescription& t) {
    db::Statement s =
        connection.run(QStringLiteral("SELECT max(%1) FROM %2").arg(t.key(), t.name()), {});
    return s.next() ? s.value(0).toLongLong() : 0;
}

} // namespace

LibraryCopy::LibraryCopy(db::Connection& source, db::Connection& target, SchemaSource schemaFor)
    : m_source(source), m_target(target), m_schemaFor(std::move(schemaFor)) {}

void LibraryCopy::prepareTarget() {
    bool hasTables = true;
    try {
        rowCount(m_target, table(0).name());
    } catch (const AppError& e) {
        if (e.number() != ErrorCode::NoSuchTable) throw;
        hasTables = false;
    }
    if (!hasTables) {
        const db::Backend backend = m_target.backend();
        const QStringList statements = scriptStatements(m_schemaFor(backend));
        if (statements.isEmpty())
            throw AppError(db::ProviderError,
                           QStringLiteral("No schema is known for a %1 database.")
                               .arg(db::backendName(backend)),
                           QString::fromLatin1(Source));
        // The server makes its schema in one transaction (nothing half made); SQLite changes
        // its journal mode in the schema, which it does only outside one.
        std::optional<db::Transaction> transaction;
        if (backend == db::Backend::PostgreSQL) transaction.emplace(m_target);
        static const QRegularExpression version(
            QStringLiteral("^PRAGMA\\s+user_version\\s*=\\s*(\\d+)$"),
            QRegularExpression::CaseInsensitiveOption);
        for (const QString& statement : statements) {
            // The SQLite3 driver does not carry out a new schema version itself.
            const QRegularExpressionMatch m = version.match(statement);
            if (m.hasMatch())
                db::setSchemaVersion(m_target, m.captured(1).toInt());
            else
                m_target.run(statement, {});
        }
        if (transaction) transaction->commit();
        m_createdSchema = true;
        if (m_progress)
            m_progress(
                QStringLiteral("Schema created on the %1 database.").arg(db::backendName(backend)),
                true);
    }
    QStringList held;
    for (int i = 0; i < TableCountAll; ++i) {
        const qint64 rows = rowCount(m_target, table(i).name());
        if (rows > 0) held << QStringLiteral("%1: %2 rows").arg(table(i).name()).arg(rows);
    }
    if (!held.isEmpty())
        throw AppError(ErrorCode::IntegrityViolation,
                       QStringLiteral("The target already holds a library (%1). Copy only into "
                                      "an empty database; nothing was copied.")
                           .arg(held.join(QStringLiteral(", "))),
                       QString::fromLatin1(Source));
}

void LibraryCopy::copyTable(int which) {
    const db::TableDescription& t = table(which);
    const qint64 total = rowCount(m_source, t.name());
    const int columns = t.columnCount();
    const QString fullBatch = insertStatement(t, BatchRows);
    QVariantList batch;
    batch.reserve(BatchRows * columns);
    int inBatch = 0;
    qint64 copied = 0;
    auto flush = [&]() {
        if (inBatch == 0) return;
        try {
            m_target.run(inBatch == BatchRows ? fullBatch : insertStatement(t, inBatch), batch);
        } catch (const AppError& e) {
            // The rows of the refused batch, by their keys (the server says which value).
            throw AppError(e.number(),
                           QStringLiteral("%1, the rows %2 = %3 to %4: %5")
                               .arg(t.name(), t.key(), batch.value(0).toString(),
                                    batch.value((inBatch - 1) * columns).toString(),
                                    e.description()),
                           e.source());
        }
        copied += inBatch;
        batch.clear();
        inBatch = 0;
        if (m_progress && copied % 5000 < BatchRows)
            m_progress(QStringLiteral("%1: %2 of %3 rows").arg(t.name()).arg(copied).arg(total),
                       false);
    };
    db::Statement rows = m_source.run(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(readList(t), t.name(), t.key()), {});
    while (rows.next()) {
        for (int c = 0; c < columns; ++c)
            batch << rows.value(c);
        if (++inBatch == BatchRows) flush();
    }
    flush();
    copyNumbering(which);
    if (m_progress)
        m_progress(QStringLiteral("%1: %2 of %3 rows").arg(t.name()).arg(copied).arg(total), true);
}

void LibraryCopy::copyNumbering(int which) {
    const db::TableDescription& t = table(which);
    const qint64 last = qMax(lastKey(m_source, t).value_or(0), greatestKey(m_source, t));
    for (const db::BoundSql& write : db::writeLastKey(m_target.backend(), t.name(), last))
        m_target.run(write.sql, write.params);
}

QList<TableCount> LibraryCopy::run() {
    m_source.requireOpen();
    m_target.requireOpen();
    prepareTarget();
    {
        db::Transaction transaction(m_target);
        for (int i = 0; i < TableCountAll; ++i)
            copyTable(i);
        transaction.commit();
    }
    // The server plans its statements by what it knows of the tables: tell it about the rows.
    if (m_target.backend() == db::Backend::PostgreSQL) m_target.run(QStringLiteral("ANALYZE"), {});
    QList<TableCount> counts;
    for (int i = 0; i < TableCountAll; ++i) {
        const QString name = table(i).name();
        counts << TableCount{name, rowCount(m_source, name), rowCount(m_target, name)};
    }
    return counts;
}

} // namespace dbcopy
