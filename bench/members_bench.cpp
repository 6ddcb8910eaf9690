// Member window speed on a large register (10,000 members; a tenth with --quick): the member
// store's statements and the window's loading and line clicks, each beside the same statements
// and the same answer through SQLite's C API on the same file, set up as the layer's connection
// is. Builds its own register in a temporary HOME; run it by hand (or through
// scripts/bench-ratios.sh), it is no test.
#include "BenchAnswers.h"
#include "BenchSupport.h"
#include "app/Desk.h"
#include "common/AccessPassword.h"
#include "common/AppContext.h"
#include "common/Dates.h"
#include "common/WidgetConventions.h"
#include "db/BoundSql.h"
#include "db/EngineSettings.h"
#include "db/Tables.h"
#include "members/MemberListModel.h"
#include "members/MemberStore.h"
#include "members/NewUser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

using bench::answerOf;

using bench::check;

void buildRegister(const QString& path, int Members) {
    sqlite3* db = bench::createLibrary(path);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO RegdUsers (User_ID, User_Name, User_Address, "
                             "User_RegDate) VALUES (?,?,?,?)",
                             -1, &st, nullptr),
          db, "prepare");
    const char* names[] = {"Asha", "Bimal", "Chitra", "Dev", "Esha", "Farid", "Gita", "Hari"};
    for (int i = 1; i <= Members; ++i) {
        const QStringList values = {
            QString("E&M-%1").arg(i), QString("%1 Member %2").arg(names[i % 8]).arg(i),
            QString("Quarter %1\r\nColliery Road\r\nWorks Township").arg(i),
            QDate(2000 + i % 27, 1 + i % 12, 1 + i % 28).toString("yyyy-MM-dd")};
        bench::insertTexts(db, st, values);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

QList<MemberStore::ListLine> listLines(bench::CApi& c) {
    const db::BoundSql list = MemberStore::listStatement();
    sqlite3_stmt* st = c.prepare(list.sql.toUtf8());
    bench::bind(st, list.params);
    QList<MemberStore::ListLine> lines;
    while (sqlite3_step(st) == SQLITE_ROW)
        lines.append({sqlite3_column_int(st, 0),
                      MemberRecord::listLine(bench::text(st, 1), bench::text(st, 2))});
    sqlite3_finalize(st);
    return lines;
}

// The last row as the store finds it: from the key's end.
QString lastIdStatement() {
    const db::TableDescription& t = db::tables::RegdUsers();
    return t.select(t.key()) + " ORDER BY " + t.key() + " DESC LIMIT 1";
}

qint32 lastRecordId(bench::CApi& c) {
    sqlite3_stmt* st = c.prepare(lastIdStatement().toUtf8());
    qint32 last = 0;
    if (sqlite3_step(st) == SQLITE_ROW) last = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return last;
}

// One row, the store's statement with the number bound.
std::optional<MemberRecord> member(bench::CApi& c, qint32 recordId) {
    const db::BoundSql t = MemberStore::rowByIdStatement(recordId);
    sqlite3_stmt* st = c.prepare(t.sql.toUtf8());
    bench::bind(st, t.params);
    std::optional<MemberRecord> row;
    if (sqlite3_step(st) == SQLITE_ROW) {
        MemberRecord r;
        r.Record_ID = sqlite3_column_int(st, 0);
        r.User_ID = bench::text(st, 1);
        r.User_Name = bench::text(st, 2);
        r.User_Address = bench::text(st, 3);
        r.User_RegDate = bench::date(st, 4);
        row = r;
    }
    sqlite3_finalize(st);
    return row;
}

} // namespace

int main(int argc, char** argv) {
    db::settleEngine();
    const bench::Sizes size = bench::sizes(argc, argv);
    const int Members = size.members;
    bench::Home home;
    QApplication application(argc, argv);

    const QString appFolder = home.appFolder();
    const QString file = home.libraryFile();

    QElapsedTimer build;
    build.start();
    buildRegister(file, Members);
    std::printf("Register of %d members built in %.0f ms\n", Members, build.nsecsElapsed() / 1e6);

    bench::Doubles doubles;
    AppContext app(doubles.services(), "Quirelle", appFolder);
    app.MonthNames = dates::FillMonthNames();
    app.CurrentPassword = password::hash("pelmo");
    if (!bench::openLibrary(app, file)) return 1;
    db::Connection& connection = app.LibConnection;

    const bench::LayerSettings settings = bench::settingsOf(connection);
    bench::CApi c(file, settings);
    bench::printSettings(settings, c);
    const bench::Traces traces{&connection, &c};

    MemberStore store(connection);
    bench::Table ops("Member store", "the member store's call (its statements, its values)",
                     "the same statement texts on sqlite3, the same values built");
    qint32 layerLast = 0, cLast = 0;
    ops.run({"last record number", [&] { store.readLastRecordId(layerLast); },
             [&] { cLast = lastRecordId(c); }, [&] { return QByteArray::number(layerLast); },
             [&] { return QByteArray::number(cLast); }},
            traces);
    QList<MemberStore::ListLine> layerLines, cLines;
    ops.run({"member list lines", [&] { layerLines = store.listLines(); },
             [&] { cLines = listLines(c); }, [&] { return answerOf(layerLines); },
             [&] { return answerOf(cLines); }},
            traces);
    std::optional<MemberRecord> layerRow, cRow;
    for (const auto& [name, id] : std::vector<std::pair<QString, int>>{
             {"first", 1}, {"middle", Members / 2}, {"last", Members}}) {
        ops.run({"one member, " + name + " line", [&, id = id] { layerRow = store.member(id); },
                 [&, id = id] { cRow = member(c, id); }, [&] { return answerOf(layerRow); },
                 [&] { return answerOf(cRow); }},
                traces);
    }
    QStringList failures = ops.finish();

    // The window's own actions beside the same statements on the C API whose answers go into a
    // second member window, made and shown as the measured one, in the same state, its controls
    // no longer reaching its handlers: its list model given the same lines, a member's values
    // in the same boxes, the same count and status texts. Both paint the same controls of the
    // same window before the clock stops: what differs is what the layer and the window's
    // handlers do to reach that answer. Making the window is timed on its own (layer only).
    Desk desk(app);
    const auto painted = [] { QCoreApplication::processEvents(); };
    QElapsedTimer made;
    made.start();
    auto window = std::make_unique<NewUser>(app, desk);
    window->show();
    painted();
    const double madeMs = made.nsecsElapsed() / 1e6;
    NewUser canvas(app, desk);
    canvas.show();
    painted();
    for (QObject* control : canvas.findChildren<QObject*>())
        QObject::disconnect(control, nullptr, &canvas, nullptr);
    auto* canvasList = canvas.findChild<QListView*>("List1");
    auto* canvasModel = qobject_cast<MemberListModel*>(canvasList->model());
    auto* canvasCount = canvas.findChild<QLabel*>("Label2");
    auto* canvasDate = canvas.findChild<QLineEdit*>("Mask1");
    auto* canvasStatus = canvas.findChild<QLabel*>("Panel1");
    const int maskYear = app.services.clock.today().year();
    const auto listed = [](QAbstractItemModel* m) {
        bench::Answer a;
        for (int r = 0; r < m->rowCount(); ++r) {
            a << m->index(r, 0).data().toString() << m->index(r, 0).data(Qt::UserRole).toString();
            a.endRow();
        }
        return a.result();
    };
    bench::Table windows("Member window",
                         "the window's own handler, painted (its statements, its list, its boxes)",
                         "the same statements on sqlite3, the same lines in a second member "
                         "window's list, a member's values in its boxes, painted");
    windows.note("window made and shown (layer only)", madeMs);
    windows.run({"window: loaded (last number, list filled)",
                 [&] {
                     window->Form_Load();
                     painted();
                 },
                 [&] {
                     const qint32 last = lastRecordId(c);
                     Q_UNUSED(last);
                     canvasDate->setText(dates::longDate(app.services.clock.today()));
                     {
                         // As the window fills it: no line is chosen meanwhile.
                         const QSignalBlocker quiet(canvasList->selectionModel());
                         canvasModel->setLines({});
                         canvasModel->setLines(listLines(c));
                     }
                     canvasCount->setText(QString::number(canvasList->currentIndex().row() + 1) +
                                          "/" + QString::number(canvasModel->rowCount()));
                     canvasDate->setInputMask(conventions::yearFixedDateMask(maskYear));
                     painted();
                 },
                 [&] { return listed(window->findChild<QListView*>("List1")->model()); },
                 [&] { return listed(canvasModel); }},
                traces);
    for (NewUser* w : {window.get(), &canvas}) {
        w->findChild<QLineEdit*>("Text6")->setText("pelmo");
        w->PasswordOK_Click();
    }
    painted();
    auto* list = window->findChild<QListView*>("List1");
    const auto lineAt = [&](QListView* view, int row) { return view->model()->index(row, 0); };
    // A member's values as the window shows them.
    const auto showMember = [&](const std::optional<MemberRecord>& r) {
        if (r) {
            canvas.findChild<QLineEdit*>("Text1_0")->setText(r->User_ID);
            canvas.findChild<QLineEdit*>("Text1_1")->setText(r->User_Name);
            QString address = r->User_Address;
            address.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            canvas.findChild<QPlainTextEdit*>("Text1_2")->setPlainText(address);
            const bool sameYear = r->User_RegDate.isValid() && r->User_RegDate.year() == maskYear;
            canvasDate->setInputMask(sameYear ? conventions::yearFixedDateMask(maskYear)
                                              : conventions::fullDateMask());
            canvasDate->setText(r->User_RegDate.isValid() ? dates::longDate(r->User_RegDate)
                                                          : QString());
        }
        canvasCount->setText("Selected: " + QString::number(canvasList->currentIndex().row() + 1) +
                             "/" + QString::number(canvasModel->rowCount()));
        canvasStatus->setText("Displaying details of selected user.");
        if (r) canvas.findChild<QLineEdit*>("Text2")->setText(r->User_ID);
    };
    const auto canvasClick = [&](int row) {
        canvasList->setCurrentIndex(lineAt(canvasList, row));
        showMember(member(c, lineAt(canvasList, row).data(Qt::UserRole).toInt()));
    };
    const auto shown = [](NewUser& w) {
        bench::Answer a;
        for (const char* box : {"Text1_0", "Text1_1", "Mask1", "Text2"})
            a << w.findChild<QLineEdit*>(box)->text();
        a << w.findChild<QPlainTextEdit*>("Text1_2")->toPlainText()
          << w.findChild<QLabel*>("Label2")->text();
        a.endRow();
        return a.result();
    };
    for (const auto& [name, row] : std::vector<std::pair<QString, int>>{
             {"first", 0}, {"middle", Members / 2 - 1}, {"last", Members - 1}}) {
        windows.run({"window: click on the " + name + " line",
                     [&, row = row] {
                         list->setCurrentIndex(lineAt(list, row));
                         painted();
                     },
                     [&, row = row] {
                         canvasClick(row);
                         painted();
                     },
                     [&] { return shown(*window); }, [&] { return shown(canvas); },
                     [&, row = row] {
                         list->setCurrentIndex(lineAt(list, row == 0 ? 1 : 0));
                         canvasClick(row == 0 ? 1 : 0);
                         painted();
                     }},
                    traces);
    }
    failures << windows.finish();
    return failures.isEmpty() ? 0 : 1;
}
