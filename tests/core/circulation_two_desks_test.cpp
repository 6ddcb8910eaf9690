// Two desks on one library, each with its own connection, as two programs would be: the same
// document issued at the same moment gives one loan, the other desk hears it is already issued;
// a desk that holds its write open longer than the lock wait makes the other give up as busy,
// with nothing written. Runs on the library file and, with QUIRELLE_TEST_BACKEND=postgresql, on
// the server.
#include "circulation/Ledger.h"
#include "common/AppError.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <thread>

using circulation::IssueResult;

namespace {

circulation::NewIssue issueOf(const QString& docId, const QString& memberId) {
    return {docId, memberId, QStringLiteral("Member ") + memberId, QDate(2026, 12, 24),
            QStringLiteral("Title of ") + docId};
}

} // namespace

class CirculationTwoDesksTest : public QObject {
    Q_OBJECT

    TestEnvironment env;
    db::Connection deskA;
    db::Connection deskB;

private slots:
    void initTestCase() {
        for (db::Connection* desk : {&deskA, &deskB}) {
            desk->setConnectionString(QStringLiteral("DSN=TarvonixLib;UID=sa;PWD=kqv;"));
            desk->open();
            QVERIFY(desk->isOpen());
        }
    }

    void init() {
        env.clearTables();
        env.exec("INSERT INTO RegdUsers (User_ID, User_Name) VALUES ('M1', 'Ann'), "
                 "('M2', 'Bob')");
    }

    // Both desks press OK at once, document after document: each document is issued once.
    void sameDocumentAtOnce() {
        constexpr int Documents = 12;
        circulation::Ledger a(deskA);
        circulation::Ledger b(deskB);
        for (int i = 0; i < Documents; ++i) {
            const QString doc = QStringLiteral("D%1").arg(i);
            std::atomic<int> ready{0};
            IssueResult resultA{}, resultB{};
            QString failureA, failureB;
            auto desk = [&](circulation::Ledger& ledger, const QString& member, IssueResult& result,
                            QString& failure) {
                ++ready;
                while (ready.load() < 2) {
                }
                try {
                    result = ledger.issue(issueOf(doc, member));
                } catch (const AppError& e) {
                    failure = e.description();
                }
            };
            std::thread other([&] { desk(b, "M2", resultB, failureB); });
            desk(a, "M1", resultA, failureA);
            other.join();
            QVERIFY2(failureA.isEmpty() && failureB.isEmpty(),
                     qPrintable(failureA + " / " + failureB));
            QVERIFY2((resultA == IssueResult::Recorded) != (resultB == IssueResult::Recorded),
                     qPrintable(doc));
        }
        QCOMPARE(env.rows("SELECT count(*), count(DISTINCT Doc_ID) FROM IssueRet"),
                 (QList<QStringList>{{QString::number(Documents), QString::number(Documents)}}));
        // Numbers in sequence: no number was spent on the refused loans.
        QCOMPARE(env.rows("SELECT min(Issue_No), max(Issue_No) FROM IssueRet"),
                 (QList<QStringList>{{"1", QString::number(Documents)}}));
    }

    // A letter-case variant of the ID is another document: both desks issue theirs.
    void idsCompareLetterForLetter() {
        circulation::Ledger a(deskA);
        circulation::Ledger b(deskB);
        QCOMPARE(a.issue(issueOf("Dx", "M1")), IssueResult::Recorded);
        QCOMPARE(b.issue(issueOf("DX", "M2")), IssueResult::Recorded);
        QCOMPARE(b.issue(issueOf("Dx", "M2")), IssueResult::AlreadyOut);
        QCOMPARE(env.rows("SELECT Doc_ID, User_ID FROM IssueRet ORDER BY Issue_No"),
                 (QList<QStringList>{{"Dx", "M1"}, {"DX", "M2"}}));
    }

    // Desk A keeps its write transaction open: desk B waits about five seconds, then gives up
    // with an error that says so; no row of B's is left. Once A is done, B issues.
    void lockHeldTooLong() {
        circulation::Ledger b(deskB);
        QElapsedTimer waited;
        {
            db::Transaction held(deskA);
            deskA.run(QStringLiteral("INSERT INTO IssueRet (Doc_ID, User_ID, Date_Issued) "
                                     "VALUES (?, ?, ?)"),
                      {QStringLiteral("Held"), QStringLiteral("M1"), QDate(2026, 12, 24)});
            waited.start();
            try {
                b.issue(issueOf("D9", "M2"));
                QFAIL("desk B wrote while desk A held the ledger");
            } catch (const AppError& e) {
                QVERIFY2(e.description().contains("another"), qPrintable(e.description()));
            }
            const qint64 ms = waited.elapsed();
            QVERIFY2(ms >= 4500 && ms < 9000, qPrintable(QString::number(ms)));
            // held goes out of scope: rolled back
        }
        QCOMPARE(env.rows("SELECT count(*) FROM IssueRet"), (QList<QStringList>{{"0"}}));
        QCOMPARE(b.issue(issueOf("D9", "M2")), IssueResult::Recorded);
        QCOMPARE(env.rows("SELECT Issue_No, Doc_ID FROM IssueRet"),
                 (QList<QStringList>{{"1", "D9"}}));
    }
};

QTEST_GUILESS_MAIN(CirculationTwoDesksTest)
#include "circulation_two_desks_test.moc"
