// The ledger against a real database file: the not-returned rules, the lookups, the issue's
// write transaction with two connections on one file, returns, and the schema upgrade of an
// older file.
#include "circulation/IssueRecord.h"
#include "circulation/Ledger.h"
#include "circulation/LedgerSchema.h"
#include "common/AppError.h"
#include "common/Dates.h"
#include "db/Connection.h"
#include "support/TestEnvironment.h"

#include <QtTest>
#include <memory>

namespace {

const char* const Rows = R"(
INSERT INTO RegdUsers VALUES (1,'M1','Asha Rao','1 Mill Road','2020-01-01');
INSERT INTO RegdUsers VALUES (2,'M2','Bela Sen','2 Pit Lane','2021-02-02');
INSERT INTO Libenm (Record_No, Document_ID, Title_Descript) VALUES
  (1,'D1','Manual'), (2,'D2','Survey'), (3,'D3','Tender'), (4,'X9',NULL);
INSERT INTO IssueRet VALUES (1,'D1','M1','Asha Rao','2026-02-10','1899-12-30','Manual');
INSERT INTO IssueRet VALUES (2,'D2','M1','Asha Rao','2025-12-01','2025-12-20','Survey');
INSERT INTO IssueRet VALUES (3,'X9','M2','Bela Sen','1899-12-30','1899-12-30',NULL);
)";

// The file as the first release made it: schema version 1, without the open-issue indexes.
const char* const FirstRelease = R"(
DROP INDEX IssueRet_Doc_Open; DROP INDEX IssueRet_One_Open; PRAGMA user_version = 1;
)";

} // namespace

class CirculationLedgerTest : public QObject {
    Q_OBJECT
    TestEnvironment env;
    std::unique_ptr<db::Connection> connection;

    std::unique_ptr<db::Connection> connect() {
        auto c = std::make_unique<db::Connection>();
        c->setConnectionString("DSN=TarvonixLib;UID=sa;PWD=kqv;");
        c->open();
        return c;
    }
    QStringList indexes() {
        QStringList out;
        for (const QStringList& r : env.rows("SELECT name FROM sqlite_master WHERE type = 'index' "
                                             "AND tbl_name = 'IssueRet' ORDER BY name"))
            out << r.at(0);
        return out;
    }
    int openRows(const QString& doc) {
        return env
            .rows("SELECT count(*) FROM IssueRet WHERE Doc_ID = '" + doc + "' COLLATE BINARY" +
                  " AND Date_Returned = '1899-12-30'")
            .at(0)
            .at(0)
            .toInt();
    }

private slots:
    void init() {
        connection.reset();
        env.createDatabase(env.databasePath());
        env.exec(Rows);
        connection = connect();
        QVERIFY(connection->isOpen());
    }
    void cleanup() { connection.reset(); }

    void notReturnedRules_data() {
        QTest::addColumn<QDate>("issued");
        QTest::addColumn<QDate>("returned");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("out");
        QTest::addColumn<qint64>("days");
        const QDate zero = dates::dayZero();
        QTest::newRow("open") << QDate(2026, 2, 10) << zero << true << true << qint64(32);
        QTest::newRow("closed") << QDate(2025, 12, 1) << QDate(2025, 12, 20) << false << false
                                << qint64(19);
        QTest::newRow("returned on its issue day")
            << QDate(2026, 1, 5) << QDate(2026, 1, 5) << false << false << qint64(0);
        QTest::newRow("returned before it was issued")
            << QDate(2026, 2, 1) << QDate(2026, 1, 25) << false << false << qint64(-7);
        QTest::newRow("issued on day zero")
            << zero << zero << true << false << zero.daysTo(QDate(2026, 3, 14));
        QTest::newRow("no issue date") << QDate() << zero << true << false << qint64(0);
    }
    void notReturnedRules() {
        QFETCH(QDate, issued);
        QFETCH(QDate, returned);
        circulation::IssueRecord r;
        r.dateIssued = issued;
        r.dateReturned = returned;
        QTEST(r.isOpen(), "open");
        QTEST(r.keepsDocumentOut(), "out");
        QTEST(r.daysElapsed(QDate(2026, 3, 14)), "days");
    }

    void lookups() {
        circulation::Ledger ledger(*connection);
        QCOMPARE(ledger.memberName("m1"), std::optional<QString>("Asha Rao"));
        QCOMPARE(ledger.memberName("M1 "), std::nullopt);
        QCOMPARE(ledger.memberName("M%"), std::nullopt);
        QVERIFY(ledger.documentOut("D1"));
        QVERIFY(!ledger.documentOut("d1")); // letter for letter
        QVERIFY(!ledger.documentOut("D2")); // returned
        QVERIFY(!ledger.documentOut("X9")); // issued on day zero
        QCOMPARE(ledger.documentTitle("D3"), std::optional<QString>("Tender"));
        QCOMPARE(ledger.documentTitle("d3"), std::nullopt);
        QCOMPARE(ledger.documentTitle("X9"), std::optional<QString>(""));
        QCOMPARE(ledger.documentTitle("D_"), std::nullopt);
    }

    // Two desks, two connections on one file: both checks pass, only the first issue is written.
    void twoDesksRace() {
        auto other = connect();
        circulation::Ledger first(*connection);
        circulation::Ledger second(*other);
        QVERIFY(!first.documentOut("D2"));
        QVERIFY(!second.documentOut("D2"));
        const QDate today(2026, 3, 14);
        QCOMPARE(first.issue({"D2", "M1", "Asha Rao", today, "Survey"}),
                 circulation::IssueResult::Recorded);
        QCOMPARE(second.issue({"D2", "M2", "Bela Sen", today, "Survey"}),
                 circulation::IssueResult::AlreadyOut);
        QCOMPARE(env.rows("SELECT User_ID, Date_Issued, Date_Returned FROM IssueRet WHERE "
                          "Doc_ID = 'D2' AND Date_Returned = '1899-12-30'"),
                 (QList<QStringList>{{"M1", "2026-03-14", "1899-12-30"}}));
        // The schema refuses a second open issue from any other program too.
        QString refusal;
        try {
            env.exec("INSERT INTO IssueRet (Doc_ID, User_ID, Date_Issued) "
                     "VALUES ('D2', 'M2', '2026-03-14')");
        } catch (const AppError& e) {
            refusal = e.description();
        }
        QVERIFY2(
            refusal.contains(env.onServer() ? "issueret_one_open" : "UNIQUE constraint failed"),
            qPrintable(refusal));
        // Letter case makes another document, which may be out at the same time.
        env.exec("INSERT INTO IssueRet (Doc_ID, User_ID, Date_Issued) "
                 "VALUES ('d2', 'M2', '2026-03-14')");
        QCOMPARE(openRows("D2"), 1);
    }

    // While one desk's write transaction stands, the other's issue waits for it and then sees
    // the row.
    void issueAfterAnotherDesksWrite() {
        auto other = connect();
        circulation::Ledger second(*other);
        QVERIFY(!second.documentOut("D3"));
        circulation::Ledger(*connection)
            .issue({"D3", "M1", "Asha Rao", QDate(2026, 3, 14), "Tender"});
        QCOMPARE(second.issue({"D3", "M2", "Bela Sen", QDate(2026, 3, 14), "Tender"}),
                 circulation::IssueResult::AlreadyOut);
        QCOMPARE(openRows("D3"), 1);
    }

    void returnClosesOneRow() {
        circulation::Ledger ledger(*connection);
        QCOMPARE(ledger.openIssue("M2", "D1"), std::nullopt);
        const std::optional<qint64> issue = ledger.openIssue("m1", "D1");
        QCOMPARE(issue, std::optional<qint64>(1));
        QVERIFY(ledger.recordReturn(*issue, QDate(2026, 3, 15)));
        QVERIFY(!ledger.recordReturn(*issue, QDate(2026, 3, 16))); // no longer open
        QCOMPARE(env.rows("SELECT Date_Returned FROM IssueRet WHERE Issue_No = 1"),
                 (QList<QStringList>{{"2026-03-15"}}));
        QCOMPARE(ledger.openIssue("M1", "D1"), std::nullopt);
    }

    // The listings read the same rows in the same order as the whole-row statements.
    void listingsReadWhatTheWholeRowStatementsRead() {
        env.exec("INSERT INTO IssueRet VALUES (4,'D2','M2','Bela Sen','2026-01-05','1899-12-30',"
                 "'Survey'); INSERT INTO IssueRet VALUES (5,'D1','m1','Asha Rao','2025-01-01',"
                 "'2025-01-09','Manual');");
        circulation::Ledger ledger(*connection);
        auto keys = [](const std::function<void(const circulation::Ledger::RowSink&)>& run) {
            QStringList out;
            run([&](const circulation::IssueRecord& r) { out << QString::number(r.issueNo); });
            return out;
        };
        auto expected = [&](const QString& where) {
            QStringList out;
            for (const QStringList& r : env.rows("SELECT * FROM IssueRet WHERE " + where))
                out << r.at(0);
            return out;
        };
        QCOMPARE(keys([&](auto sink) { ledger.outstanding(sink); }),
                 expected("Date_Returned = '1899-12-30'"));
        const QDate from(2000, 1, 1), to(2026, 3, 1);
        QCOMPARE(
            keys([&](auto sink) { ledger.memberLoans("m1", from, to, sink); }),
            expected("User_ID = 'm1' AND (Date_Issued BETWEEN '2000-01-01' AND '2026-03-01')"));
        QCOMPARE(keys([&](auto sink) { ledger.memberLoans("m1", from, to, sink); }),
                 (QStringList{"1", "2", "5"}));
        QCOMPARE(keys([&](auto sink) { ledger.documentLoans("d1", from, to, sink); }),
                 (QStringList{"1", "5"}));
        QStringList members;
        ledger.members([&](const circulation::MemberEntry& m) {
            members << QString::number(m.recordId) + " " + m.userId + " " + m.userName;
        });
        QCOMPARE(members, (QStringList{"1 M1 Asha Rao", "2 M2 Bela Sen"}));
    }

    // An older file gets the indexes at the ledger's first use.
    void upgradeOfAnOlderFile() {
        if (env.onServer()) QSKIP("an older library file; the server's schema begins at version 2");
        connection.reset();
        env.exec(FirstRelease);
        connection = connect();
        QVERIFY(!indexes().contains("IssueRet_Doc_Open"));
        circulation::Ledger ledger(*connection);
        QVERIFY(ledger.documentOut("D1"));
        QCOMPARE(env.rows("PRAGMA user_version"), (QList<QStringList>{{"2"}}));
        QVERIFY(indexes().contains("IssueRet_Doc_Open"));
        QVERIFY(indexes().contains("IssueRet_One_Open"));
        QCOMPARE(circulation::upgradeLedgerSchema(*connection), 2); // once only
    }

    // A file that already holds two open issues of one document keeps working: the unique
    // index is left out, the desk's own check still guards, and a return closes one row only.
    void upgradeWithDuplicateOpenIssues() {
        if (env.onServer()) QSKIP("an older library file; the server's schema begins at version 2");
        connection.reset();
        env.exec(FirstRelease);
        env.exec("INSERT INTO IssueRet VALUES (4,'D1','M1','Asha Rao','2026-02-11','1899-12-30',"
                 "'Manual')");
        connection = connect();
        circulation::Ledger ledger(*connection);
        QVERIFY(ledger.documentOut("D1"));
        QCOMPARE(env.rows("PRAGMA user_version"), (QList<QStringList>{{"2"}}));
        QVERIFY(indexes().contains("IssueRet_Doc_Open"));
        QVERIFY(!indexes().contains("IssueRet_One_Open"));
        QCOMPARE(ledger.issue({"D1", "M2", "Bela Sen", QDate(2026, 3, 14), "Manual"}),
                 circulation::IssueResult::AlreadyOut);
        QCOMPARE(ledger.issue({"D3", "M2", "Bela Sen", QDate(2026, 3, 14), "Tender"}),
                 circulation::IssueResult::Recorded);
        const std::optional<qint64> first = ledger.openIssue("M1", "D1");
        QCOMPARE(first, std::optional<qint64>(1));
        QVERIFY(ledger.recordReturn(*first, QDate(2026, 3, 14)));
        QCOMPARE(openRows("D1"), 1);
        QCOMPARE(ledger.openIssue("M1", "D1"), std::optional<qint64>(4));
    }

    // A closed connection raises its error at the first statement.
    void closedConnection() {
        db::Connection closed;
        circulation::Ledger ledger(closed);
        try {
            ledger.documentOut("D1");
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrorCode::ConnectionClosed);
        }
    }
};

QTEST_MAIN(CirculationLedgerTest)
#include "circulation_ledger.moc"
