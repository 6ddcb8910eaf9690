#include "support/TestEnvironment.h"

#include "common/AppConfig.h"
#include "common/AppError.h"
#include "db/BackendSql.h"
#include "db/DataSourceRegistration.h"
#include "db/EngineSettings.h"
#include "support/ServerCluster.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <sqlite3.h>

// The environment is made before anything reads it: Qt's folders (settings, documents) follow
// HOME, unixODBC's driver manager and installer read the user's odbc.ini from ODBCINI (not from
// HOME: it asks the password database), and the driver manager keeps what it read for the rest
// of the process. So: one environment per test executable, made before the first connect.

namespace {

[[noreturn]] void fail(const QString& what) {
    throw AppError(-1, what, QStringLiteral("TestEnvironment"));
}

// One short-lived connection of SQLite's own per call, so fixtures never hold the file.
class DirectFile {
public:
    explicit DirectFile(const QString& path, bool create = false) {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) !=
            SQLITE_OK)
            fail(QStringLiteral("cannot open %1: %2").arg(path, error()));
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~DirectFile() { sqlite3_close(m_db); }
    DirectFile(const DirectFile&) = delete;
    DirectFile& operator=(const DirectFile&) = delete;

    void exec(const QString& sql) {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message ? message : "");
            sqlite3_free(message);
            fail(QStringLiteral("%1 -- in: %2").arg(text, sql));
        }
    }

    QList<QStringList> rows(const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) !=
            SQLITE_OK)
            fail(QStringLiteral("%1 -- in: %2").arg(error(), sql));
        QList<QStringList> out;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                if (sqlite3_column_type(statement, i) == SQLITE_NULL)
                    row << QStringLiteral("<null>");
                else
                    row << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            }
            out << row;
        }
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) fail(QStringLiteral("%1 -- in: %2").arg(error(), sql));
        return out;
    }

private:
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }
    sqlite3* m_db = nullptr;
};

} // namespace

TestEnvironment::TestEnvironment() : TestEnvironment(Options()) {}

TestEnvironment::TestEnvironment(Options options) {
    // The engine runs as the programs run it (they settle it first thing).
    db::settleEngine();
    if (!m_home.isValid()) fail(QStringLiteral("no temporary folder"));
    const QByteArray home = QFile::encodeName(m_home.path());
    qputenv("HOME", home);
    qputenv("ODBCINI", home + "/.odbc.ini");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    QDir().mkpath(appFolder());
    QDir().mkpath(documentsFolder());
    if (options.server || serverRequested()) m_server = std::make_unique<ServerCluster>();

    if (options.createDatabase) createDatabase(databasePath());
    if (options.registerDataSource) registerDataSource(databasePath());
}

TestEnvironment::~TestEnvironment() = default;

QString TestEnvironment::home() const {
    return m_home.path();
}
QString TestEnvironment::appFolder() const {
    return m_home.path() + QStringLiteral("/app");
}
QString TestEnvironment::documentsFolder() const {
    return m_home.path() + QStringLiteral("/Documents");
}
QString TestEnvironment::databasePath() const {
    return appFolder() + QStringLiteral("/Tarvo_LibrarydBase.mdb");
}

void TestEnvironment::createDatabase(const QString& path) {
    QFile schema(QStringLiteral(QUIRELLE_SCHEMA_PATH));
    if (!schema.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read the schema %1").arg(schema.fileName()));
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QString::fromLatin1(suffix));
    DirectFile(path, true).exec(QString::fromUtf8(schema.readAll()));
    if (m_server) m_server->createDatabase(serverDatabase());
}

bool TestEnvironment::serverRequested() {
    const QString backend = qEnvironmentVariable("QUIRELLE_TEST_BACKEND").toLower();
    if (backend.isEmpty() || backend == u"sqlite") return false;
    if (backend == u"postgresql") return true;
    fail(QStringLiteral("QUIRELLE_TEST_BACKEND is '%1': say sqlite or postgresql").arg(backend));
}

void TestEnvironment::registerServerDataSource(const QString& name, const QString& database) {
    if (!m_server) fail(QStringLiteral("no server in this run"));
    const AppConfig config(settings, QStringLiteral("Quirelle"));
    db::DataSourceSpec spec =
        db::serverDataSource({m_server->socketFolder(), m_server->port(), database},
                             QStringLiteral("PostgreSQL ANSI"), config.dataSourceUser());
    spec.DataSourceName = name;
    const QString messages = db::RegisterServerDataSource(spec, m_server->port());
    if (!messages.isEmpty())
        fail(QStringLiteral("registering the server data source failed: %1").arg(messages));
}

void TestEnvironment::registerDataSource(const QString& databasePath) {
    if (m_server) {
        registerServerDataSource(QStringLiteral("TarvonixLib"), serverDatabase());
        return;
    }
    // The program's own registration, with the shipped driver and user.
    const AppConfig config(settings, QStringLiteral("Quirelle"));
    const QString messages = db::RegisterDataSource(
        db::libraryDataSource(databasePath, config.odbcDriverName(), config.dataSourceUser()));
    if (!messages.isEmpty())
        fail(QStringLiteral("registering the data source failed: %1").arg(messages));
}

// Checks and fixtures are written for SQLite; on the server they read as the program's own
// statements do (db/BackendSql.h): lower-case quoted names, COLLATE BINARY, key order.
void TestEnvironment::exec(const QString& sql) {
    if (m_server)
        return m_server->exec(serverDatabase(), db::forBackend(db::Backend::PostgreSQL, sql));
    DirectFile(databasePath()).exec(sql);
}

QList<QStringList> TestEnvironment::rows(const QString& sql) {
    if (m_server)
        return m_server->rows(serverDatabase(), db::forBackend(db::Backend::PostgreSQL, sql));
    return DirectFile(databasePath()).rows(sql);
}

void TestEnvironment::clearTables() {
    if (m_server) {
        exec(QStringLiteral("TRUNCATE Libenm, RegdUsers, IssueRet, member_pictures; UPDATE "
                            "key_counters SET last_key = 0;"));
        return;
    }
    exec(QStringLiteral("DELETE FROM Libenm; DELETE FROM RegdUsers; DELETE FROM IssueRet; "
                        "DELETE FROM sqlite_sequence;"));
}

std::unique_ptr<AppContext> TestEnvironment::makeContext(const QString& programName) {
    return std::make_unique<AppContext>(Services{messages, files, shell, clock, settings, exit},
                                        programName, appFolder());
}

db::Connection& TestEnvironment::libraryOf(AppContext& app) {
    if (!app.LibConnection.isOpen()) {
        app.LibConnection.setConnectionString(app.config.connectionString());
        app.LibConnection.open();
    }
    return app.LibConnection;
}

QByteArray TestEnvironment::golden(const QString& name) {
    return fileBytes(QStringLiteral(QUIRELLE_GOLDEN_DIR) + u'/' + name);
}

QByteArray TestEnvironment::fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("cannot read %1").arg(path));
    return file.readAll();
}
