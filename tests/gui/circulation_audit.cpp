// The issue desk checked where its steps meet: what a later save writes after a listing that
// could not be read.
#include "circulation_fixture.h"

#include <QFileInfo>

class CirculationAuditTest : public QObject {
    Q_OBJECT
    CirculationFixture f;

    QString results(const QString& name) { return paths::join(f.app->ResultsFolder, name); }

private slots:
    void init() { f.open(); }
    void cleanup() { f.close(); }

    // A check run again while the password box is open and answered No leaves the box open but
    // withdraws what the first check accepted: the password then issues nothing.
    void checkAgainAnsweredNoWithdrawsTheFirstOne() {
        f.env.messages.answer(MsgAnswer::Yes);
        f.type("Text1_0", "M1");
        f.type("Text1_1", "D2");
        f.click("Doc_Status");
        QVERIFY(f.box("Text3")->isVisible());
        f.env.messages.answer(MsgAnswer::No);
        f.click("Doc_Status");
        QVERIFY(f.box("Text3")->isVisible());
        f.env.messages.shown.clear();
        f.type("Text3", "pelmo", true);
        QCOMPARE(f.env.rows("SELECT Doc_ID, User_ID, Date_Returned FROM IssueRet WHERE Doc_ID = "
                            "'D2' AND Date_Returned = '1899-12-30'"),
                 QList<QStringList>());
        QCOMPARE(f.texts(), QStringList{NothingAccepted});
    }

    // A listing that fails keeps the earlier lines, so a later save files them under the
    // earlier listing's heading, not under the heading of the listing that never came.
    void failedListingKeepsTheHeadingOfTheLinesShown_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("one document's loans") << "IssueDet_1Doc"
                                              << "Text4"
                                              << "D2";
        QTest::newRow("one member's loans") << "Issued_1User"
                                            << "Text5"
                                            << "M1";
        QTest::newRow("all documents out") << "All_Issued"
                                           << ""
                                           << "";
        QTest::newRow("all members") << "MemList"
                                     << ""
                                     << "";
    }
    void failedListingKeepsTheHeadingOfTheLinesShown() {
        QFETCH(QString, start);
        QFETCH(QString, box);
        QFETCH(QString, text);
        const bool members = start == "All_Issued";
        // The lines shown before: the members for the ledger's listings, the ledger's for the
        // members listing.
        if (members)
            f.trigger("MemList");
        else
            f.click("All_Issued");
        const QStringList earlier = f.listLines();
        const QString heading = f.w->ListHeading;
        const QString table = start == "MemList" ? "RegdUsers" : "IssueRet";
        // For one member's loans the member is still found; the ledger fails after.
        f.env.exec("ALTER TABLE " + table + " RENAME TO Gone");
        if (!box.isEmpty())
            f.type(box, text, true);
        else if (start == "MemList")
            f.trigger("MemList");
        else
            f.click(start);
        f.env.exec("ALTER TABLE Gone RENAME TO " + table);
        QCOMPARE(f.env.messages.shown.size(), 1);
        QCOMPARE(f.listLines(), earlier);
        QCOMPARE(f.w->ListHeading, heading);

        f.env.messages.shown.clear();
        f.trigger("SaveList");
        const QString saved = results(heading + ".txt");
        QVERIFY2(QFileInfo::exists(saved), qPrintable(saved));
        QVERIFY(
            TestEnvironment::fileBytes(saved).startsWith(heading.toUpper().toLatin1() + "\r\n"));
        QCOMPARE(QDir(f.app->ResultsFolder).entryList(QDir::Files).size(), 1);
    }
};

QTEST_MAIN(CirculationAuditTest)
#include "circulation_audit.moc"
