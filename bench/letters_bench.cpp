// Letters to every member with documents out: 10,000 members, 20,000 documents out among
// 100,000 ledger rows. Measures the batch read through the store (its one statement, the
// letters' values) beside the same statement on the SQLite C API building the same values, and,
// for the layer alone, the whole batch written as one PDF (rows read, letters laid out, file
// written). Builds its own database in a temporary HOME; run it by hand (or through
// scripts/bench-ratios.sh), it is no test.
#include "BenchSupport.h"
#include "common/PageWriter.h"
#include "common/PrintOutput.h"
#include "db/Connection.h"
#include "db/EngineSettings.h"
#include "reports/LetterBatch.h"
#include "reports/LetterPages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int Members = 10000;
constexpr int LedgerRows = 100000;

// Two loans of each member are out (20,000); the others came back.
void buildLibrary(const QString& path) {
    sqlite3* db = bench::createLibrary(path);
    const QByteArray fill =
        QStringLiteral(
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO RegdUsers (User_ID, User_Name, User_Address, User_RegDate) "
            "SELECT 'M' || i, 'Member ' || i, i || ' Mill Road, Millbrook', '2004-01-01' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %2 - 1) "
            "INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, Date_Returned, "
            "Title_Descript) SELECT 'D/' || i, 'M' || (1 + i % %1), 'Member ' || (1 + i % %1), "
            "date('2015-01-01', '+' || (i / %1 * 300) || ' days'), "
            "CASE WHEN i / %1 >= 8 THEN '1899-12-30' "
            "ELSE date('2015-01-01', '+' || (i / %1 * 300 + 14) || ' days') END, "
            "'Title of document ' || i || ' on incline haulage' FROM n;"
            "COMMIT;")
            .arg(Members)
            .arg(LedgerRows)
            .toUtf8();
    bench::check(sqlite3_exec(db, fill.constData(), nullptr, nullptr, nullptr), db, "fill");
    sqlite3_close(db);
}

// The batch on the C API: the same statement and values, the same letters' values built as
// LetterBatch builds them (a member's rows together, a letter when the oldest document out is
// old enough; loans naming no member of the list counted by their folded ID).
reports::BatchSummary capiBatch(bench::CApi& c, const reports::BatchRequest& request,
                                QVector<reports::BatchMember>& out) {
    reports::BatchSummary summary;
    reports::BatchMember current;
    qint64 currentKey = -1;
    QDate oldest;
    QString unlistedId;
    bool inUnlisted = false;
    const auto finishMember = [&] {
        if (currentKey < 0) return;
        if (oldest.isValid() && oldest.daysTo(request.today) >= request.minimumDays) {
            ++summary.letters;
            out << current;
        } else {
            ++summary.tooRecent;
        }
        currentKey = -1;
        current = reports::BatchMember();
        oldest = QDate();
    };
    sqlite3_stmt* st = c.prepare(reports::batchStatement().toUtf8());
    bench::bind(st, reports::batchParameters(request));
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
            finishMember();
            const QString id = bench::text(st, 4);
            if (!inUnlisted || id != unlistedId) {
                ++summary.unlistedMembers;
                unlistedId = id;
                inUnlisted = true;
            }
            ++summary.unlistedLoans;
            continue;
        }
        inUnlisted = false;
        const qint64 key = sqlite3_column_int64(st, 0);
        if (key != currentKey) {
            finishMember();
            currentKey = key;
            current.member =
                reports::Member{bench::text(st, 1), bench::text(st, 2), bench::text(st, 3)};
        }
        reports::LoanRow row;
        row.docId = bench::text(st, 5);
        row.issued = bench::date(st, 6);
        row.out = true;
        row.title = bench::text(st, 7);
        if (row.issued.isValid() && (!oldest.isValid() || row.issued < oldest)) oldest = row.issued;
        current.loans << std::move(row);
    }
    sqlite3_finalize(st);
    finishMember();
    return summary;
}

QByteArray answerOf(const reports::BatchSummary& summary,
                    const QVector<reports::BatchMember>& members) {
    bench::Answer a;
    a << summary.letters << summary.tooRecent << summary.unlistedMembers << summary.unlistedLoans;
    for (const reports::BatchMember& m : members) {
        a << m.member.id << m.member.name << m.member.address;
        for (const reports::LoanRow& l : m.loans)
            a << l.docId << l.issued << l.title;
        a.endRow();
    }
    return a.result();
}

} // namespace

int main(int argc, char** argv) {
    db::settleEngine();
    bench::Home home;
    QApplication application(argc, argv);
    const QString file = home.libraryFile();
    buildLibrary(file);
    bench::Doubles doubles;
    const AppConfig config(doubles.settings, "Quirelle");
    if (!bench::registerLibrary(config, file)) return 1;
    db::Connection connection;
    connection.setConnectionString(config.connectionString());
    connection.open();

    const QDate today = doubles.clock.today();
    const reports::BatchRequest request{QDate(2004, 1, 1), today, 0, today};

    const bench::LayerSettings settings = bench::settingsOf(connection);
    bench::CApi capi(file, settings);
    bench::printSettings(settings, capi);
    const bench::Traces traces{&connection, &capi};
    std::printf("%d members, %d ledger rows\n", Members, LedgerRows);

    QVector<reports::BatchMember> layerMembers, capiMembers;
    reports::BatchSummary layerSummary, capiSummary;
    bench::Table table("Letters for all",
                       "LetterBatch's read (its statement, every letter's values)",
                       "the same statement on sqlite3, the same letters' values built");
    table.run(
        {"batch read",
         [&] {
             layerMembers.clear();
             layerSummary =
                 reports::LetterBatch(connection).read(request, [&](const reports::BatchMember& m) {
                     layerMembers << m;
                 });
         },
         [&] {
             capiMembers.clear();
             capiSummary = capiBatch(capi, request, capiMembers);
         },
         [&] { return answerOf(layerSummary, layerMembers); },
         [&] { return answerOf(capiSummary, capiMembers); }},
        traces);

    // The whole batch as one PDF, as the report window makes it (layer only: no C API figure
    // answers the pages).
    const QString pdf = QDir(home.path()).filePath("letters.pdf");
    QElapsedTimer whole;
    whole.start();
    QVector<reports::BatchMember> members;
    reports::LetterBatch(connection).read(request, [&](const reports::BatchMember& m) {
        members << m;
    });
    const reports::letter::Texts base{
        QStringList{"Eastmoor Works Technical Library", "Documentation Section", "Works Road",
                    "Phone: 0123", "Email: library@example", "Ref. No.: EW/TL/", "Dated: today",
                    "REPORT ON DOCUMENT/S WITH MEMBER", "Yours truly,", "Library Incharge",
                    "Eastmoor", "Dear Sir/ Madam,", "The documents below are issued to you."},
        "To,", "", "", "Sub.: Documents issued"};
    printing::writePdf(pdf, "Letters", [&](QPagedPaintDevice& device) {
        PageWriter pages(device);
        for (const reports::BatchMember& m : members) {
            reports::letter::Texts t = base;
            t.member = m.member.name + " (" + m.member.id + ")";
            t.address = m.member.address;
            reports::letterpages::draw(pages, reports::letterDocument(t, today, m.loans));
            QCoreApplication::processEvents();
        }
        return true;
    });
    table.note(QString("whole batch as one PDF, %1 letters, %2 bytes (layer only)")
                   .arg(members.size())
                   .arg(QFileInfo(pdf).size()),
               whole.nsecsElapsed() / 1e6);
    return table.finish().isEmpty() ? 0 : 1;
}
