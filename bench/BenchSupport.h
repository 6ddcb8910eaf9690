#pragma once

// What every benchmark sets up the same way: a temporary HOME of its own (so the data source,
// the settings and the documents folder are the run's own), a library file made from the
// program's schema, the scripted services, the registered and opened data source; a C API
// connection to the same file set up as the layer sets up its own; and the side-by-side table
// that times the layer and the C API in interleaved rounds and ends with one "ratio" line per
// operation for bench-ratios.sh.
#include "common/AppContext.h"
#include "common/QtSettingsStore.h"
#include "common/SystemClock.h"
#include "db/Connection.h"
#include "db/DataSourceRegistration.h"
#include "support/doubles/RecordingExit.h"
#include "support/doubles/RecordingShell.h"
#include "support/doubles/ScriptedFileChooser.h"
#include "support/doubles/ScriptedMessages.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace bench {

// ---- Sizes and rounds --------------------------------------------------------------------------

// The sizes of a run: the library the desk grows into, or a tenth of it for a quick check
// ("--quick" as the first argument, or QUIRELLE_BENCH_QUICK=1).
struct Sizes {
    int documents = 100000;
    int members = 10000;
    int ledgerRows = 1000000;
    int openRows = 20000;
    bool quick = false;
};

inline Sizes sizes(int argc, char** argv) {
    Sizes s;
    s.quick = qEnvironmentVariableIntValue("QUIRELLE_BENCH_QUICK") > 0;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quick") == 0) s.quick = true;
    if (s.quick) {
        s.documents /= 10;
        s.members /= 10;
        s.ledgerRows /= 10;
        s.openRows /= 10;
    }
    return s;
}

// Rounds of every measure: 9 unless QUIRELLE_BENCH_REPEATS says more (never fewer than 7, so a
// median is never one lucky run).
inline int rounds() {
    const int asked = qEnvironmentVariableIntValue("QUIRELLE_BENCH_REPEATS");
    return asked > 0 ? std::max(7, asked) : 9;
}

// The build the figures come from; a figure from an unoptimised build says nothing.
inline const char* buildType() {
#ifdef QUIRELLE_BENCH_BUILD_TYPE
    return QUIRELLE_BENCH_BUILD_TYPE;
#else
    return "unknown";
#endif
}

// ---- Files -------------------------------------------------------------------------------------

// Ends the run when a C API call failed.
inline void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// One row of texts written by a prepared INSERT: bound in order, stepped, reset for the next.
inline void insertTexts(sqlite3* db, sqlite3_stmt* st, const QStringList& values) {
    for (int c = 0; c < values.size(); ++c) {
        const QByteArray text = values[c].toUtf8();
        sqlite3_bind_text(st, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    check(sqlite3_step(st), db, "insert");
    sqlite3_reset(st);
}

inline QString sourceFile(const QString& relative) {
    return QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir().filePath(relative);
}

// A new database file at path with the program's tables, open on the C API for filling.
inline sqlite3* createLibrary(const QString& path) {
    const QString schemaPath = sourceFile("../src/db/schema.sql");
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

// ---- The C API connection ----------------------------------------------------------------------

// How the layer's connection runs the file, read back from that connection itself (so the C API
// side follows whatever the layer sets): memory-mapped bytes, synchronous level, journal mode,
// and whether its like() folds letter case beyond A-Z. The busy timeout is the layer's rule of
// five seconds in all (its connection waits in short tries of its own).
struct LayerSettings {
    qint64 mmapSize = 0;
    int synchronous = -1;
    QString journalMode;
    int busyTimeoutMs = 5000;
    bool folds = false;
};

inline QVariant pragmaOf(db::Connection& connection, const char* pragma) {
    db::Statement st = connection.run(QStringLiteral("PRAGMA ") + QLatin1String(pragma), {});
    return st.next() ? st.value(0) : QVariant();
}

inline LayerSettings settingsOf(db::Connection& connection) {
    LayerSettings s;
    s.mmapSize = pragmaOf(connection, "mmap_size").toLongLong();
    s.synchronous = pragmaOf(connection, "synchronous").toInt();
    s.journalMode = pragmaOf(connection, "journal_mode").toString().toLower();
    s.folds = connection.caseFoldingActive();
    return s;
}

// The project's like() that folds letter case for every alphabet, as built beside the programs.
inline QString caseFoldingModule() {
#ifdef QUIRELLE_BENCH_CASEFOLD_MODULE
    return QStringLiteral(QUIRELLE_BENCH_CASEFOLD_MODULE);
#else
    return QString();
#endif
}

// A connection to the library file through SQLite's own library, set up as the layer's: the
// same pragmas, the same like(), read-write. Every statement is prepared from its text each time
// it runs (no statement kept between runs), its values bound, its rows stepped; with a trace
// set, the texts it runs are noted, for comparing with the layer's.
class CApi {
public:
    CApi(const QString& file, const LayerSettings& s) {
        check(sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr),
              m_db, "open");
        sqlite3_busy_timeout(m_db, s.busyTimeoutMs);
        exec(QStringLiteral("PRAGMA journal_mode = %1").arg(s.journalMode).toUtf8());
        exec("PRAGMA synchronous = " + QByteArray::number(s.synchronous));
        exec("PRAGMA mmap_size = " + QByteArray::number(s.mmapSize));
        if (s.folds) {
            const QByteArray module = caseFoldingModule().toUtf8();
            char* error = nullptr;
            sqlite3_enable_load_extension(m_db, 1);
            if (sqlite3_load_extension(m_db, module.constData(), nullptr, &error) != SQLITE_OK) {
                std::fprintf(stderr, "the C API cannot load %s: %s\n", module.constData(),
                             error ? error : "");
                std::exit(1);
            }
            sqlite3_enable_load_extension(m_db, 0);
        }
        // Both sides must now read the same settings back.
        m_settings.mmapSize = oneValue("PRAGMA mmap_size").toLongLong();
        m_settings.synchronous = oneValue("PRAGMA synchronous").toInt();
        m_settings.journalMode = QString::fromUtf8(oneValue("PRAGMA journal_mode")).toLower();
        m_settings.busyTimeoutMs = oneValue("PRAGMA busy_timeout").toInt();
        m_settings.folds = oneValue("SELECT 'Ä' LIKE 'ä' AND 'Ж' LIKE 'ж'") == "1";
        m_trace = nullptr;
    }
    ~CApi() { sqlite3_close(m_db); }
    CApi(const CApi&) = delete;
    CApi& operator=(const CApi&) = delete;

    sqlite3* handle() const { return m_db; }
    const LayerSettings& settings() const { return m_settings; }
    void setTrace(QStringList* trace) { m_trace = trace; }

    // A statement prepared from its text, for the caller to bind, step and finalize.
    sqlite3_stmt* prepare(const QByteArray& sql) {
        if (m_trace) m_trace->append(QString::fromUtf8(sql));
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr), m_db,
              sql.constData());
        return st;
    }
    // Transaction control and pragmas, never traced (the layer's own are compared apart).
    void exec(const QByteArray& sql) {
        check(sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr), m_db,
              sql.constData());
    }
    QByteArray oneValue(const char* sql) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr), m_db, sql);
        QByteArray v;
        if (sqlite3_step(st) == SQLITE_ROW)
            v = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return v;
    }

private:
    sqlite3* m_db = nullptr;
    LayerSettings m_settings;
    QStringList* m_trace = nullptr;
};

// Values bound to a C API statement: texts, whole numbers, or NULL.
inline void bind(sqlite3_stmt* st, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        if (v.isNull())
            sqlite3_bind_null(st, i + 1);
        else if (v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong)
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        else if (v.metaType().id() == QMetaType::QDate)
            sqlite3_bind_text(st, i + 1, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
        else
            sqlite3_bind_text(st, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
}

// A column as the layer hands it on: text as QString, a stored date as QDate (a text that is no
// date gives an invalid one), NULL as nothing.
inline QString text(sqlite3_stmt* st, int c) {
    const unsigned char* t = sqlite3_column_text(st, c);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, c))
             : QString();
}
inline QDate date(sqlite3_stmt* st, int c) {
    const unsigned char* t = sqlite3_column_text(st, c);
    if (!t) return QDate();
    return QDate::fromString(
        QString::fromLatin1(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, c)).left(10),
        Qt::ISODate);
}

// ---- Answers -----------------------------------------------------------------------------------

// A short fingerprint of an answer, for telling that both sides gave the same one: the number
// of rows and a hash of their values as text.
class Answer {
public:
    Answer& operator<<(const QString& v) {
        m_hash.addData(v.toUtf8());
        m_hash.addData("\x1f");
        return *this;
    }
    Answer& operator<<(qint64 v) { return *this << QString::number(v); }
    Answer& operator<<(const QDate& v) { return *this << v.toString(Qt::ISODate); }
    void endRow() { ++m_rows; }
    QByteArray result() {
        return QByteArray::number(m_rows) + " rows " + m_hash.result().toHex().left(12);
    }

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha1};
    qint64 m_rows = 0;
};

// ---- The side-by-side table --------------------------------------------------------------------

// One operation: the layer's way and the C API's way to the same answer. Each side's answer is
// taken (untimed) right after its run of the first round; setup runs untimed before each timed
// run.
struct Operation {
    QString name;
    std::function<void()> layer = {};
    std::function<void()> capi = {};
    std::function<QByteArray()> layerAnswer = {};
    std::function<QByteArray()> capiAnswer = {};
    std::function<void()> setup = {};
};

// The statements the layer ran for one run (hooked on its connection) and those the C API ran,
// compared once after the timed rounds; no connection, no comparison. Another baseline than the
// C API (libpq) gives its own trace setter, and the form the layer's texts reach its engine in.
struct Traces {
    db::Connection* connection = nullptr;
    CApi* capi = nullptr;
    std::function<void(QStringList*)> traceBaseline = {};
    std::function<QString(const QString&)> asSent = {};
};

// Times operations in interleaved rounds (layer then C API, C API then layer in the next round,
// so that neither side always runs on the other's warm cache or after its writes), prints each
// side's median and their ratio, and at the end one line per operation, "<prefix> <name>: x".
// An operation whose answers differ, or whose statements differ from the layer's, is said, and
// makes the run fail.
class Table {
public:
    Table(const QString& title, const QString& layerLabel, const QString& capiLabel,
          const QString& ratioPrefix = QStringLiteral("ratio"),
          const QString& baseline = QStringLiteral("C API"))
        : m_prefix(ratioPrefix) {
        const QByteArray name = baseline.toUtf8();
        std::printf("\n%s (median of %d interleaved rounds, ms)\n", qPrintable(title), rounds());
        std::printf("  layer: %s\n  %s: %s\n", qPrintable(layerLabel), name.constData(),
                    qPrintable(capiLabel));
        std::printf("%-52s %10s %10s %8s\n", "", "layer", name.constData(), "ratio");
    }

    double run(const Operation& op, const Traces& traces = {}) {
        std::vector<double> layer, capi;
        QByteArray layerAnswer, capiAnswer;
        const int n = rounds();
        for (int r = 0; r < n; ++r) {
            for (int side = 0; side < 2; ++side) {
                const bool layerSide = (side == 0) == (r % 2 == 0);
                if (op.setup) op.setup();
                QElapsedTimer t;
                t.start();
                (layerSide ? op.layer : op.capi)();
                (layerSide ? layer : capi).push_back(t.nsecsElapsed() / 1e6);
                if (r == 0 && layerSide && op.layerAnswer) layerAnswer = op.layerAnswer();
                if (r == 0 && !layerSide && op.capiAnswer) capiAnswer = op.capiAnswer();
            }
        }
        const double l = median(layer), c = median(capi);
        const double ratio = c > 0 ? l / c : 0;
        const bool same = layerAnswer == capiAnswer;
        std::printf("%-52s %10.3f %10.3f %8.2f  %s\n", qPrintable(op.name), l, c, ratio,
                    same ? layerAnswer.constData()
                         : ("ANSWERS DIFFER: " + layerAnswer + " / " + capiAnswer).constData());
        if (!same) m_failures << op.name + ": the answers differ";
        if (traces.connection && (traces.capi || traces.traceBaseline))
            compareStatements(op, traces);
        m_ratios.append({op.name, ratio});
        return ratio;
    }

    // A figure of the layer alone, for what no C API figure answers (loading a window).
    void note(const QString& what, double ms) {
        std::printf("%-52s %10.3f\n", qPrintable(what), ms);
    }

    // The ratio lines; gives the failures so far (answers or statements that differ).
    QStringList finish() const {
        std::printf("\n");
        for (const auto& [name, ratio] : m_ratios)
            std::printf("%s %s: %.2f\n", qPrintable(m_prefix), qPrintable(name), ratio);
        for (const QString& f : m_failures)
            std::printf("unequal %s\n", qPrintable(f));
        return m_failures;
    }

    static double median(std::vector<double> ms) {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[ms.size() / 2];
    }

private:
    static bool control(const QString& sql) {
        const QString s = sql.trimmed().toUpper();
        return s.startsWith(QLatin1String("BEGIN")) || s.startsWith(QLatin1String("COMMIT")) ||
               s.startsWith(QLatin1String("ROLLBACK")) || s == u"SELECT LAST_INSERT_ROWID()";
    }

    void compareStatements(const Operation& op, const Traces& traces) {
        // The setup is no part of the operation: its statements are not traced.
        QStringList layerSql, capiSql;
        if (op.setup) op.setup();
        traces.connection->setTestHook([&](db::Connection::Step step, const QString& sql) {
            if (step == db::Connection::Step::BeforeStatement && !control(sql))
                layerSql << (traces.asSent ? traces.asSent(sql) : sql);
        });
        op.layer();
        traces.connection->setTestHook({});
        const auto trace = [&](QStringList* to) {
            if (traces.capi)
                traces.capi->setTrace(to);
            else
                traces.traceBaseline(to);
        };
        if (op.setup) op.setup();
        trace(&capiSql);
        op.capi();
        trace(nullptr);
        if (layerSql == capiSql) return;
        std::printf("  statements differ:\n");
        for (const QString& s : layerSql)
            std::printf("    layer: %s\n", qPrintable(s));
        for (const QString& s : capiSql)
            std::printf("    baseline: %s\n", qPrintable(s));
        m_failures << op.name + ": the statements differ";
    }

    QString m_prefix;
    QList<QPair<QString, double>> m_ratios;
    QStringList m_failures;
};

// What both sides run on: said once at the top of a program's figures.
inline void printSettings(const LayerSettings& layer, const CApi& capi) {
    const LayerSettings& c = capi.settings();
    std::printf("build %s; layer: mmap_size %lld, synchronous %d, journal %s, like() %s\n"
                "           C API: mmap_size %lld, synchronous %d, journal %s, busy timeout %d ms, "
                "like() %s\n",
                buildType(), layer.mmapSize, layer.synchronous, qPrintable(layer.journalMode),
                layer.folds ? "folds every alphabet" : "A-Z only", c.mmapSize, c.synchronous,
                qPrintable(c.journalMode), c.busyTimeoutMs,
                c.folds ? "folds every alphabet" : "A-Z only");
    if (layer.mmapSize != c.mmapSize || layer.synchronous != c.synchronous ||
        layer.journalMode != c.journalMode || layer.folds != c.folds) {
        std::printf("unequal settings: the C API does not run the file as the layer does\n");
        std::exit(1);
    }
}

} // namespace bench
