// The catalogue's word index on a large catalogue: a library file of the release before (no
// index) is filled through the SQLite C API (1,000,000 documents, or as many as the first
// argument says), brought up to date by the program's own upgrade (its time and the file's
// growth printed), and then each word search runs through the store (the index, or the scan where
// the word is too common) beside the C API's scan with the same like() and the same statement,
// in interleaved rounds, medians of 7; the rows of both are compared. The closing lines give
// store over C API scan ("ratio <operation>: <value>"). Run it by hand, it is no test.
#include "BenchSupport.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/WordIndex.h"
#include "db/EngineSettings.h"
#include "db/Recordset.h"
#include "db/TableDescription.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

int Documents = 1000000;
constexpr int Repeats = 7;

using bench::check;

// A few thousand made-up words, so that the three-letter pieces of titles are as varied as in a
// real catalogue.
QStringList vocabulary() {
    const char* starts[] = {"b", "c", "d", "f", "g", "h",  "l",  "m",  "n",  "p",
                            "r", "s", "t", "v", "w", "st", "tr", "pl", "gr", "ch"};
    const char* middles[] = {"a", "e", "i", "o", "u", "ai", "ea", "ou"};
    const char* ends[] = {"n", "r", "l", "st", "nd", "ck", "m", "t", "ge", "ry", "tion", "ing"};
    QStringList words;
    for (const char* s : starts)
        for (const char* m : middles)
            for (const char* e : ends)
                for (const char* m2 : {"", "ar", "en", "ol"})
                    words << QString("%1%2%3%4").arg(s, m, m2, e);
    return words;
}

// The file as the release before made it: schema version 3, no word index.
void buildCatalogue(const QString& path) {
    sqlite3* db = bench::createLibrary(path);
    check(sqlite3_exec(db,
                       "DROP TRIGGER Libenm_Words_Insert; DROP TRIGGER Libenm_Words_Delete; "
                       "DROP TRIGGER Libenm_Words_Update; DROP TABLE Libenm_Words; "
                       "PRAGMA user_version = 3; BEGIN",
                       nullptr, nullptr, nullptr),
          db, "older schema");
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO Libenm (Document_ID, Doc_Code, Price_Code, "
                             "Date_Published, Doc_Class, Doc_Type, Subject_Proj, Title_Descript, "
                             "Publisher, App_Pages, Authors, History, Date_Recorded, Location, "
                             "Remarks, Database_ID) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                             -1, &st, nullptr),
          db, "prepare");
    const QStringList words = vocabulary();
    const int n = int(words.size());
    for (int i = 1; i <= Documents; ++i) {
        const quint32 h = quint32(i) * 2654435761u;
        QString title =
            QString("%1 %2 %3 %4")
                .arg(words[h % n], words[(h >> 8) % n], words[(h >> 16) % n], words[(i * 7) % n]);
        if (i % 10 == 0) title += " report";                // 10% of the rows
        if (i % 100 == 0) title += " quartz";               // 1%
        if (i % (Documents / 100) == 0) title += " Zircon"; // 100 rows
        const QStringList values = {QString("%1/LIB").arg(i),
                                    QString("978-%1").arg(i),
                                    "P-100",
                                    QDate(1940 + i % 100, 1 + i % 12, 1).toString("yyyy-MM-dd"),
                                    "Book",
                                    "Reference",
                                    words[(h >> 4) % n],
                                    title,
                                    "Coal Press",
                                    "120",
                                    words[(h >> 12) % n] + ", " + words[(h >> 20) % n],
                                    "",
                                    QDate(2004, 5, 12).toString("yyyy-MM-dd"),
                                    "Shelf A",
                                    "",
                                    QString("R7/Lib/E&M//%1").arg(i, 7, 10, QChar('0'))};
        bench::insertTexts(db, st, values);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

// The file's size with its write-ahead log folded in.
double megabytes(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return (QFileInfo(path).size() + QFileInfo(path + "-wal").size()) / 1048576.0;
}

// The record numbers of a statement's rows on the C API, reading the line's three values.
std::vector<qint64> directHits(sqlite3* db, const char* sql, const QByteArray& pattern) {
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db, sql);
    sqlite3_bind_text(st, 1, pattern.constData(), -1, SQLITE_STATIC);
    std::vector<qint64> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        rows.push_back(sqlite3_column_int64(st, 0));
        sqlite3_column_text(st, 1);
        sqlite3_column_text(st, 2);
    }
    sqlite3_finalize(st);
    return rows;
}

// The store's own scan, as it ran before the index: the same statement through the layer, the
// line's three values read from every row found.
qint64 layerScan(db::Connection& connection, const catalogue::WordSearch& words) {
    db::Recordset rs;
    rs.open("SELECT Record_No, Document_ID, Title_Descript FROM Libenm WHERE " + words.condition +
                " ORDER BY Record_No",
            words.params, connection, db::CursorType::Dynamic, db::LockType::ReadOnly);
    qint64 n = 0;
    for (; !rs.eof(); rs.moveNext()) {
        rs.integer(0);
        rs.text(1);
        rs.text(2);
        ++n;
    }
    return n;
}

double median(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    db::settleEngine();
    if (argc > 1) Documents = std::max(100, atoi(argv[1]));
    bench::Home home;
    QCoreApplication application(argc, argv);
    const QString file = home.libraryFile();

    QElapsedTimer clock;
    clock.start();
    buildCatalogue(file);
    const double before = megabytes(file);
    std::printf("Catalogue of %d documents (schema version 3) built in %.0f ms: %.1f MB\n",
                Documents, clock.nsecsElapsed() / 1e6, before);

    bench::Doubles doubles;
    AppContext app(doubles.services(), "Quirelle", home.appFolder());
    if (!bench::openLibrary(app, file)) return 1;
    clock.restart();
    const int version = catalogue::upgradeToWordIndex(app.LibConnection);
    const double upgradeMs = clock.nsecsElapsed() / 1e6;
    const double after = megabytes(file);
    std::printf("Upgrade to version %d (the word index built, one transaction): %.0f ms\n", version,
                upgradeMs);
    std::printf("File: %.1f MB before, %.1f MB after: %.1f MB more (x%.2f)\n\n", before, after,
                after - before, after / before);

    // The C API's scan: the same statement as the store's scan, on a connection with the same
    // like() (the module the layer loads), the same pragmas as the layer's connection.
    sqlite3* direct = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &direct, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(direct, "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    const QByteArray module = app.LibConnection.caseFoldingModule().toUtf8();
    sqlite3_enable_load_extension(direct, 1);
    if (sqlite3_load_extension(direct, module.constData(), nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "the like() module %s does not load\n", module.constData());
        return 1;
    }
    catalogue::CatalogueStore store(app.LibConnection);
    const QString title = catalogue::CatalogueStore::table().columnName(8);

    // Store: the catalogue store's word search as the window runs it (the index where the rule
    // allows). C API scan: every row tested by like(), as before the index. Layer scan: the
    // store's statement before the index, through the layer.
    std::printf("%-28s %8s %14s %14s %14s %12s\n", "word search (hits)", "path", "store ms",
                "C API scan ms", "layer scan ms", "times faster");
    QStringList ratios;
    for (const char* word : {"zircon", "quartz", "report"}) {
        const catalogue::WordSearch condition = catalogue::ParseWords(word, title);
        const bool indexed = catalogue::wordindex::narrowed(app.LibConnection, condition)
                                 .condition.contains("Libenm_Words");
        const QByteArray pattern = QByteArray("%") + word + "%";
        std::vector<double> storeMs, scanMs, layerScanMs;
        std::vector<qint64> storeRows, scanRows;
        for (int round = 0; round < Repeats; ++round) {
            QElapsedTimer t;
            t.start();
            const QList<catalogue::SearchHit> hits = store.wordSearch(condition);
            storeMs.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            scanRows = directHits(direct,
                                  "SELECT Record_No, Document_ID, Title_Descript FROM Libenm "
                                  "WHERE Title_Descript LIKE ? ESCAPE '\\' ORDER BY Record_No",
                                  pattern);
            scanMs.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            layerScan(app.LibConnection, condition);
            layerScanMs.push_back(t.nsecsElapsed() / 1e6);
            storeRows.clear();
            for (const catalogue::SearchHit& hit : hits)
                storeRows.push_back(hit.recordNo);
        }
        if (storeRows != scanRows) {
            std::fprintf(stderr, "'%s': the store and the scan give different rows\n", word);
            return 1;
        }
        const double s = median(storeMs), c = median(scanMs);
        std::printf("%-28s %8s %14.2f %14.2f %14.2f %12.1f\n",
                    qPrintable(QString("'%1' (%2)").arg(word).arg(storeRows.size())),
                    indexed ? "index" : "scan", s, c, median(layerScanMs), c / s);
        ratios << QString("ratio word search '%1' against the C API's scan: %2")
                      .arg(word)
                      .arg(s / c, 0, 'f', 3);
    }
    std::printf("\n");
    for (const QString& line : ratios)
        std::printf("%s\n", qPrintable(line));
    sqlite3_close(direct);
    return 0;
}
