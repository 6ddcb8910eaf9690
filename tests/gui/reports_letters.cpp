#include "common/TextFiles.h"
#include "reports_fixture.h"
#include "support/ReadOnlyFolder.h"

#include <QDirIterator>

// The member letter LibReport.txt, compared byte for byte, and viewing and saving it.
class ReportsLettersTest : public QObject {
    Q_OBJECT
    ReportsFixture f;

    QStringList savedReports() {
        return QDir(f.reportsFolder()).entryList(QDir::Files, QDir::Name);
    }

private slots:
    void init() {
        QDir(f.dataFolder()).removeRecursively();
        f.writeHeaders(LibraryTexts());
        f.open();
    }
    void cleanup() { f.close(); }

    void letters_data() {
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("message");
        QTest::newRow("some documents") << 0 << "reports_some_documents.txt"
                                        << "Report of Asha Rao Created Successfully.";
        QTest::newRow("the other member of that name")
            << 1 << "reports_same_name.txt"
            << "Report of Asha Rao Created Successfully.";
        QTest::newRow("a quote in the name") << 2 << "reports_quote_in_name.txt"
                                             << "Report of Owen O'Neil Created Successfully.";
        QTest::newRow("every document back") << 4 << "reports_no_record.txt"
                                             << "Report of Rita Back Created Successfully.";
        QTest::newRow("exactly 30") << 5 << "reports_thirty.txt"
                                    << "Report of Bulk Reader Created Successfully.";
        QTest::newRow("31") << 6 << "reports_thirty_one.txt"
                            << "Number of issued books is more than 30, unable to process.";
    }
    void letters() {
        QFETCH(int, member);
        QFETCH(QString, golden);
        QFETCH(QString, message);
        f.pickMember(member);
        f.createReport();
        QCOMPARE(f.messageTexts(), QStringList({message}));
        QCOMPARE(f.env.messages.shown[0].icon,
                 member == 6 ? MsgIcon::Critical : MsgIcon::Information);
        QVERIFY2(ReportsFixture::sameAsGolden(f.reportFile(), golden), qPrintable(golden));
        QCOMPARE(f.states(), QStringList({"Create=off", "RptView=on", "SaveReport=on"}));
        QCOMPARE(savedReports(), QStringList({"LibReport.txt"}));
    }

    // A title Windows-1252 cannot hold is written with "?" and the librarian is told once.
    void lostCharactersAreTold() {
        f.env.exec("INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, "
                   "Title_Descript) VALUES ('GR-1', 'Q1', 'Owen O''Neil', '2025-06-01', "
                   "'Οδηγός')");
        f.pickMember(2);
        f.createReport();
        QCOMPARE(f.messageTexts(), QStringList({textfiles::lostCharactersMessage(f.reportFile()),
                                                "Report of Owen O'Neil Created Successfully."}));
        QVERIFY(TestEnvironment::fileBytes(f.reportFile()).contains("GR-1\t??????"));
    }

    // No loan at all: the message, and the earlier letter stays as it was.
    void noDocument() {
        f.createReport();
        const QByteArray earlier = TestEnvironment::fileBytes(f.reportFile());
        f.env.messages.shown.clear();
        f.pickMember(3);
        f.createReport();
        QCOMPARE(f.messageTexts(),
                 QStringList({"No document lying issued against the member Zed Nobody\r\n"
                              "(Reporting period - 01/01/04 to 14/03/26)"}));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(TestEnvironment::fileBytes(f.reportFile()), earlier);
        QCOMPARE(f.states(), QStringList({"Create=off", "RptView=on", "SaveReport=on"}));
        // The earlier letter is not this member's: nothing to save.
        f.env.messages.shown.clear();
        f.click("SaveReport");
        QCOMPARE(f.messageTexts(), QStringList({"There is no new report to save."}));
        QCOMPARE(f.states(), QStringList({"Create=off", "RptView=off", "SaveReport=off"}));
        QCOMPARE(savedReports(), QStringList({"LibReport.txt"}));
    }

    // A period in later years: the statement carries four-digit years.
    void periodInLaterYears() {
        f.env.exec("INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, "
                   "Title_Descript) VALUES ('F-1', 'Z9', 'Zed Nobody', '2035-06-01', 'Ahead'), "
                   "('F-2', 'Z9', 'Zed Nobody', '1935-06-01', 'A century back');");
        f.pickMember(3);
        f.pick(2, "2030");
        f.pick(7, "31");
        f.pick(3, "December");
        f.pick(4, "2079");
        f.createReport();
        QCOMPARE(f.messageTexts(), QStringList({"Report of Zed Nobody Created Successfully."}));
        const QStringList lines = textfiles::readLines(f.reportFile());
        QCOMPARE(lines[15], QString("Sub.: Documents issued between 01/01/30 AND 31/12/79"));
        QCOMPARE(lines[23], QString("01\t01/06/35\t-10Y:9M:14D\tF-1\tAhead"));
    }

    // The file cannot be written: a message names it, and there is nothing to save.
    void reportsFolderCannotBeWritten() {
        QVERIFY(QDir(f.reportsFolder()).removeRecursively());
        QFile blocker(f.reportsFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        f.createReport();
        QCOMPARE(f.messageTexts(), QStringList({"The report could not be written to the file:\r\n" +
                                                f.reportFile()}));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Critical);
        f.env.messages.shown.clear();
        f.click("SaveReport");
        QCOMPARE(f.messageTexts(), QStringList({"There is no new report to save."}));
        QFile::remove(f.reportsFolder());
    }

    void viewAndFolder() {
        f.createReport();
        QDir::setCurrent(f.env.home());
        f.click("RptView");
        QCOMPARE(f.env.shell.requests.size(), 1);
        QCOMPARE(f.env.shell.requests[0].verb, QString("OPEN"));
        QCOMPARE(f.env.shell.requests[0].file, f.reportFile());
        QCOMPARE(f.env.shell.requests[0].parameters, QString());
        QCOMPARE(f.env.shell.requests[0].workingFolder, f.reportsFolder());
        QCOMPARE(QDir::currentPath(), f.reportsFolder());
        f.click("SVFolder");
        QCOMPARE(f.env.shell.requests.size(), 2);
        QCOMPARE(f.env.shell.requests[1].verb, QString("open"));
        QCOMPARE(f.env.shell.requests[1].file, f.reportsFolder());
        QCOMPARE(f.env.shell.requests[1].workingFolder, QString());
        // The folder opens before any report too; nothing is shown either way.
        f.start();
        f.click("SVFolder");
        QCOMPARE(f.env.shell.requests.size(), 1);
        QCOMPARE(f.messageTexts(), QStringList());
    }

    void saveRenamesUnderADatedName() {
        f.createReport();
        const QByteArray letter = TestEnvironment::fileBytes(f.reportFile());
        f.env.messages.shown.clear();
        f.click("SaveReport");
        const QString name = "14-03-2026-Asha Rao (M7).txt";
        QCOMPARE(f.messageTexts(), QStringList({"Report saved successfully: \r\n\r\nLocation: " +
                                                f.reportsFolder() + "\r\nFilename: " + name}));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Information);
        QCOMPARE(savedReports(), QStringList({name}));
        QCOMPARE(TestEnvironment::fileBytes(f.reportsFolder() + "/" + name), letter);
        QCOMPARE(f.states(), QStringList({"Create=off", "RptView=off", "SaveReport=off"}));
        // Another day, another file.
        f.env.clock.set(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
        f.createReport();
        f.click("SaveReport");
        QCOMPARE(savedReports(), QStringList({name, "16-03-2026-Asha Rao (M7).txt"}));
        f.env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
    }

    // Another member chosen after the letter was written: the letter keeps its member's name.
    void savedUnderTheLettersMember() {
        f.createReport();
        f.pickMember(2);
        f.click("Refresh");
        f.click("SaveReport");
        QCOMPARE(savedReports(), QStringList({"14-03-2026-Asha Rao (M7).txt"}));
    }

    // A second save of the day: the replace question and its three answers.
    void replaceQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(MsgAnswer::Yes);
        QTest::newRow("No") << int(MsgAnswer::No);
        QTest::newRow("Cancel") << int(MsgAnswer::Cancel);
    }
    void replaceQuestion() {
        QFETCH(int, answer);
        const QString saved = f.reportsFolder() + "/14-03-2026-Asha Rao (M7).txt";
        f.createReport();
        f.click("SaveReport");
        const QByteArray older = TestEnvironment::fileBytes(saved);
        // The newer letter differs: one more document out since.
        f.env.exec("INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, "
                   "Title_Descript) VALUES ('D-108', 'M7', 'Asha Rao', '2026-03-01', 'Newer');");
        f.createReport();
        const QByteArray newer = TestEnvironment::fileBytes(f.reportFile());
        QVERIFY(newer != older);
        f.env.messages.shown.clear();
        f.env.messages.answer(MsgAnswer(answer));
        f.click("SaveReport");
        QCOMPARE(f.env.messages.shown[0].text,
                 QString("You have already created this report today, would you like to replace "
                         "it?"));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(f.env.messages.shown[0].buttons, MsgButtons::YesNoCancel);
        if (MsgAnswer(answer) == MsgAnswer::Yes) {
            QCOMPARE(f.env.messages.shown.size(), 2);
            QVERIFY(f.env.messages.shown[1].text.startsWith("Report saved successfully: "));
            QCOMPARE(savedReports(), QStringList({"14-03-2026-Asha Rao (M7).txt"}));
            QCOMPARE(TestEnvironment::fileBytes(saved), newer);
            QCOMPARE(f.states(), QStringList({"Create=off", "RptView=off", "SaveReport=off"}));
        } else {
            QCOMPARE(f.env.messages.shown.size(), 1);
            QCOMPARE(TestEnvironment::fileBytes(saved), older);
            QCOMPARE(TestEnvironment::fileBytes(f.reportFile()), newer);
            QCOMPARE(f.states(), QStringList({"Create=off", "RptView=on", "SaveReport=on"}));
        }
        f.env.exec("DELETE FROM IssueRet WHERE Doc_ID = 'D-108';");
    }

    // A name that a file name cannot hold stays inside the reports folder.
    void savedNameStaysInTheFolder() {
        f.env.exec("INSERT INTO RegdUsers (User_ID, User_Name, User_Address) VALUES "
                   "('../x', 'R/D: \"Who?\"', 'Attic');"
                   "INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, "
                   "Title_Descript) VALUES ('E-1', '../x', 'R/D: \"Who?\"', '2025-01-01', 'E');");
        f.start();
        f.pickMember(7);
        f.createReport();
        f.click("SaveReport");
        QCOMPARE(savedReports(), QStringList({"14-03-2026-R_D_ _Who__ (.._x).txt"}));
        QVERIFY(f.lastMessage().endsWith("Filename: 14-03-2026-R_D_ _Who__ (.._x).txt"));
    }

    // A save that fails says under which name and why; the working file and the buttons stay.
    void saveFails_data() {
        QTest::addColumn<bool>("longName"); // else the reports folder is read-only
        QTest::addColumn<QString>("reason");
        QTest::newRow("a 300-character name") << true << "File name too long.";
        QTest::newRow("a read-only reports folder") << false << QString();
    }
    void saveFails() {
        QFETCH(bool, longName);
        QFETCH(QString, reason);
        QString caption = "Asha Rao (M7)";
        if (longName) {
            caption = QString(300, u'L') + " (L1)";
            f.env.exec("INSERT INTO RegdUsers (User_ID, User_Name, User_Address) VALUES ('L1', '" +
                       QString(300, u'L') +
                       "', 'Long Lane'); INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, "
                       "Date_Issued, Title_Descript) VALUES ('L-1', 'L1', '" +
                       QString(300, u'L') + "', '2025-01-01', 'Long');");
            f.start();
            f.pickMember(7);
        }
        f.createReport();
        const QByteArray letter = TestEnvironment::fileBytes(f.reportFile());
        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (!longName) {
            readOnly = std::make_unique<ReadOnlyFolder>(f.reportsFolder());
            if (!readOnly->ok()) QSKIP("this machine cannot make a folder read-only");
        }
        f.env.messages.shown.clear();
        f.click("SaveReport");
        QCOMPARE(f.env.messages.shown.size(), 1);
        const QString said = f.env.messages.shown[0].text;
        const QString head =
            "The report could not be saved as:\r\n14-03-2026-" + caption + ".txt\r\n\r\n";
        QVERIFY2(said.startsWith(head), qPrintable(said));
        if (reason.isEmpty())
            QVERIFY2(said.size() > head.size() + 1, qPrintable(said));
        else
            QCOMPARE(said.mid(head.size()), reason);
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Critical);
        readOnly.reset();
        QCOMPARE(TestEnvironment::fileBytes(f.reportFile()), letter);
        QCOMPARE(savedReports(), QStringList({"LibReport.txt"}));
        QCOMPARE(f.states(), QStringList({"Create=off", "RptView=on", "SaveReport=on"}));
    }

    // The working file already gone: the save says so, and the buttons stay.
    void saveWithoutWorkingFile() {
        f.createReport();
        QFile::remove(f.reportFile());
        f.env.messages.shown.clear();
        f.click("SaveReport");
        QCOMPARE(f.messageTexts(), QStringList({"The report could not be saved as:\r\n14-03-2026-"
                                                "Asha Rao (M7).txt\r\n\r\nNo such file or "
                                                "directory."}));
        QCOMPARE(f.states(), QStringList({"Create=off", "RptView=on", "SaveReport=on"}));
    }
};

QTEST_MAIN(ReportsLettersTest)
#include "reports_letters.moc"
