#include "db/Connection.h"

#include "common/AppError.h"
#include "db/DriverError.h"

#include <QAtomicInt>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>

namespace db {

namespace {

const char* const Source = "Connection";

QAtomicInt nextConnectionNumber;

struct ParsedConnectionString {
    QString dataSource;
    QString user;
    QString password;
    QStringList others; // further KEY=value pairs, handed on to the driver
};

// "DSN=TarvonixLib;UID=sa;PWD=kqv;": pairs separated by ";", keys without regard to case, a
// value may be braced ("PWD={a;b}").
ParsedConnectionString parse(const QString& text) {
    ParsedConnectionString out;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        const int eq = text.indexOf(u'=', i);
        if (eq < 0) break;
        const QString key = text.mid(i, eq - i).trimmed();
        QString value;
        int j = eq + 1;
        if (j < n && text.at(j) == u'{') {
            const int close = text.indexOf(u'}', j + 1);
            value = text.mid(j + 1, (close < 0 ? n : close) - j - 1);
            j = (close < 0) ? n : close + 1;
            const int semi = text.indexOf(u';', j);
            j = (semi < 0) ? n : semi + 1;
        } else {
            const int semi = text.indexOf(u';', j);
            value = text.mid(j, (semi < 0 ? n : semi) - j).trimmed();
            j = (semi < 0) ? n : semi + 1;
        }
        const QString upper = key.toUpper();
        if (upper == u"DSN")
            out.dataSource = value;
        else if (upper == u"UID" || upper == u"USER ID")
            out.user = value;
        else if (upper == u"PWD" || upper == u"PASSWORD")
            out.password = value;
        else if (!key.isEmpty())
            out.others << key + u'=' + value;
        i = j;
    }
    return out;
}

[[noreturn]] void closedConnection(const QString& why) {
    throw AppError(ErrorCode::ConnectionClosed,
                   QStringLiteral("The connection cannot be used to perform this operation. It "
                                  "is either closed or invalid in this context.%1")
                       .arg(why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why)),
                   QString::fromLatin1(Source));
}

} // namespace

struct Connection::State {
    QSqlDatabase database;
    QString openFailure;               // why the last open failed, for the 3709 description
    QSqlQuery* stream = nullptr;       // the one statement the driver is stepping through
    QHash<QString, QSqlRecord> tables; // by upper-cased name
};

Connection::Connection()
    : m_qtName(
          QStringLiteral("quirelle-connection-%1").arg(nextConnectionNumber.fetchAndAddRelaxed(1))),
      m_state(std::make_unique<State>()), m_alive(std::make_shared<const int>(0)) {}

Connection::~Connection() {
    endAnyStream();
    if (m_state->database.isValid()) {
        m_state->database.close();
        m_state->database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_qtName);
    }
}

void Connection::setConnectionString(const QString& connectionString) {
    m_connectionString = connectionString;
}

QString Connection::connectionString() const {
    return m_connectionString;
}

void Connection::open() {
    if (m_open) return;
    m_state->openFailure.clear();
    const ParsedConnectionString parsed = parse(m_connectionString);
    if (parsed.dataSource.isEmpty() && parsed.others.isEmpty()) {
        m_state->openFailure = QStringLiteral("the connection string names no data source");
        return;
    }
    if (!m_state->database.isValid())
        m_state->database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_qtName);
    if (!m_state->database.isValid()) {
        m_state->openFailure = QStringLiteral("the QODBC driver of Qt is not installed");
        return;
    }
    // QODBC puts "DSN=" before the name itself and adds UID and PWD. StepAPI makes the SQLite3
    // driver step through a statement without parameters row by row instead of reading the
    // whole result first: browsing a large catalogue depends on it (a statement with bound
    // values is still read whole by the driver; those select few rows). NoCreat keeps the driver
    // from making an empty database where the registered file is missing: the open fails, as
    // it would for any other database file that is not there. Timeout is how long a statement
    // waits while the other program writes (milliseconds; the driver's own default is 100 s).
    QStringList name;
    if (!parsed.dataSource.isEmpty()) name << parsed.dataSource;
    name << parsed.others << QStringLiteral("StepAPI=1") << QStringLiteral("NoCreat=1")
         << QStringLiteral("Timeout=5000");
    m_state->database.setDatabaseName(name.join(u';'));
    m_state->database.setUserName(parsed.user);
    m_state->database.setPassword(parsed.password);
    if (!m_state->database.open()) {
        m_state->openFailure = m_state->database.lastError().text();
        return;
    }
    // SQLite opens a file lazily: read its catalogue now, so that a file that is no database
    // fails the open, as it would with any other engine.
    {
        QSqlQuery probe(m_state->database);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !probe.next()) {
            m_state->openFailure = probe.lastError().text();
            probe = QSqlQuery();
            m_state->database.close();
            return;
        }
    }
    m_open = true;
}

void Connection::close() {
    if (!m_open)
        throw AppError(ErrorCode::ObjectClosed,
                       QStringLiteral("Operation is not allowed when the object is closed."),
                       QString::fromLatin1(Source));
    endAnyStream();
    m_state->database.close();
    m_open = false;
}

bool Connection::isOpen() const {
    return m_open;
}

QSqlDatabase& Connection::database() {
    if (!m_open) closedConnection(m_state->openFailure);
    return m_state->database;
}

QSqlRecord Connection::tableRecord(const QString& table) {
    QSqlDatabase& db = database();
    const QString key = table.toUpper();
    const auto found = m_state->tables.constFind(key);
    if (found != m_state->tables.constEnd()) return found.value();
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QSqlRecord record;
    if (name.match(table).hasMatch()) {
        endAnyStream();
        record = db.record(table);
    }
    if (record.isEmpty())
        throw AppError(ErrorCode::NoSuchTable,
                       QStringLiteral("The table '%1' does not exist in the database.").arg(table),
                       QString::fromLatin1(Source));
    m_state->tables.insert(key, record);
    return record;
}

QStringList Connection::columnNames(const QString& table) {
    const QSqlRecord record = tableRecord(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

void Connection::execute(QSqlQuery& query, const QString& sql, const QVariantList& params) {
    QSqlDatabase& db = database();
    endAnyStream();
    query = QSqlQuery(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw driverError(query.lastError(), sql);
    for (const QVariant& value : params)
        query.addBindValue(value);
    if (!query.exec()) throw driverError(query.lastError(), sql);
}

QSqlQuery Connection::run(const QString& sql, const QVariantList& params) {
    QSqlQuery query;
    execute(query, sql, params);
    return query;
}

void Connection::runStream(QSqlQuery& stream, const QString& sql, const QVariantList& params) {
    execute(stream, sql, params);
    m_state->stream = &stream;
}

bool Connection::streams(const QSqlQuery& stream) const {
    return m_state->stream == &stream;
}

void Connection::endStream(const QSqlQuery& stream) {
    if (streams(stream)) endAnyStream();
}

std::weak_ptr<const int> Connection::lifetime() const {
    return m_alive;
}

void Connection::endAnyStream() {
    if (m_state->stream) {
        // Only freeing the statement makes the driver let go of the engine's read snapshot;
        // a write on an old snapshot would fail once another program has written.
        *m_state->stream = QSqlQuery();
        m_state->stream = nullptr;
    }
}

} // namespace db
