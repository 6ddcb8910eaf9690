// Catalogue speed on a large catalogue (100,000 documents; a tenth with --quick): every
// operation of the catalogue store and the catalogue window's own actions, each beside the same
// answer reached through SQLite's C API on the same file, set up as the layer's connection is.
// Builds its own catalogue in a temporary HOME; run it by hand (or through
// scripts/bench-ratios.sh), it is no test.
#include "BenchAnswers.h"
#include "BenchSupport.h"
#include "app/Desk.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/DocumentRecord.h"
#include "catalogue/Navigatez.h"
#include "catalogue/ResultListModel.h"
#include "catalogue/ResultListing.h"
#include "catalogue/WordIndex.h"
#include "common/AppContext.h"
#include "common/Dates.h"
#include "common/Pickers.h"
#include "db/BoundSql.h"
#include "db/EngineSettings.h"
#include "db/TableDescription.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

using bench::answerOf;

using bench::check;

void buildCatalogue(const QString& path, int Documents) {
    sqlite3* db = bench::createLibrary(path);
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
        bench::insertTexts(db, st, values);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

// A catalogue row as DocumentRecord::read gives it, from a C API row of the whole select list.
DocumentRecord recordOf(sqlite3_stmt* st) {
    return bench::recordFrom(
        sqlite3_column_int(st, 0), [st](int c) { return bench::text(st, c); },
        [st](int c) { return bench::date(st, c); });
}

// A statement of the catalogue's in the form the store runs it: the whole-table form (every
// column) naming only the columns the store reads, the same rows in the same order.
db::BoundSql naming(const db::BoundSql& whole, const QString& columns) {
    const db::TableDescription& table = catalogue::CatalogueStore::table();
    const QString everyColumn = table.select("*");
    if (!whole.sql.startsWith(everyColumn)) {
        std::fprintf(stderr, "not a whole-table statement: %s\n", qPrintable(whole.sql));
        std::exit(1);
    }
    return {table.select(columns) + whole.sql.mid(everyColumn.size()), whole.params};
}

qint64 oneNumber(bench::CApi& c, const db::BoundSql& sql) {
    sqlite3_stmt* st = c.prepare(sql.sql.toUtf8());
    bench::bind(st, sql.params);
    const qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return v;
}

// The row `offset` rows after the first of sql, as the recordset reaches it: the statement
// opened on its first row, then, for a row further on, the same statement from that offset.
std::optional<DocumentRecord> rowAt(bench::CApi& c, const db::BoundSql& sql, int offset) {
    sqlite3_stmt* st = c.prepare(sql.sql.toUtf8());
    bench::bind(st, sql.params);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW && offset > 0) {
        sqlite3_finalize(st);
        st = c.prepare((sql.sql + " LIMIT -1 OFFSET " + QString::number(offset)).toUtf8());
        bench::bind(st, sql.params);
        rc = sqlite3_step(st);
    }
    std::optional<DocumentRecord> row;
    if (rc == SQLITE_ROW) row = recordOf(st);
    sqlite3_finalize(st);
    return row;
}

QList<catalogue::SearchHit> hits(bench::CApi& c, const db::BoundSql& sql, bool dates) {
    sqlite3_stmt* st = c.prepare(sql.sql.toUtf8());
    bench::bind(st, sql.params);
    QList<catalogue::SearchHit> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        catalogue::SearchHit h;
        h.recordNo = sqlite3_column_int64(st, 0);
        h.title = bench::text(st, 2);
        if (dates)
            h.published = bench::date(st, 1);
        else
            h.documentId = bench::text(st, 1);
        out.append(std::move(h));
    }
    sqlite3_finalize(st);
    return out;
}

// A word search as the store makes it: the word index asked first (whether the file has it, the
// table's last number, how many rows it finds, counting stopped past the common-word limit),
// then the statement it leads to (through the index or the scan). The same statements as
// catalogue/WordIndex runs, written here for the C API.
QList<catalogue::SearchHit> wordHits(bench::CApi& c, const catalogue::WordSearch& search,
                                     const db::BoundSql& statement) {
    const QString match = catalogue::wordindex::matchExpression(search.field, search.words);
    if (!match.isEmpty()) {
        sqlite3_stmt* st =
            c.prepare("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                      "'Libenm_Words'), (SELECT max(Record_No) FROM Libenm)");
        qint64 last = 0;
        if (sqlite3_step(st) == SQLITE_ROW) last = sqlite3_column_int64(st, 1);
        sqlite3_finalize(st);
        st = c.prepare("SELECT count(*) FROM (SELECT rowid FROM Libenm_Words WHERE Libenm_Words "
                       "MATCH ? LIMIT ?)");
        bench::bind(st, {match, catalogue::wordindex::commonWordLimit(last) + 1});
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    return hits(c, statement, false);
}

// A result list on its own, for the fill from rows in hand: a list view over the window's own
// result model, set up as the window's, beside boxes for a row's values, shown.
class Baseline : public QWidget {
public:
    Baseline() {
        auto* grid = new QGridLayout(this);
        list = new QListView(this);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setUniformItemSizes(true);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setModel(&model);
        grid->addWidget(list, 0, 0, 1, 2);
        for (int i = 0; i < DocumentRecord::ColumnCount; ++i) {
            boxes.push_back(new QLineEdit(this));
            grid->addWidget(boxes.back(), 1 + i / 2, i % 2);
        }
        resize(800, 600);
        show();
        QCoreApplication::processEvents();
    }
    void showRow(const std::optional<DocumentRecord>& row) {
        for (QLineEdit* b : boxes)
            b->clear();
        if (!row) return;
        for (int i = 0; i < DocumentRecord::ColumnCount; ++i)
            boxes[i]->setText(row->displayText(i));
    }
    void showHits(const QList<catalogue::SearchHit>& hits, bool dateLines) {
        model.clear();
        model.setListing(catalogue::resultListing(hits, dateLines));
        list->selectionModel()->setCurrentIndex(model.index(0),
                                                QItemSelectionModel::ClearAndSelect);
    }

    QListView* list;
    ResultListModel model;
    std::vector<QLineEdit*> boxes;
};

// The C API's side of the window's own actions: a second catalogue window, made, sized and
// shown as the measured one and put in the same state, whose controls the baseline fills
// itself, never through the window's handlers: the row's values in the same boxes and date
// pickers, the position and the status line, the hits' lines (catalogue::resultListing) in the
// same list over the same kind of model. Both sides then paint the same controls of the same
// window: what differs is what the layer and the window's handlers do to reach that answer.
class WindowCanvas {
public:
    WindowCanvas(AppContext& app, Navigation& navigation, const QWidget& like)
        : window(app, navigation) {
        window.resize(like.size());
        window.show();
        QCoreApplication::processEvents();
        for (int i = 0; i <= 16; ++i)
            boxes.push_back(window.findChild<QLineEdit*>(QString("Text1_%1").arg(i)));
        month = window.findChild<QComboBox*>("Combo3");
        year = window.findChild<QComboBox*>("Combo4");
        position = window.findChild<QLineEdit*>("Text2");
        step = window.findChild<QLineEdit*>("Text3");
        status = window.findChild<QLabel*>("Panel1");
        list = window.findChild<QListView*>("List1");
        matched = window.findChild<QLabel*>("Label15");
        listPosition = window.findChild<QLabel*>("Label4_0");
        model = qobject_cast<ResultListModel*>(list->model());
        // Its controls no longer reach the window's handlers; the views keep their own links.
        for (QObject* control : window.findChildren<QObject*>())
            QObject::disconnect(control, nullptr, &window, nullptr);
    }
    // The result list in place of the maker's panel, as after a search.
    void showResultArea() {
        position->hide();
        list->show();
        matched->show();
        listPosition->show();
        window.findChild<QWidget*>("Frame3")->hide();
    }
    // The row's values as the window shows a row: every box, the publication date in its
    // pickers (a year they cannot show leaves the year blank).
    void showRow(const std::optional<DocumentRecord>& row) {
        for (QLineEdit* b : boxes)
            b->clear();
        if (!row) return;
        if (row->recordNo() != 0) boxes[4]->setText(QString::number(row->recordNo()));
        boxes[0]->setText(row->Database_ID);
        for (int i = 1; i <= 3; ++i)
            boxes[i]->setText(row->displayText(i));
        const QDate published =
            row->Date_Published.isValid() ? row->Date_Published : QDate(2039, 12, 1);
        if (!pickers::showDate(month, year, published)) year->setCurrentIndex(-1);
        for (int i = 5; i <= 15; ++i)
            boxes[i]->setText(row->displayText(i));
        boxes[16]->setText(row->Remarks);
    }
    // The position in its boxes and the status line.
    void showPosition(int p, int count) {
        position->setText(QString::number(p));
        step->setText(QString::number(p));
        status->setText("Displaying Record No. " + QString::number(p) + " of " +
                        QString::number(count));
    }
    // The hits' lines in the list, the first chosen, the count above and in the status line.
    void showHits(const QList<catalogue::SearchHit>& hits, bool dateLines) {
        model->clear();
        model->setListing(catalogue::resultListing(hits, dateLines));
        const QString count = QString::number(model->rowCount());
        matched->setText("Matched List (" + count + "):");
        list->selectionModel()->setCurrentIndex(model->index(0),
                                                QItemSelectionModel::ClearAndSelect);
        listPosition->setText("1");
        status->setText("Displaying selected item 1 from the list of " + count + " items.");
    }

    Navigatez window;
    std::vector<QLineEdit*> boxes;
    QComboBox* month;
    QComboBox* year;
    QLineEdit* position;
    QLineEdit* step;
    QLabel* status;
    QListView* list;
    QLabel* matched;
    QLabel* listPosition;
    ResultListModel* model;
};

// What a catalogue window shows of a row: every box and the publication date's pickers.
QByteArray shownRow(const QWidget& window) {
    bench::Answer a;
    for (int i = 0; i <= 16; ++i)
        a << window.findChild<QLineEdit*>(QString("Text1_%1").arg(i))->text();
    a << window.findChild<QComboBox*>("Combo3")->currentText()
      << window.findChild<QComboBox*>("Combo4")->currentText();
    a.endRow();
    return a.result();
}

} // namespace

int main(int argc, char** argv) {
    db::settleEngine();
    const bench::Sizes size = bench::sizes(argc, argv);
    const int Documents = size.documents;
    bench::Home home;
    QApplication application(argc, argv);

    const QString appFolder = home.appFolder();
    const QString file = home.libraryFile();

    QElapsedTimer build;
    build.start();
    buildCatalogue(file, Documents);
    std::printf("Catalogue of %d documents built in %.0f ms\n", Documents,
                build.nsecsElapsed() / 1e6);

    bench::Doubles doubles;
    AppContext app(doubles.services(), "Quirelle", appFolder);
    app.MonthNames = dates::FillMonthNames();
    if (!bench::openLibrary(app, file)) return 1;
    app.state.setCatalogueCount(Documents);
    db::Connection& connection = app.LibConnection;

    const bench::LayerSettings settings = bench::settingsOf(connection);
    bench::CApi c(file, settings);
    bench::printSettings(settings, c);
    const bench::Traces traces{&connection, &c};

    catalogue::CatalogueStore store(connection);
    const db::TableDescription& table = catalogue::CatalogueStore::table();
    const QString title = table.columnName(8);
    // The store's statements: the whole-table forms, naming the columns the store reads.
    const QString key = table.key();
    const db::BoundSql all = naming(catalogue::AllRows, table.selectList());
    const auto byNumber = [&](qint64 recordNo) {
        return naming(catalogue::rowByNumber(qint32(recordNo)), table.selectList());
    };
    const QString wordColumns = table.columnList({key, "Document_ID", "Title_Descript"});
    const QString dateColumns = table.columnList({key, "Date_Published", "Title_Descript"});
    // The statement a word search leads to, through the index or the scan, as the store decides
    // (asked once, outside the timing).
    const auto wordSql = [&](const char* word) {
        return naming(catalogue::wordSearchStatement(catalogue::wordindex::narrowed(
                          connection, catalogue::ParseWords(word, title))),
                      wordColumns);
    };
    // A step from the row on display: the row beside it by key, then (the position shown) the
    // same row again by its number.
    const auto besideSql = [&](qint64 recordNo) {
        return db::BoundSql{table.select(table.selectList()) + " WHERE " + key + " > ? ORDER BY " +
                                key + " LIMIT 1",
                            {qint32(recordNo)}};
    };
    const auto dateSql = [&](const QDate& from, const QDate& to) {
        return naming(catalogue::dateRangeStatement("Date_Published", from, to), dateColumns);
    };

    std::optional<DocumentRecord> layerRow, cRow;
    QList<catalogue::SearchHit> layerHits, cHits;
    qint64 layerN = 0, cN = 0;
    const auto rowAnswers = bench::answersFrom(layerRow, cRow);
    const auto hitAnswers = bench::answersFrom(layerHits, cHits);
    const auto numberAnswers = bench::answersFrom(layerN, cN);

    bench::Table ops("Catalogue store",
                     "the catalogue store's call (its statement, rows read into its values)",
                     "the same statement text and values on sqlite3, the same values built");
    ops.run(numberAnswers({"count", [&] { layerN = store.count(); },
                           [&] {
                               cN = oneNumber(c, {table.select("count(*)"), {}});
                           }}),
            traces);
    ops.run(numberAnswers({"last record number", [&] { layerN = store.lastRecordNo(); },
                           [&] {
                               cN = oneNumber(c, {table.select("max(" + key + ")"), {}});
                           }}),
            traces);
    for (const auto& [name, offset] :
         std::vector<std::pair<QString, int>>{{"row at the first position", 0},
                                              {"row at the middle position", Documents / 2 - 1},
                                              {"row at the last position", Documents - 1}}) {
        ops.run(rowAnswers({name, [&, offset = offset] { layerRow = store.rowAt(offset); },
                            [&, offset = offset] { cRow = rowAt(c, all, offset); }}),
                traces);
    }
    const int middle = Documents / 3;
    ops.run(rowAnswers({"row by record number", [&] { layerRow = store.row(middle); },
                        [&] { cRow = rowAt(c, byNumber(middle), 0); }}),
            traces);
    for (const char* word : {"zircon", "report"}) {
        const catalogue::WordSearch search = catalogue::ParseWords(word, title);
        const db::BoundSql sql = wordSql(word);
        ops.run(hitAnswers({QString("word search '%1'").arg(word),
                            [&, search] { layerHits = store.wordSearch(search); },
                            [&, search, sql] { cHits = wordHits(c, search, sql); }}),
                traces);
    }
    const QDate from(1950, 1, 1), to(1956, 12, 31);
    ops.run(hitAnswers({"date search 1950 to 1956",
                        [&] { layerHits = store.dateSearch("Date_Published", from, to); },
                        [&] { cHits = hits(c, dateSql(from, to), true); }}),
            traces);
    QStringList failures = ops.finish();

    // The window itself beside the same work on the C API: the same statements, the same result
    // listing built by the project's own function into the same kind of list (a list view over
    // a ResultListModel), the row shown in boxes; both painted before the clock stops.
    Desk desk(app);
    QElapsedTimer load;
    load.start();
    Navigatez& window = desk.navigatez();
    window.show();
    QCoreApplication::processEvents();
    const double loaded = load.nsecsElapsed() / 1e6;
    auto* position = window.findChild<QLineEdit*>("Text2");
    auto* next = window.findChild<QPushButton*>("Nextz");
    auto* text = window.findChild<QLineEdit*>("Text33");
    auto* find = window.findChild<QPushButton*>("Find");
    auto* findDate = window.findChild<QPushButton*>("FindDate");
    auto* list = window.findChild<QListView*>("List1");
    WindowCanvas canvas(app, desk, window);
    const auto painted = [] { QCoreApplication::processEvents(); };
    const auto windowShows = [&] { return shownRow(window); };
    const auto canvasShows = [&] { return shownRow(canvas.window); };
    const auto windowList = [&] {
        bench::Answer a;
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            a << list->model()->index(r, 0).data().toString();
            a.endRow();
        }
        return a.result();
    };
    const auto canvasList = [&] {
        bench::Answer a;
        for (int r = 0; r < canvas.model->rowCount(); ++r) {
            a << canvas.model->index(r, 0).data().toString();
            a.endRow();
        }
        return a.result();
    };

    bench::Table windows(
        "Catalogue window",
        "the window's own handler, painted (its statements, lines, list, boxes and pickers)",
        "the same statements on sqlite3, the values set into a second catalogue window's boxes, "
        "pickers and status line, the same lines (catalogue::resultListing) in its list, painted");
    windows.note("window loaded and shown (layer only)", loaded);
    for (int p : {1, Documents / 2, Documents}) {
        windows.run({QString("window: position %1 typed").arg(p),
                     [&, p] {
                         position->setText(QString::number(p));
                         painted();
                     },
                     [&, p] {
                         canvas.showRow(rowAt(c, all, p - 1));
                         canvas.showPosition(p, Documents);
                         painted();
                     },
                     windowShows, canvasShows,
                     [&] {
                         position->setText("2");
                         canvas.showRow(rowAt(c, all, 1));
                         canvas.showPosition(2, Documents);
                         painted();
                     }});
    }
    const int mid = Documents / 2;
    windows.run({"window: Next from the middle",
                 [&] {
                     next->click();
                     painted();
                 },
                 [&] {
                     const std::optional<DocumentRecord> next = rowAt(c, besideSql(mid), 0);
                     canvas.showRow(next);
                     canvas.showPosition(mid + 1, Documents);
                     canvas.showRow(rowAt(c, byNumber(next ? next->recordNo() : 0), 0));
                     painted();
                 },
                 windowShows, canvasShows,
                 [&] {
                     position->setText(QString::number(mid));
                     canvas.showRow(rowAt(c, all, mid - 1));
                     canvas.showPosition(mid, Documents);
                     painted();
                 }});
    const auto firstRow = [&](const QList<catalogue::SearchHit>& found) {
        return found.isEmpty() ? std::optional<DocumentRecord>()
                               : rowAt(c, byNumber(found.first().recordNo), 0);
    };
    // From here on both windows show a result list in place of the maker's panel: the canvas
    // is put there before the clock runs.
    canvas.showResultArea();
    painted();
    for (const char* word : {"zircon", "report"}) {
        const catalogue::WordSearch search = catalogue::ParseWords(word, title);
        const db::BoundSql sql = wordSql(word);
        text->setText(word);
        windows.run({QString("window fill: Find '%1'").arg(word),
                     [&] {
                         find->click();
                         painted();
                     },
                     [&, search, sql] {
                         const QList<catalogue::SearchHit> found = wordHits(c, search, sql);
                         canvas.showHits(found, false);
                         canvas.showRow(firstRow(found));
                         painted();
                     },
                     windowList, canvasList});
    }
    // Every year of the pickers: the date search lists the whole catalogue.
    window.findChild<QComboBox*>("Combo6")->setCurrentText("Date_Published");
    window.findChild<QComboBox*>("Combo7")->setCurrentIndex(0);
    window.findChild<QComboBox*>("Combo8")->setCurrentText("1940");
    window.findChild<QComboBox*>("Combo9")->setCurrentIndex(11);
    window.findChild<QComboBox*>("Combo10")->setCurrentText("2039");
    const db::BoundSql everyYear = dateSql(QDate(1940, 1, 1), QDate(2039, 12, 31));
    windows.run({QString("window fill: Find Date over every year"),
                 [&] {
                     findDate->click();
                     painted();
                 },
                 [&] {
                     const QList<catalogue::SearchHit> found = hits(c, everyYear, true);
                     canvas.showHits(found, true);
                     canvas.showRow(firstRow(found));
                     painted();
                 },
                 windowList, canvasList});
    failures << windows.finish();

    // The fill alone, from the rows in hand to the list shown: the window's way (the result
    // listing built by the project's function, set on its model, the view over it shown) beside
    // a bare model holding the same lines (a string list model, the same kind of view, uniform
    // item sizes). The lines the window builds are the bare model's too.
    const QList<catalogue::SearchHit> inHand = hits(c, everyYear, true);
    const QStringList sameLines = catalogue::resultListing(inHand, true).lines;
    Baseline filled;
    QListView bare;
    bare.setUniformItemSizes(true);
    bare.setSelectionMode(QAbstractItemView::ExtendedSelection);
    bare.resize(filled.list->size());
    QStringListModel bareModel;
    bare.setModel(&bareModel);
    bare.show();
    std::vector<double> windowWay, linesOnly, bareWay;
    for (int round = 0; round < bench::rounds(); ++round) {
        QElapsedTimer t;
        t.start();
        filled.showHits(inHand, true);
        painted();
        windowWay.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        const QStringList built = catalogue::resultListing(inHand, true).lines;
        linesOnly.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        bareModel.setStringList({});
        bareModel.setStringList(sameLines);
        bare.selectionModel()->setCurrentIndex(bareModel.index(0),
                                               QItemSelectionModel::ClearAndSelect);
        painted();
        bareWay.push_back(t.nsecsElapsed() / 1e6);
        if (built != sameLines || filled.model.rowCount() != bareModel.rowCount()) {
            std::printf("the fills differ\n");
            failures << "fill from the rows in hand";
        }
    }
    // Not a ratio to a target: the bare model is handed its lines ready made.
    std::printf("\nResult list fill from %lld hits in hand (median of %d rounds, ms)\n"
                "  the window's way (lines built by resultListing, ResultListModel, list view "
                "shown)  %8.3f\n"
                "    of which the lines built                                               "
                "%8.3f\n"
                "  a bare QStringListModel handed the same lines, the same view shown         "
                "%8.3f\n",
                static_cast<long long>(inHand.size()), bench::rounds(),
                bench::Table::median(windowWay), bench::Table::median(linesOnly),
                bench::Table::median(bareWay));
    return failures.isEmpty() ? 0 : 1;
}
