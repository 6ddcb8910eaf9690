#pragma once

// What every benchmark sets up the same way: a temporary HOME of its own (so the data source,
// the settings and the documents folder are the run's own), a library file made from the
// program's schema, the scripted services, the registered and opened data source, and the
// median of a few timed runs.
#include "common/AppContext.h"
#include "common/QtSettingsStore.h"
#include "common/SystemClock.h"
#include "db/DataSourceRegistration.h"
#include "support/doubles/RecordingExit.h"
#include "support/doubles/RecordingShell.h"
#include "support/doubles/ScriptedFileChooser.h"
#include "support/doubles/ScriptedMessages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace bench {

// The median milliseconds of a few runs of work, each after an untimed setup: as many runs as
// the bench makes of every measure, or as a call asks for.
class Median {
public:
    explicit Median(int repeats) : m_repeats(repeats) {}

    double operator()(const std::function<void()>& work, const std::function<void()>& setup = {},
                      int repeats = 0) const {
        std::vector<double> ms;
        for (int i = 0; i < (repeats > 0 ? repeats : m_repeats); ++i) {
            if (setup) setup();
            QElapsedTimer t;
            t.start();
            work();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }

private:
    int m_repeats;
};

// Ends the run when a C API call failed.
inline void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// A new database file at path with the program's tables, open on the C API for filling.
inline sqlite3* createLibrary(const QString& path) {
    const QString schemaPath =
        QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir().filePath("../src/db/schema.sql");
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(schemaPath));
        std::exit(1);
    }
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    check(sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr), db, "schema");
    return db;
}

// The run's own HOME, set before the application object is made, with the library folder
// "app" in it and the library file's name there.
class Home {
public:
    Home() {
        qputenv("HOME", m_dir.path().toLocal8Bit());
        qputenv("ODBCINI", QDir(m_dir.path()).filePath(".odbc.ini").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", QDir(m_dir.path()).filePath(".config").toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QDir().mkpath(appFolder());
    }
    QString path() const { return m_dir.path(); }
    QString appFolder() const { return QDir(m_dir.path()).filePath("app"); }
    QString libraryFile() const { return QDir(appFolder()).filePath("Tarvo_LibrarydBase.mdb"); }

private:
    QTemporaryDir m_dir;
};

// The services of a run with nobody at the desk: boxes answered from a script, the shell and
// the exit only recorded, the real clock and settings store.
struct Doubles {
    ScriptedMessages messages;
    ScriptedFileChooser files;
    RecordingShell shell;
    SystemClock clock;
    QtSettingsStore settings;
    RecordingExit exit;

    Services services() { return Services{messages, files, shell, clock, settings, exit}; }
};

// Registers the data source for file as the program of config does; says why and gives false
// when it fails.
inline bool registerLibrary(const AppConfig& config, const QString& file) {
    const QString problem = db::RegisterDataSource(
        db::libraryDataSource(file, config.odbcDriverName(), config.dataSourceUser()));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "data source not registered: %s\n", qPrintable(problem));
        return false;
    }
    return true;
}

// Registers the data source for file and opens the run's connection; says why and gives false
// when either fails.
inline bool openLibrary(AppContext& app, const QString& file) {
    if (!registerLibrary(app.config, file)) return false;
    app.LibConnection.setConnectionString(app.config.connectionString());
    app.LibConnection.open();
    if (!app.LibConnection.isOpen()) {
        std::fprintf(stderr, "the data source does not open\n");
        return false;
    }
    return true;
}

} // namespace bench
