// Issue desk speed on a ledger that has grown for years: 100,000 documents, 10,000 members and
// 1,000,000 ledger rows, 20,000 of them open. The availability check, an issue and a return
// through the ledger, and each listing through the ledger and through the window, beside the
// same statements run directly on the SQLite C API against the same file. Builds its own
// library in a temporary HOME; run it by hand, it is no test.
#include "BenchSupport.h"
#include "DriverFloor.h"
#include "app/Desk.h"
#include "app/Startup.h"
#include "circulation/Ledger.h"
#include "circulation/LedgerSchema.h"
#include "circulation/Listings.h"
#include "circulation/frmIssued.h"
#include "common/AccessPassword.h"
#include "common/AppContext.h"
#include "common/Dates.h"
#include "db/EngineSettings.h"
#include "db/Tables.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int Documents = 100000;
constexpr int Members = 10000;
constexpr int LedgerRows = 1000000;
constexpr int OpenRows = 20000;
constexpr int Repeats = 15;

const bench::Median timed(Repeats);

using bench::check;

QByteArray isoDate(const QDate& d) {
    return d.toString("yyyy-MM-dd").toLatin1();
}

// Row i of the ledger (1-based): document i % 100,000, member i % 10,000, issued on a day of
// 2000..2026 that grows with i; the last 20,000 rows are open, one per document.
void buildLibrary(const QString& path) {
    sqlite3* db = bench::createLibrary(path);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO Libenm (Document_ID, Title_Descript, Date_Recorded) "
                             "VALUES (?, ?, '2004-05-12')",
                             -1, &st, nullptr),
          db, "prepare");
    for (int i = 1; i <= Documents; ++i) {
        const QByteArray id = "D" + QByteArray::number(i);
        const QByteArray title = "Incline haulage manual volume " + QByteArray::number(i);
        sqlite3_bind_text(st, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, title.constData(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), db, "document");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO RegdUsers (User_ID, User_Name, User_Address, "
                             "User_RegDate) VALUES (?, ?, '1 Mill Road', '2001-01-01')",
                             -1, &st, nullptr),
          db, "prepare");
    for (int i = 1; i <= Members; ++i) {
        const QByteArray id = "M" + QByteArray::number(i);
        const QByteArray name = "Member Name " + QByteArray::number(i);
        sqlite3_bind_text(st, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), db, "member");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, "
                             "Date_Returned, Title_Descript) VALUES (?, ?, ?, ?, ?, ?)",
                             -1, &st, nullptr),
          db, "prepare");
    const QDate first(2000, 1, 1);
    for (int i = 1; i <= LedgerRows; ++i) {
        const int doc = (i - 1) % Documents + 1;
        const int member = (i - 1) % Members + 1;
        const QDate issued = first.addDays(qint64(i) * 9500 / LedgerRows);
        const bool open = i > LedgerRows - OpenRows;
        const QByteArray values[6] = {"D" + QByteArray::number(doc),
                                      "M" + QByteArray::number(member),
                                      "Member Name " + QByteArray::number(member),
                                      isoDate(issued),
                                      open ? QByteArray("1899-12-30")
                                           : isoDate(issued.addDays(i % 30)),
                                      "Incline haulage manual volume " + QByteArray::number(doc)};
        for (int c = 0; c < 6; ++c)
            sqlite3_bind_text(st, c + 1, values[c].constData(), -1, SQLITE_TRANSIENT);
        check(sqlite3_step(st), db, "ledger");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

// A statement on the C API, every row read as the layer reads it (each column once).
int directRows(sqlite3* db, const char* sql, const std::vector<QByteArray>& params) {
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db, sql);
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, int(i + 1), params[i].constData(), -1, SQLITE_STATIC);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

void directExec(sqlite3* db, const char* sql) {
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

const QString& wholeLedger() {
    static const QString list = db::tables::IssueRet().selectList();
    return list;
}

} // namespace

int main(int argc, char** argv) {
    db::settleEngine();
    bench::Home home;
    QApplication application(argc, argv);

    const QString appFolder = home.appFolder();
    const QString file = home.libraryFile();

    // CIRCULATION_BENCH_FILE names a copy of the built library to reuse between runs.
    const QString kept = qEnvironmentVariable("CIRCULATION_BENCH_FILE");
    QElapsedTimer build;
    build.start();
    if (!kept.isEmpty() && QFileInfo::exists(kept)) {
        QFile::copy(kept, file);
    } else {
        buildLibrary(file);
        if (!kept.isEmpty()) QFile::copy(file, kept);
    }
    std::printf("Library of %d documents, %d members, %d ledger rows (%d open) built in %.0f ms\n",
                Documents, Members, LedgerRows, OpenRows, build.nsecsElapsed() / 1e6);

    bench::Doubles doubles;
    AppContext app(doubles.services(), "Quirelle", appFolder);
    app.MonthNames = dates::FillMonthNames();
    app.CurrentPassword = password::hash("pelmo");
    if (!bench::openLibrary(app, file)) return 1;
    sqlite3* direct = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &direct, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(direct, 5000);

    circulation::Ledger ledger(app.LibConnection);
    const QDate today = doubles.clock.today();
    DriverFloor driver(file);
    std::printf("\nMedian of %d runs, milliseconds                 layer    C API   ratio"
                "   driver  driver/C\n",
                Repeats);
    // floor < 0: no driver figure for the line.
    auto row = [](const char* what, double layer, double c, double floor = -1) {
        std::printf("%-44s %7.2f  %7.2f  %5.2f", what, layer, c, c > 0 ? layer / c : 0.0);
        if (floor >= 0) std::printf("  %7.2f  %5.2f", floor, c > 0 ? floor / c : 0.0);
        std::printf("\nratio %s: %.2f\n", what, c > 0 ? layer / c : 0.0);
    };

    // Availability check: member, open issue, catalogue title.
    for (const char* doc : {"D5000", "D90000"}) {
        bool out = false;
        const double viaLayer = timed([&] {
            ledger.memberName("m77");
            out = ledger.documentOut(doc);
            if (!out) ledger.documentTitle(doc);
        });
        const QByteArray d(doc);
        const double viaC = timed([&] {
            directRows(direct,
                       "SELECT User_ID, User_Name FROM RegdUsers WHERE User_ID = ? "
                       "ORDER BY Record_ID LIMIT 1",
                       {"m77"});
            directRows(direct,
                       "SELECT 1 FROM IssueRet WHERE Doc_ID = ? AND Doc_ID = ? COLLATE "
                       "BINARY AND Date_Returned = '1899-12-30' AND Date_Issued <> "
                       "'1899-12-30' LIMIT 1",
                       {d, d});
            if (!out)
                directRows(direct,
                           "SELECT Document_ID, Title_Descript FROM Libenm WHERE "
                           "Document_ID = ? AND Document_ID = ? COLLATE BINARY ORDER BY "
                           "Record_No LIMIT 1",
                           {d, d});
        });
        row(qPrintable(QString("availability check, %1 (%2)").arg(doc, out ? "out" : "available")),
            viaLayer, viaC);
    }

    // Issue: each run issues another available document.
    int next = 1;
    const double issueLayer = timed([&] {
        ledger.issue({"D" + QString::number(next++), "M1", "Member Name 1", today, "Title"});
    });
    const double issueC = timed([&] {
        const QByteArray d = "D" + QByteArray::number(next++);
        directExec(direct, "BEGIN IMMEDIATE");
        directRows(direct,
                   "SELECT 1 FROM IssueRet WHERE Doc_ID = ? AND Doc_ID = ? COLLATE BINARY "
                   "AND Date_Returned = '1899-12-30' AND Date_Issued <> '1899-12-30' "
                   "LIMIT 1",
                   {d, d});
        directRows(direct,
                   "INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, "
                   "Title_Descript) VALUES (?, 'M1', 'Member Name 1', '2026-03-14', 'T')",
                   {d});
        directExec(direct, "COMMIT");
    });
    row("issue (check again, add the row, commit)", issueLayer, issueC);

    // Return: find the open issue and close it; each run returns another open document.
    int open = Documents - OpenRows + 1;
    const double returnLayer = timed([&] {
        const int doc = open++;
        const QString member =
            "M" + QString::number((LedgerRows - Documents + doc - 1) % Members + 1);
        const std::optional<qint64> issue = ledger.openIssue(member, "D" + QString::number(doc));
        if (issue) ledger.recordReturn(*issue, today);
    });
    const double returnC = timed([&] {
        const int doc = open++;
        const QByteArray member =
            "M" + QByteArray::number((LedgerRows - Documents + doc - 1) % Members + 1);
        const QByteArray d = "D" + QByteArray::number(doc);
        directRows(direct,
                   "SELECT Issue_No FROM IssueRet WHERE User_ID = ? AND Doc_ID = ? AND "
                   "Date_Returned = '1899-12-30' ORDER BY Issue_No LIMIT 1",
                   {member, d});
        directRows(direct,
                   "UPDATE IssueRet SET Date_Returned = '2026-03-14' WHERE Issue_No = "
                   "(SELECT Issue_No FROM IssueRet WHERE User_ID = ? AND Doc_ID = ? AND "
                   "Date_Returned = '1899-12-30' LIMIT 1) AND Date_Returned = "
                   "'1899-12-30'",
                   {member, d});
    });
    row("return (find the open issue, close it)", returnLayer, returnC);

    // Listings: the ledger's rows and the lines the window lists, beside the same statement.
    namespace L = circulation::listings;
    const QDate from(2000, 1, 1), to(today.year(), today.month(), 1);
    const QByteArray fromText = isoDate(from), toText = isoDate(to);
    struct Listing {
        const char* name;
        std::function<int()> layer;
        QByteArray sql;
        std::vector<QByteArray> params;
    };
    // The listings read the ledger's columns that their lines show, as the ledger asks for them.
    const QByteArray select =
        "SELECT " +
        circulation::IssueRecord::selectList(circulation::IssueRecord::Columns::Listed).toLatin1() +
        " FROM IssueRet WHERE ";
    const std::vector<Listing> listings = {
        {"listing: all documents out",
         [&] {
             QStringList lines;
             ledger.outstanding(
                 [&](const circulation::IssueRecord& r) { lines << L::outstandingLine(r, today); },
                 circulation::IssueRecord::Columns::Listed);
             return int(lines.size());
         },
         select + "Date_Returned = '1899-12-30'",
         {}},
        {"listing: one member's loans (M77)",
         [&] {
             QStringList lines;
             ledger.memberLoans(
                 "M77", from, to,
                 [&](const circulation::IssueRecord& r) { lines << L::memberLoanLine(r, today); },
                 circulation::IssueRecord::Columns::Listed);
             return int(lines.size());
         },
         select + "User_ID = ? AND (Date_Issued BETWEEN ? AND ?)",
         {"M77", fromText, toText}},
        {"listing: one document's loans (D77)",
         [&] {
             QStringList lines;
             ledger.documentLoans(
                 "D77", from, to,
                 [&](const circulation::IssueRecord& r) { lines << L::documentLoanLine(r, today); },
                 circulation::IssueRecord::Columns::Listed);
             return int(lines.size());
         },
         select + "Doc_ID = ? AND (Date_Issued BETWEEN ? AND ?)",
         {"D77", fromText, toText}},
        {"listing: all members",
         [&] {
             QStringList lines;
             ledger.members([&](const circulation::MemberEntry& m) {
                 lines << L::memberLine(m.userId, m.userName);
             });
             return int(lines.size());
         },
         "SELECT Record_ID, User_ID, User_Name FROM RegdUsers",
         {}},
    };
    // What the database layer itself costs for the largest listing over whole rows: rows
    // fetched, every column read, nothing built.
    {
        const QByteArray whole = "SELECT " + wholeLedger().toLatin1() +
                                 " FROM IssueRet WHERE Date_Returned = '1899-12-30'";
        int n = 0;
        const double viaLayer = timed([&] {
            n = 0;
            db::Statement st = app.LibConnection.run(QString::fromLatin1(whole), {});
            while (st.next()) {
                for (int c = 0; c < st.columnCount(); ++c)
                    st.value(c);
                ++n;
            }
        });
        const double viaC = timed([&] { directRows(direct, whole.constData(), {}); });
        const double floor = timed([&] { driver.rows(whole.constData(), {}); });
        row(qPrintable(QString("statement alone: all documents out (%1 rows)").arg(n)), viaLayer,
            viaC, floor);
    }
    for (const Listing& l : listings) {
        int layerRows = 0, directCount = 0;
        const double viaLayer = timed([&] { layerRows = l.layer(); });
        const double viaC =
            timed([&] { directCount = directRows(direct, l.sql.constData(), l.params); });
        const double floor = timed([&] { driver.rows(l.sql.constData(), l.params); });
        row(qPrintable(QString("%1 (%2 rows)%3")
                           .arg(l.name)
                           .arg(layerRows)
                           .arg(layerRows == directCount ? "" : " COUNTS DIFFER")),
            viaLayer, viaC, floor);
    }

    // The window: the same listings filling List1, and the check through its button.
    Desk desk(app);
    auto& window = static_cast<frmIssued&>(desk.window(WindowId::frmIssued));
    window.Text1[0]->setText("M77");
    window.Text1[1]->setText("D5000");
    std::printf("\nwindow: availability check (Doc_Status)      %7.2f\n",
                timed([&] { window.Doc_Status->click(); }));
    const std::vector<std::pair<const char*, std::function<void()>>> clicks = {
        {"window: all documents out (fills List1)", [&] { window.All_Issued->click(); }},
        {"window: one member's loans (fills List1)",
         [&] {
             window.Text5->setText("M77");
             window.Issued_1User->click();
         }},
        {"window: one document's loans (fills List1)",
         [&] {
             window.Text4->setText("D77");
             window.IssueDet_1Doc->click();
         }},
        {"window: all members (fills List1)", [&] { window.MemList_Click(); }},
    };
    for (size_t i = 0; i < clicks.size(); ++i) {
        const double ms = timed(clicks[i].second);
        int directCount = 0;
        const double viaC = timed([&] {
            directCount = directRows(direct, listings[i].sql.constData(), listings[i].params);
        });
        std::printf("%-44s %7.2f  %7.2f  %5.2f  (%d lines)\n", clicks[i].first, ms, viaC, ms / viaC,
                    window.List1->model()->rowCount());
    }
    // The schema upgrade of a file of this size from version 1, once.
    directExec(direct, "DROP INDEX IssueRet_Doc_Open; DROP INDEX IssueRet_One_Open; "
                       "PRAGMA user_version = 1");
    QElapsedTimer upgrade;
    upgrade.start();
    const int version = circulation::upgradeLedgerSchema(app.LibConnection);
    std::printf("\nschema upgrade to version %d of the 1,000,000-row ledger: %.0f ms\n", version,
                upgrade.nsecsElapsed() / 1e6);
    sqlite3_close(direct);
    return 0;
}
