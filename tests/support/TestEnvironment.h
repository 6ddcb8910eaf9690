#pragma once

#include "common/AppContext.h"
#include "common/QtSettingsStore.h"
#include "support/doubles/FixedClock.h"
#include "support/doubles/RecordingExit.h"
#include "support/doubles/RecordingShell.h"
#include "support/doubles/ScriptedFileChooser.h"
#include "support/doubles/ScriptedMessages.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class ServerCluster;

// One per test executable (the ODBC driver manager reads odbc.ini once per process): a
// temporary HOME with its own ~/.odbc.ini (ODBCINI), settings and documents folder, an
// application folder holding a fresh database made from the schema, and the data source
// "TarvonixLib" registered through the program's own registration code.
//
// With QUIRELLE_TEST_BACKEND=postgresql the library database is instead a fresh database on a
// throwaway PostgreSQL cluster of this executable (tests/support/ServerCluster.h), and
// "TarvonixLib" names it through psqlODBC; exec(), rows() and clearTables() then reach that
// database. The SQLite file is still made, for tests that look at files.
class TestEnvironment {
public:
    struct Options {
        bool createDatabase = true;
        bool registerDataSource = true;
        bool server = false; // on the server whatever QUIRELLE_TEST_BACKEND says
    };
    TestEnvironment();
    explicit TestEnvironment(Options options);
    ~TestEnvironment();

    QString home() const;
    QString appFolder() const;       // HOME/app
    QString documentsFolder() const; // HOME/Documents
    QString databasePath() const;    // appFolder/Tarvo_LibrarydBase.mdb

    void createDatabase(const QString& path); // from the schema, replacing any file there
    void registerDataSource(const QString& databasePath); // raises on failure (QFAIL-friendly)

    // Direct access to the file through SQLite's C API, for fixtures and checks only.
    void exec(const QString& sql);
    QList<QStringList> rows(const QString& sql); // every value as text, NULL as "<null>"
    void clearTables(); // empty all three tables (and the server's pictures), restart numbering

    // Whether this run's library database is on the server (QUIRELLE_TEST_BACKEND, or the
    // option); serverRequested() tells before any environment is made.
    static bool serverRequested();
    bool onServer() const { return m_server != nullptr; }
    ServerCluster* server() const { return m_server.get(); } // null on SQLite
    static QString serverDatabase() { return QStringLiteral("library"); }
    // Registers a data source named name for a database of the cluster (server runs only).
    void registerServerDataSource(const QString& name, const QString& database);

    // Scripted services and a context wired to them (programName "Quirelle" by default).
    ScriptedMessages messages;
    ScriptedFileChooser files;
    RecordingShell shell;
    FixedClock clock;
    QtSettingsStore settings;
    RecordingExit exit;
    std::unique_ptr<AppContext> makeContext(const QString& programName = "Quirelle");
    // The context's library connection, opened through its data source the first time it is
    // asked for.
    static db::Connection& libraryOf(AppContext& app);

    // Golden files: QUIRELLE_GOLDEN_DIR/name, and a byte-for-byte comparison helper.
    static QByteArray golden(const QString& name);
    static QByteArray fileBytes(const QString& path);

private:
    QTemporaryDir m_home;
    std::unique_ptr<ServerCluster> m_server;
};
