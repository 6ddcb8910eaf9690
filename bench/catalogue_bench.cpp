// Catalogue speed on a large catalogue: steps to a position and word searches, through the
// database layer and through the catalogue window, beside the same statements run directly on
// the SQLite C API against the same file. Builds its own 100,000-document catalogue in a
// temporary HOME; run it by hand, it is no test.
#include "catalogue/DocumentRecord.h"
#include "catalogue/Navigatez.h"
#include "common/AppContext.h"
#include "common/Dates.h"
#include "common/QtSettingsStore.h"
#include "common/SystemClock.h"
#include "support/doubles/RecordingExit.h"
#include "support/doubles/RecordingShell.h"
#include "support/doubles/ScriptedFileChooser.h"
#include "support/doubles/ScriptedMessages.h"
#include "db/DataSourceRegistration.h"
#include "db/Recordset.h"
#include "app/Desk.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int Documents = 100000;
constexpr int Repeats = 7;

// Median milliseconds of a few runs of work, each after an untimed setup.
double timed(const std::function<void()>& work, const std::function<void()>& setup = {}) {
    std::vector<double> ms;
    for (int i = 0; i < Repeats; ++i) {
        if (setup) setup();
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

void buildCatalogue(const QString& path, const QString& schemaPath) {
    QFile schema(schemaPath);
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(schemaPath));
        std::exit(1);
    }
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db, "open");
    check(sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr), db, "schema");
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO Libenm (Document_ID, Doc_Code, Price_Code, "
                             "Date_Published, Doc_Class, Doc_Type, Subject_Proj, Title_Descript, "
                             "Publisher, App_Pages, Authors, History, Date_Recorded, Location, "
                             "Remarks, Database_ID) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                             -1, &st, nullptr),
          db, "prepare");
    const char* words[] = {"haulage",     "incline",  "shaft",      "pump",       "washery",
                           "boiler",      "drawing",  "tender",     "manual",     "safety",
                           "survey",      "coal",     "plant",      "cable",      "winding",
                           "ventilation", "drainage", "mechanical", "electrical", "study",
                           "handbook",    "rules",    "design",     "notes"};
    const int wordCount = int(sizeof words / sizeof *words);
    for (int i = 1; i <= Documents; ++i) {
        QString title =
            QString("%1 %2 %3")
                .arg(words[i % wordCount], words[(i / 7) % wordCount], words[(i / 13) % wordCount]);
        if (i % 10 == 0) title += " report";
        if (i % 1000 == 0) title += " zircon";
        const QDate published(1940 + i % 100, 1 + i % 12, 1);
        const QStringList values = {QString("%1/LIB").arg(i),
                                    QString("978-%1").arg(i),
                                    "P-100",
                                    published.toString("yyyy-MM-dd"),
                                    "Book",
                                    "Reference",
                                    "Mining",
                                    title,
                                    "Coal Press",
                                    "120",
                                    "R. Sen",
                                    "",
                                    QDate(2004, 5, 12).toString("yyyy-MM-dd"),
                                    "Shelf A",
                                    "",
                                    QString("R7/Lib/E&M//%1").arg(i, 4, 10, QChar('0'))};
        std::vector<QByteArray> keep;
        for (int c = 0; c < values.size(); ++c) {
            keep.push_back(values[c].toUtf8());
            sqlite3_bind_text(st, c + 1, keep.back().constData(), -1, SQLITE_TRANSIENT);
        }
        check(sqlite3_step(st), db, "insert");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

// The same statements on the C API: a position as an offset, a search as one statement.
double directStep(sqlite3* db, int offset) {
    return timed([&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM Libenm LIMIT 1 OFFSET ?", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, offset);
        if (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 19; ++c)
                sqlite3_column_text(st, c);
        sqlite3_finalize(st);
    });
}

double directSearch(sqlite3* db, const char* pattern, int* hits) {
    return timed([&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM Libenm WHERE Title_Descript LIKE ? ESCAPE '\\'", -1,
                           &st, nullptr);
        sqlite3_bind_text(st, 1, pattern, -1, SQLITE_STATIC);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sqlite3_column_int(st, 0);
            sqlite3_column_text(st, 1);
            sqlite3_column_text(st, 8);
            ++n;
        }
        sqlite3_finalize(st);
        *hits = n;
    });
}

double layerStep(db::Connection& connection, int offset) {
    return timed([&] {
        db::Recordset rs;
        rs.open(catalogue::AllRows, connection, db::CursorType::Dynamic, db::LockType::Optimistic);
        rs.move(offset);
        DocumentRecord::read(rs);
        rs.close();
    });
}

double layerSearch(db::Connection& connection, const QString& word, int* hits) {
    return timed([&] {
        db::Recordset rs;
        rs.open("Select * from Libenm where Title_Descript Like '%" + word + "%'", connection,
                db::CursorType::Dynamic, db::LockType::Optimistic);
        int n = 0;
        while (!rs.eof()) {
            rs.integer(0);
            rs.text(1);
            rs.text(8);
            rs.moveNext();
            ++n;
        }
        rs.close();
        *hits = n;
    });
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("ODBCINI", QDir(home.path()).filePath(".odbc.ini").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(".config").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const QString appFolder = QDir(home.path()).filePath("app");
    QDir().mkpath(appFolder);
    const QString file = QDir(appFolder).filePath("Tarvo_LibrarydBase.mdb");
    const QString schema =
        QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir().filePath("../src/db/schema.sql");

    QElapsedTimer build;
    build.start();
    buildCatalogue(file, schema);
    std::printf("Catalogue of %d documents built in %.0f ms (%s)\n", Documents,
                build.nsecsElapsed() / 1e6, qPrintable(file));

    ScriptedMessages messages;
    ScriptedFileChooser files;
    RecordingShell shell;
    SystemClock clock;
    QtSettingsStore settings;
    RecordingExit exit;
    AppContext app(Services{messages, files, shell, clock, settings, exit}, "Quirelle", appFolder);
    app.MonthNames = dates::FillMonthNames();

    const QString problem = db::RegisterDataSource(
        db::libraryDataSource(file, app.config.odbcDriverName(), app.config.dataSourceUser()));
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "data source not registered: %s\n", qPrintable(problem));
        return 1;
    }
    app.LibConnection.setConnectionString(app.config.connectionString());
    app.LibConnection.open();
    if (!app.LibConnection.isOpen()) {
        std::fprintf(stderr, "the data source does not open\n");
        return 1;
    }
    app.state.setCatalogueCount(Documents);

    sqlite3* direct = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &direct, SQLITE_OPEN_READONLY, nullptr);

    std::printf("\nMedian of %d runs, milliseconds       layer    C API\n", Repeats);
    const struct {
        const char* name;
        int offset;
    } positions[] = {{"first", 0}, {"middle", Documents / 2 - 1}, {"last", Documents - 1}};
    for (const auto& p : positions)
        std::printf("step to the %-6s row (offset %6d)  %7.2f  %7.2f\n", p.name, p.offset,
                    layerStep(app.LibConnection, p.offset), directStep(direct, p.offset));
    for (const char* word : {"zircon", "report"}) {
        int layerHits = 0, directHits = 0;
        const double viaLayer = layerSearch(app.LibConnection, word, &layerHits);
        const QByteArray pattern = QByteArray("%") + word + "%";
        const double viaC = directSearch(direct, pattern.constData(), &directHits);
        std::printf("word search '%s' (%5d rows)         %7.2f  %7.2f%s\n", word, layerHits,
                    viaLayer, viaC, layerHits == directHits ? "" : "  (hit counts differ!)");
    }
    sqlite3_close(direct);

    // The window itself: loading, a typed position, Next, and the Find button.
    Desk desk(app);
    QElapsedTimer load;
    load.start();
    Navigatez& window = desk.navigatez();
    std::printf("\nCatalogue window loaded (first row, last record number): %.2f ms\n",
                load.nsecsElapsed() / 1e6);
    auto* position = window.findChild<QLineEdit*>("Text2");
    auto* next = window.findChild<QPushButton*>("Nextz");
    auto* text = window.findChild<QLineEdit*>("Text33");
    auto* find = window.findChild<QPushButton*>("Find");
    for (int p : {1, Documents / 2, Documents}) {
        const double ms =
            timed([&] { position->setText(QString::number(p)); }, [&] { position->setText("2"); });
        std::printf("window: position %6d typed               %7.2f\n", p, ms);
    }
    position->setText(QString::number(Documents / 2));
    std::printf(
        "window: Next from the middle                 %7.2f\n",
        timed([&] { next->click(); }, [&] { position->setText(QString::number(Documents / 2)); }));
    for (const char* word : {"zircon", "report"}) {
        text->setText(word);
        std::printf("window: Find '%s' (fills the list)       %7.2f\n", word,
                    timed([&] { find->click(); }));
    }
    return 0;
}
