// The issue desk's listings on a small ledger: lines, labels and headings, the empty and
// refused cases, and each saved listing byte for byte.
#include "circulation_fixture.h"
#include "common/TextFiles.h"

#include <QFile>
#include <QFileInfo>

class CirculationListingsTest : public QObject {
    Q_OBJECT
    CirculationFixture f;

    void choosePeriod(const QString& fromMonth, const QString& fromYear, const QString& toMonth,
                      const QString& toYear) {
        f.get<QComboBox>("Combo1")->setCurrentText(fromMonth);
        f.get<QComboBox>("Combo2")->setCurrentText(fromYear);
        f.get<QComboBox>("Combo3")->setCurrentText(toMonth);
        f.get<QComboBox>("Combo4")->setCurrentText(toYear);
    }
    QString results(const QString& name) { return paths::join(f.app->ResultsFolder, name); }
    // Saves the list and compares the file with its golden copy and the message with the name.
    void saveAndCompare(const QString& fileName, const QString& golden) {
        QFile::remove(results(fileName));
        f.env.messages.shown.clear();
        f.trigger("SaveList");
        QCOMPARE(f.texts(), QStringList{"Saved in the " + f.app->ResultsFolder +
                                        " folder with FileName as:\r\n\r\n     " + fileName});
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Information);
        QCOMPARE(TestEnvironment::fileBytes(results(fileName)), TestEnvironment::golden(golden));
    }

private slots:
    void init() { f.open(); }
    void cleanup() { f.close(); }

    void allDocumentsOut() {
        f.click("All_Issued");
        QCOMPARE(f.listLines(), (QStringList{"D1  M1  10/02/26  Asha Rao (32 days)",
                                             "D3  M1  05/03/26  Asha Rao (9 days)"}));
        QCOMPARE(f.labelText("Label5"),
                 QString("Doc_ID,  Member_ID,  Issued On,  Member,  (Days elapsed)"));
        QCOMPARE(f.labelText("Label7"), QString("Number of documents OUT of library:  2"));
        QCOMPARE(f.labelText("Label10"), QString("2"));
        QCOMPARE(f.w->ListHeading, QString("Issued_Out_Documents As on 14-03-26"));
        QVERIFY(f.texts().isEmpty());
        saveAndCompare("Issued_Out_Documents As on 14-03-26.txt", "circulation_outstanding.txt");
        // The menu entry does the same; saving again replaces the file.
        f.trigger("ListAllIssued");
        QCOMPARE(f.listLines().size(), 2);
        saveAndCompare("Issued_Out_Documents As on 14-03-26.txt", "circulation_outstanding.txt");
    }

    void oneMembersLoans() {
        // Default period: January 2000 to March 2026, which holds D3's issue of 5 March.
        f.type("Text5", "m1", true);
        QCOMPARE(f.box("Text1_0")->text(), QString("m1"));
        QCOMPARE(f.labelText("Label2"), QString("Asha Rao"));
        QCOMPARE(f.listLines(), (QStringList{"D1  10/02/26  Not Returned  Asha Rao (32 days)",
                                             "D2  01/12/25  20/12/25  Asha Rao (19 days)",
                                             "D3  05/03/26  Not Returned  Asha Rao (9 days)"}));
        QCOMPARE(f.labelText("Label5"),
                 QString("Doc_ID,  Issued On,   Returned On,  Member,  (Days elapsed)"));
        QCOMPARE(f.labelText("Label7"), QString("Number of documents due:  2"));
        QCOMPARE(f.labelText("Label10"), QString("2"));
        QCOMPARE(f.w->PeriodFrom, QDate(2000, 1, 1));
        QCOMPARE(f.w->PeriodTo, QDate(2026, 3, 31));
    }

    // A period runs from the first day of its "from" month to the last day of its "to" month,
    // in both period listings: a loan on either boundary day is listed, one a day outside is not.
    void periodBoundaries_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("issued");
        QTest::addColumn<bool>("listed");
        for (const char* box : {"Text5", "Text4"}) {
            const char* listing = box == QLatin1String("Text5") ? "member" : "document";
            QTest::addRow("%s, first day", listing) << box << "2025-02-01" << true;
            QTest::addRow("%s, the day before", listing) << box << "2025-01-31" << false;
            QTest::addRow("%s, last day", listing) << box << "2025-04-30" << true;
            QTest::addRow("%s, the day after", listing) << box << "2025-05-01" << false;
        }
    }
    void periodBoundaries() {
        QFETCH(QString, box);
        QFETCH(QString, issued);
        QFETCH(bool, listed);
        f.env.exec("INSERT INTO RegdUsers VALUES (5,'B1','Ina Bose','5 Yard','2024-05-05')");
        f.env.exec(QString("INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, "
                           "Date_Returned, Title_Descript) VALUES ('B-1', 'B1', 'Ina Bose', '%1', "
                           "'2025-06-01', 'Boundary survey')")
                       .arg(issued));
        choosePeriod("February", "2025", "April", "2025");
        f.type(box, box == "Text5" ? "B1" : "B-1", true);
        if (listed) {
            QCOMPARE(f.listLines().size(), 1);
            QVERIFY(f.texts().isEmpty());
        } else {
            QVERIFY(f.listLines().isEmpty());
            QCOMPARE(f.texts(),
                     QStringList{box == "Text5" ? "No document lying issued against the member B1"
                                                : "Document, if exists, has not yet been issued."});
        }
    }

    // A heading holding characters no file name may hold still saves inside the results folder.
    void memberListingSavedUnderASafeName() {
        f.type("Text5", "x/y:z");
        f.click("Issued_1User");
        QCOMPARE(f.listLines(), QStringList{"P%2  10/01/26  12/01/26  Dev Pal (2 days)"});
        QCOMPARE(f.w->ListHeading, QString("Issued_to Member x/y:z As on 14-03-26"));
        saveAndCompare("Issued_to Member x_y_z As on 14-03-26.txt", "circulation_member.txt");
        QCOMPARE(
            QDir(f.app->ResultsFolder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList{"Issued_to Member x_y_z As on 14-03-26.txt"});
    }

    void oneDocumentsLoans() {
        choosePeriod("January", "2000", "April", "2026");
        f.type("Text4", "D3", true);
        QCOMPARE(f.listLines(), (QStringList{"D3  m2  01/02/26  25/01/26  Béla Sen (-7 days)",
                                             "D3  M1  05/03/26  Not Returned  Asha Rao (9 days)"}));
        QCOMPARE(
            f.labelText("Label5"),
            QString("Doc_ID,  Member_ID,  Issued On,   Returned On,  Member,  (Days elapsed)"));
        QCOMPARE(f.labelText("Label7"), QString("Document issued 2 time(s)."));
        QCOMPARE(f.labelText("Label10"), QString("2"));
        QCOMPARE(f.w->ListHeading, QString("Issue_details of document (D3) As on 14-03-26"));
        saveAndCompare("Issue_details of document (D3) As on 14-03-26.txt",
                       "circulation_document.txt");
        // Returned on its issue day: 0 days.
        f.type("Text4", "d2");
        f.click("IssueDet_1Doc");
        QCOMPARE(f.listLines(), (QStringList{"D2  M1  01/12/25  20/12/25  Asha Rao (19 days)",
                                             "D2  m2  05/01/26  05/01/26  Béla Sen (0 days)"}));
    }

    void allMembers() {
        f.trigger("MemList");
        QCOMPARE(f.listLines(), (QStringList{"M1   Asha Rao", "m2   Béla Sen",
                                             "O'Hara   Ciaran O'Hara", "x/y:z   Dev Pal"}));
        const QAbstractItemModel* lines = f.get<QListView>("List1")->model();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(lines->index(i, 0).data(Qt::UserRole).toLongLong(), qlonglong(i + 1));
        QCOMPARE(f.labelText("Label5"), QString("Member_ID, Member_Name"));
        QCOMPARE(f.labelText("Label7"), QString("Total Number of Registered Members: 4"));
        QCOMPARE(f.labelText("Label10"), QString("4"));
        saveAndCompare("Library Members As on 14-03-26.txt", "circulation_members.txt");
    }

    void emptyListings_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("heading");
        QTest::newRow("member without loans in the period")
            << "Issued_1User"
            << "O'Hara"
            << "No document lying issued against the member O'Hara"
            << "Issued_to Member O'Hara As on 14-03-26";
        QTest::newRow("document never issued") << "IssueDet_1Doc"
                                               << "Q'1"
                                               << "Document, if exists, has not yet been issued."
                                               << "Issue_details of document (Q'1) As on 14-03-26";
        QTest::newRow("to-month before from-month")
            << "IssueDet_1Doc"
            << "D1"
            << "Document, if exists, has not yet been issued."
            << "Issue_details of document (D1) As on 14-03-26";
    }
    void emptyListings() {
        QFETCH(QString, start);
        QFETCH(QString, boxText);
        QFETCH(QString, message);
        f.click("All_Issued");
        if (QTest::currentDataTag() == QByteArray("to-month before from-month"))
            choosePeriod("March", "2026", "January", "2026");
        f.type(start == "Issued_1User" ? "Text5" : "Text4", boxText);
        f.click(start);
        QCOMPARE(f.texts(), QStringList{message});
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Information);
        QVERIFY(f.listLines().isEmpty());
        QCOMPARE(f.labelText("Label5"), QString());
        QCOMPARE(f.labelText("Label7"), QString());
        QCOMPARE(f.labelText("Label10"), QString("-Nil-"));
        QTEST(f.w->ListHeading, "heading");
        f.trigger("SaveList");
        QCOMPARE(f.env.messages.shown.last().text,
                 QString("No displayed item(s) found in the list."));
    }

    // An unregistered member: the listing area keeps what it showed; the enquiry box took the ID.
    void memberNotRegistered() {
        f.click("All_Issued");
        f.type("Text5", "M9", true);
        QCOMPARE(f.texts(), QStringList{"'M9' is not a member of library."});
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Critical);
        QCOMPARE(f.box("Text1_0")->text(), QString("M9"));
        QCOMPARE(f.listLines().size(), 2);
        QCOMPARE(f.w->ListHeading, QString("Issued_Out_Documents As on 14-03-26"));
    }

    void emptyLedgerAndMembers() {
        f.open(false);
        f.click("All_Issued");
        QCOMPARE(f.texts(), QStringList{"No document is lying issued against any member."});
        QCOMPARE(f.labelText("Label10"), QString("-Nil-"));
        f.trigger("MemList");
        QVERIFY(f.listLines().isEmpty());
        QCOMPARE(f.labelText("Label5"), QString("Member_ID, Member_Name"));
        QCOMPARE(f.labelText("Label7"), QString("Total Number of Registered Members: 0"));
        QCOMPARE(f.labelText("Label10"), QString("0"));
    }

    void saveThatCannotBeWrittenSaysSo() {
        f.click("All_Issued");
        QDir(f.app->ResultsFolder).removeRecursively();
        f.trigger("SaveList");
        const QString path = results("Issued_Out_Documents As on 14-03-26.txt");
        QCOMPARE(f.env.messages.shown.size(), 1);
        QVERIFY2(
            f.env.messages.shown[0].text.startsWith("The listing could not be saved as " + path),
            qPrintable(f.env.messages.shown[0].text));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Critical);
        QVERIFY(!QFileInfo::exists(path));
    }

    // A member name Windows-1252 cannot hold is saved with "?" and the librarian is told once.
    void lostCharactersAreTold() {
        f.env.exec("INSERT INTO RegdUsers VALUES (5,'M5','Ольга Петрова','5 Yard','2024-05-05')");
        f.trigger("MemList");
        f.env.messages.shown.clear();
        f.trigger("SaveList");
        const QString path = results("Library Members As on 14-03-26.txt");
        QCOMPARE(f.env.messages.shown.size(), 2);
        QCOMPARE(f.env.messages.shown[0].text, textfiles::lostCharactersMessage(path));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Exclamation);
        QVERIFY(TestEnvironment::fileBytes(path).contains("M5   ????? ???????"));
    }

    // A failing database keeps the earlier lines and says why.
    void databaseFailureKeepsTheList() {
        f.click("All_Issued");
        f.env.exec("ALTER TABLE IssueRet RENAME TO IssueRetGone");
        f.type("Text4", "D2", true);
        f.env.exec("ALTER TABLE IssueRetGone RENAME TO IssueRet");
        QCOMPARE(f.env.messages.shown.size(), 1);
        // The desk's one box for a database failure: the number, then the driver's text.
        const QStringList box = f.env.messages.shown[0].text.split("\r\n");
        bool number = false;
        box.at(0).toInt(&number);
        QVERIFY2(number && box.size() > 1, qPrintable(f.env.messages.shown[0].text));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Critical);
        QCOMPARE(f.listLines().size(), 2);
        QCOMPARE(f.labelText("Label10"), QString("2"));
    }

    // Hidden and shown again, the window keeps its listing.
    void listingSurvivesBackAndReturn() {
        f.click("All_Issued");
        f.trigger("Backz");
        f.w->show();
        QCOMPARE(f.listLines().size(), 2);
        QCOMPARE(f.labelText("Label10"), QString("2"));
    }
};

QTEST_MAIN(CirculationListingsTest)
#include "circulation_listings.moc"
