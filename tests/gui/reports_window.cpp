#include "reports_fixture.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QGroupBox>
#include <QStatusBar>
#include <QToolButton>

// The report window: start-up, the criteria and the buttons' states, the letter texts and their
// file, and leaving the program.
class ReportsWindowTest : public QObject {
    Q_OBJECT
    ReportsFixture f;

    static QString accessibleName(QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        return a ? a->text(QAccessible::Name) : QString();
    }

private slots:
    void init() {
        QFile::remove(f.headersFile());
        QDir(f.headersFile()).removeRecursively();
        QDir(f.dataFolder()).removeRecursively();
        f.env.settings.setValue("Quirelle", "Config", "ConnectionString", QString());
    }
    void cleanup() { f.close(); }

    void startUpWithMembers() {
        f.open();
        QCOMPARE(f.window->windowTitle(), QString("Quirelle Reports Setup"));
        QCOMPARE(f.messageTexts(), QStringList());
        QCOMPARE(f.combo(5)->count(), 7);
        QCOMPARE(f.combo(5)->currentIndex(), 0);
        QCOMPARE(f.combo(5)->currentText(), QString("Asha Rao"));
        QCOMPARE(f.label("Label2"), QString("Asha Rao (M7)"));
        QCOMPARE(f.label("Label3"), QString("12 Mill Road\r\nMillbrook"));
        QCOMPARE(f.label("Label1"), QString("To,"));
        QCOMPARE(f.label("Label5"), QString("YOU CAN CHANGE THE BLUE CONTENTS FROM HERE"));
        // From 1 January 2004, to today (14 March 2026).
        const QList<std::pair<int, QString>> dates = {{6, "1"},  {1, "January"}, {2, "2004"},
                                                      {7, "14"}, {3, "March"},   {4, "2026"}};
        for (const auto& [n, text] : dates)
            QCOMPARE(f.combo(n)->currentText(), text);
        QCOMPARE(f.combo(6)->count(), 31);
        QCOMPARE(f.combo(1)->count(), 12);
        QCOMPARE(f.combo(2)->count(), 100);
        QCOMPARE(f.combo(2)->itemText(0), QString("1980"));
        QCOMPARE(f.combo(2)->currentIndex(), 24);
        QCOMPARE(f.combo(4)->itemText(99), QString("2079"));
        QCOMPARE(f.states(), QStringList({"Create=off", "RptView=off", "SaveReport=off"}));
        // The data folder below the documents folder is the current one; the reports folder is
        // made.
        QCOMPARE(f.window->dataFolder(), f.dataFolder());
        QCOMPARE(QDir::currentPath(), f.dataFolder());
        QVERIFY(QFileInfo(f.reportsFolder()).isDir());
    }

    // The To date is today; a today beyond the year list shows its nearer end.
    void toDatePreset_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::newRow("the 31st") << QDate(2026, 1, 31) << "31"
                                  << "January"
                                  << "2026";
        QTest::newRow("29 February") << QDate(2028, 2, 29) << "29"
                                     << "February"
                                     << "2028";
        QTest::newRow("after 2079") << QDate(2081, 5, 5) << "5"
                                    << "May"
                                    << "2079";
    }
    void toDatePreset() {
        QFETCH(QDate, today);
        f.env.clock.set(QDateTime(today, QTime(9, 0)));
        f.open();
        f.env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
        QTEST(f.combo(7)->currentText(), "day");
        QTEST(f.combo(3)->currentText(), "month");
        QTEST(f.combo(4)->currentText(), "year");
        QCOMPARE(f.combo(6)->currentText(), QString("1"));
        QCOMPARE(f.combo(1)->currentText(), QString("January"));
        QCOMPARE(f.combo(2)->currentText(), QString("2004"));
    }

    void captionsAndStatusBar() {
        f.open();
        const QList<std::pair<const char*, const char*>> captions = {
            {"Refresh", "OK"},          {"Create", "Create Report"},
            {"RptView", "View Report"}, {"SaveReport", "Save Report"},
            {"SVFolder", "F"},          {"SetDefault", "Set Default Texts"},
            {"HelpSample", "Sample"},   {"Backz", "Back Main"},
            {"Products", " PRODUCTS "}};
        for (const auto& [name, caption] : captions)
            QCOMPARE(f.button(name)->text(), QString(caption));
        QCOMPARE(f.get<QGroupBox>("Frame2")->title(), QString("Set Report Criteria"));
        QCOMPARE(f.get<QGroupBox>("Frame1")->title(), QString("Between"));
        QCOMPARE(f.label("Label8"), QString("Select Library Member"));
        QCOMPARE(f.label("Label4"), QString("AND"));
        QCOMPARE(f.label("Panel1"),
                 QString("Set Report Contents by Changing Editable Blue Texts in White Zone"));
        QCOMPARE(f.label("Panel2"), QString("Tarvonix Software"));
        QCOMPARE(f.label("Panel3"), QString("14/03/26"));
        QCOMPARE(f.label("Panel4"), QString("09:26:53"));
        // The time is kept current.
        f.env.clock.advanceSeconds(61);
        QTRY_COMPARE(f.label("Panel4"), QString("09:27:54"));
        // The letter texts are blue.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(f.box(i)->palette().color(QPalette::Text), QColor(0, 0, 192));
        QCOMPARE(f.body()->palette().color(QPalette::Text), QColor(0, 0, 192));
    }

    // Screen readers: every box and button is named, buttons by their captions.
    void everyControlIsNamed() {
        f.open();
        for (QPushButton* b : f.window->findChildren<QPushButton*>())
            QCOMPARE(accessibleName(b), b->text());
        // A list reads out its choice as its name; its caption is its label.
        QCOMPARE(f.combo(5)->accessibleName(), QString("Select Library Member"));
        QCOMPARE(f.get<QLabel>("Label8")->buddy(), f.combo(5));
        QList<QWidget*> others;
        for (QWidget* w : f.window->findChildren<QComboBox*>())
            others << w;
        for (QWidget* w : f.window->findChildren<QLineEdit*>())
            others << w;
        others << f.body() << f.get<QToolButton>("Image6");
        for (QWidget* w : others)
            QVERIFY2(!accessibleName(w).isEmpty(), qPrintable(w->objectName()));
        QCOMPARE(accessibleName(f.box(0)), QString("Organisation name"));
        QCOMPARE(f.combo(6)->accessibleName(), QString("From day"));
    }

    void emptyMembersTable() {
        f.open(false, false);
        QCOMPARE(f.env.messages.shown.size(), 1);
        QCOMPARE(f.env.messages.shown[0].text,
                 QString("No Library Member found in your database file"));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Critical);
        QCOMPARE(f.env.messages.shown[0].buttons, MsgButtons::OK);
        QCOMPARE(f.combo(5)->count(), 0);
        QCOMPARE(f.label("Label2"), QString());
    }

    // No data source: the list stays empty without a message, the window works, and a report
    // finds nothing.
    void noDataSource() {
        f.env.settings.setValue("Quirelle", "Config", "ConnectionString",
                                "DSN=NoSuchLibrary;UID=sa;PWD=kqv;");
        f.open();
        QCOMPARE(f.messageTexts(), QStringList());
        QCOMPARE(f.combo(5)->count(), 0);
        f.createReport();
        QCOMPARE(f.messageTexts(),
                 QStringList({"No document lying issued against the member \r\n(Reporting "
                              "period - 01/01/04 to 14/03/26)"}));
        QVERIFY(!QFile::exists(f.reportFile()));
        QCOMPARE(f.states(), QStringList({"Create=off", "RptView=on", "SaveReport=on"}));
    }

    // The connection string is the main program's.
    void connectionStringOfTheMainProgram() {
        f.env.settings.setValue("Quirelle Reports", "Config", "ConnectionString",
                                "DSN=NoSuchLibrary;");
        f.open();
        QCOMPARE(f.combo(5)->count(), 7);
        f.env.settings.setValue("Quirelle Reports", "Config", "ConnectionString", QString());
    }

    // Every member is listed, not only the first ones.
    void everyMemberListed() {
        f.open(false, false);
        f.env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                   "450) INSERT INTO RegdUsers (User_ID, User_Name, User_Address) SELECT 'U' || "
                   "i, 'Member ' || i, 'Street ' || i FROM n;");
        f.start();
        QCOMPARE(f.combo(5)->count(), 450);
        QCOMPARE(f.combo(5)->currentIndex(), 0);
        f.pickMember(449);
        QCOMPARE(f.label("Label2"), QString("Member 450 (U450)"));
        QCOMPARE(f.label("Label3"), QString("Street 450"));
    }

    void choosingAMember() {
        f.open();
        f.pickMember(2);
        QCOMPARE(f.label("Label2"), QString("Owen O'Neil (Q1)"));
        QCOMPARE(f.label("Label3"), QString("Flat 4, Pier House"));
        f.pickMember(1);
        QCOMPARE(f.label("Label2"), QString("Asha Rao (M8)"));
    }

    void refreshSetsSubjectAndButtons() {
        f.open();
        f.pick(6, "5");
        f.pick(1, "June");
        f.pick(2, "2010");
        f.click("Refresh");
        QCOMPARE(f.messageTexts(), QStringList());
        QCOMPARE(f.label("Label7"),
                 QString("Sub.: Documents issued between 05/06/10 AND 14/03/26"));
        QCOMPARE(f.states(), QStringList({"Create=on", "RptView=off", "SaveReport=off"}));
        f.click("Create");
        QCOMPARE(f.states(), QStringList({"Create=off", "RptView=on", "SaveReport=on"}));
        // OK again: Save Report keeps its state.
        f.click("Refresh");
        QCOMPARE(f.states(), QStringList({"Create=on", "RptView=off", "SaveReport=on"}));
    }

    void createNeedsFreshCriteria_data() {
        QTest::addColumn<QString>("change"); // what is changed after OK
        QTest::newRow("no OK yet") << "";
        QTest::newRow("member") << "member";
        for (int n : {6, 1, 2, 7, 3, 4})
            QTest::newRow(qPrintable(QString("picker %1").arg(n))) << QString::number(n);
        QTest::newRow("a report created since") << "create";
    }
    void createNeedsFreshCriteria() {
        QFETCH(QString, change);
        f.open();
        if (!change.isEmpty()) f.click("Refresh");
        if (change == "member") {
            f.pickMember(3);
        } else if (change == "create") {
            f.click("Create");
            f.button("Create")->setEnabled(true); // the button is off; its handler refuses too
        } else if (!change.isEmpty()) {
            QComboBox* c = f.combo(change.toInt());
            c->setCurrentIndex(c->currentIndex() == 0 ? 1 : 0);
        }
        f.env.messages.shown.clear();
        QFile::remove(f.reportFile());
        f.button("Create")->setEnabled(true);
        f.click("Create");
        QCOMPARE(f.messageTexts(), QStringList({"You have changed Reporting criteria. Press "
                                                "Refresh to to get proper Report."}));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Exclamation);
        QVERIFY(!QFile::exists(f.reportFile()));
    }

    void invalidDates_data() {
        QTest::addColumn<bool>("from");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("valid");
        QTest::newRow("29 February 2023, from") << true << "29"
                                                << "February"
                                                << "2023" << false;
        QTest::newRow("29 February 2023, to") << false << "29"
                                              << "February"
                                              << "2023" << false;
        QTest::newRow("29 February 2024") << true << "29"
                                          << "February"
                                          << "2024" << true;
        QTest::newRow("30 February 2024") << false << "30"
                                          << "February"
                                          << "2024" << false;
        QTest::newRow("31 April") << true << "31"
                                  << "April"
                                  << "2011" << false;
        QTest::newRow("31 June") << true << "31"
                                 << "June"
                                 << "2011" << false;
        QTest::newRow("31 September") << false << "31"
                                      << "September"
                                      << "2011" << false;
        QTest::newRow("31 November") << true << "31"
                                     << "November"
                                     << "2011" << false;
        QTest::newRow("31 March") << true << "31"
                                  << "March"
                                  << "2011" << true;
    }
    void invalidDates() {
        QFETCH(bool, from);
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(bool, valid);
        f.open();
        f.pick(from ? 6 : 7, day);
        f.pick(from ? 1 : 3, month);
        f.pick(from ? 2 : 4, year);
        f.click("Refresh");
        if (valid) {
            QCOMPARE(f.messageTexts(), QStringList());
            const QString expected =
                QDate(year.toInt(), f.combo(1)->findText(month) + 1, day.toInt())
                    .toString("dd/MM/yy");
            QVERIFY2(f.label("Label7").contains(expected), qPrintable(f.label("Label7")));
            return;
        }
        QCOMPARE(f.env.messages.shown.size(), 1);
        QCOMPARE(f.env.messages.shown[0].text,
                 "Invalid date: " + day + ", " + month + " " + year + "??");
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::None);
        QCOMPARE(f.env.messages.shown[0].buttons, MsgButtons::OK);
        // No period was ever accepted: the subject line keeps its pattern; Create refuses.
        QCOMPARE(f.label("Label7"),
                 QString("Sub.: Documents issued between dd/mm/yy AND dd/mm/yy"));
        QCOMPARE(f.states(), QStringList({"Create=on", "RptView=off", "SaveReport=off"}));
        f.click("Create");
        QCOMPARE(f.lastMessage(), QString("You have changed Reporting criteria. Press Refresh to "
                                          "to get proper Report."));
    }

    // An invalid date after an accepted period: the subject keeps the accepted period.
    void invalidDateKeepsAcceptedPeriod() {
        f.open();
        f.click("Refresh");
        f.pick(7, "31");
        f.pick(3, "April");
        f.click("Refresh");
        QCOMPARE(f.label("Label7"),
                 QString("Sub.: Documents issued between 01/01/04 AND 14/03/26"));
        f.click("Create");
        QCOMPARE(f.lastMessage(), QString("You have changed Reporting criteria. Press Refresh to "
                                          "to get proper Report."));
    }

    // First run: the defaults in the boxes and in the file, with the date line of the defaults.
    void headersFirstRun() {
        f.open();
        QCOMPARE(f.messageTexts(), QStringList());
        QVERIFY(ReportsFixture::sameAsGolden(f.headersFile(), "reports_headers_default.txt"));
        const QStringList lines = textfiles::readLines(f.headersFile());
        QCOMPARE(lines.size(), 13);
        for (int i = 0; i < 13; ++i)
            QCOMPARE(f.letterText(i), lines[i]);
        QCOMPARE(f.letterText(6), QString("Dated: 14 March 2026"));
        // The next start reads them, with today's date in its own form.
        f.start();
        QCOMPARE(f.letterText(6), QString("Dated: 14, March 2026"));
        QCOMPARE(f.letterText(0), lines[0]);
    }

    void headersShort() {
        f.writeHeaders(LibraryTexts().mid(0, 12));
        f.open();
        QCOMPARE(f.env.messages.shown.size(), 1);
        QCOMPARE(f.env.messages.shown[0].text,
                 QString("Corrupted Header File. Run the program again to create a new Header "
                         "File."));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Critical);
        QVERIFY(!QFile::exists(f.headersFile()));
        for (int i = 0; i < 12; ++i)
            QCOMPARE(f.letterText(i), LibraryTexts()[i]); // the old date line is not refreshed
        QVERIFY(f.letterText(12).startsWith("Body of the letter"));
        // The next start writes the defaults.
        f.start();
        QCOMPARE(f.messageTexts(), QStringList());
        QVERIFY(ReportsFixture::sameAsGolden(f.headersFile(), "reports_headers_default.txt"));
    }

    void headersWithAnOldDate() {
        f.writeHeaders(LibraryTexts());
        f.open();
        QCOMPARE(f.messageTexts(), QStringList());
        for (int i = 0; i < 13; ++i)
            QCOMPARE(f.letterText(i),
                     i == 6 ? QString("Dated: 14, March 2026") : LibraryTexts()[i]);
        // The file is left as it was.
        QCOMPARE(textfiles::readLines(f.headersFile()), LibraryTexts());
    }

    void headersUnreadable() {
        QVERIFY(QDir().mkpath(f.headersFile()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The letter texts were not read"));
        f.open();
        QCOMPARE(f.messageTexts(), QStringList());
        // A folder is no letter-texts file: the default texts.
        QCOMPARE(f.letterText(6), QString("Dated: 14 March 2026"));
        QCOMPARE(f.letterText(7), QString("REPORT ON DOCUMENT/S WITH MEMBER"));
        QCOMPARE(f.letterText(8), QString("Yours truly"));
        QCOMPARE(f.letterText(9), QString("Library Incharge"));
        QCOMPARE(f.letterText(11), QString("Dear Sir,"));
        // Saving cannot write it either: no message.
        f.click("SetDefault");
        QCOMPARE(f.messageTexts(), QStringList());
    }

    // Saved and read again: every text exactly, blanks included; a body of several lines keeps
    // its first line at the next start.
    void headersSavedAndReread() {
        f.open();
        QStringList typed = LibraryTexts();
        typed[0] = "  Northfield Institute  ";
        typed[5] = "Ref. No.: NIMT/ ";
        typed[11] = " Dear Member,";
        for (int i = 0; i < 12; ++i) {
            f.box(i)->selectAll();
            QTest::keyClicks(f.box(i), typed[i]);
        }
        f.body()->clear();
        QTest::keyClicks(f.body(), "First line of the body.");
        QTest::keyClick(f.body(), Qt::Key_Return);
        QTest::keyClicks(f.body(), "Second line.");
        f.click("SetDefault");
        QCOMPARE(f.messageTexts(),
                 QStringList({"Default Headers/ Texts in BLUE are saved successfully."}));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Information);
        const QStringList lines = textfiles::readLines(f.headersFile());
        QCOMPARE(lines.size(), 14);
        QCOMPARE(lines.mid(0, 12), typed.mid(0, 12));
        QCOMPARE(lines[12], QString("First line of the body."));
        QCOMPARE(lines[13], QString("Second line."));
        f.start();
        QCOMPARE(f.messageTexts(), QStringList());
        for (int i = 0; i < 12; ++i)
            QCOMPARE(f.letterText(i), i == 6 ? QString("Dated: 14, March 2026") : typed[i]);
        QCOMPARE(f.letterText(12), QString("First line of the body."));
    }

    void sampleTexts() {
        f.writeHeaders(LibraryTexts());
        f.open();
        f.click("HelpSample");
        QVERIFY(f.letterText(5).startsWith("Ref. No.: "));
        QVERIFY(f.letterText(5).endsWith("/Lib/"));
        QCOMPARE(f.letterText(6), QString("Dated: 14,March 2026"));
        QCOMPARE(f.letterText(7), QString("REPORT ON DOCUMENT/S WITH MEMBER"));
        QCOMPARE(f.letterText(8), QString("Yours truly,"));
        QCOMPARE(f.letterText(9), QString("Library Incharge"));
        QCOMPARE(f.letterText(11), LibraryTexts()[11]);
        QCOMPARE(f.letterText(12), LibraryTexts()[12]);
        QVERIFY(f.letterText(0) != LibraryTexts()[0]);
        // Nothing is saved.
        QCOMPARE(textfiles::readLines(f.headersFile()), LibraryTexts());
        QCOMPARE(f.messageTexts(), QStringList());
    }

    // Back Main starts the main program found beside this one and ends, also when it cannot
    // be started.
    void backMain_data() {
        QTest::addColumn<bool>("starts");
        QTest::newRow("started") << true;
        QTest::newRow("cannot be started") << false;
    }
    void backMain() {
        QFETCH(bool, starts);
        f.open();
        f.env.shell.result = starts;
        f.click("Backz");
        f.env.shell.result = true;
        QCOMPARE(f.env.shell.requests.size(), 1);
        QCOMPARE(f.env.shell.requests[0].verb, QString("OPEN"));
        QCOMPARE(f.env.shell.requests[0].file, QString("Quirelle.exe"));
        QCOMPARE(f.env.shell.requests[0].parameters, QString());
        QCOMPARE(f.env.shell.requests[0].workingFolder, f.dataFolder());
        QCOMPARE(f.env.exit.count, 1);
        QVERIFY(f.app->ended);
    }

    void closeBoxEndsAtOnce() {
        f.open();
        f.window->close();
        QCOMPARE(f.env.exit.count, 1);
        QCOMPARE(f.env.shell.requests.size(), 0);
        QCOMPARE(f.messageTexts(), QStringList());
    }

    void productsAndMakerPicture() {
        f.open();
        f.click("Products");
        QWidget* info = f.window->findChild<QWidget*>("prginfo");
        QVERIFY(info);
        QTRY_VERIFY(info->isVisible());
        QVERIFY(info->isWindow());
        QCOMPARE(info->windowTitle(), QString("About Quirelle Reports"));
        QCOMPARE(info->findChild<QLabel*>("Label1")->text(), QString("Quirelle Reports"));
        QTest::mouseClick(info->findChild<QPushButton*>("Close"), Qt::LeftButton);
        QVERIFY(!info->isVisible());
        QTest::mouseClick(f.get<QToolButton>("Image6"), Qt::LeftButton);
        QCOMPARE(f.env.messages.shown.size(), 1);
        QVERIFY(f.env.messages.shown[0].text.contains("https://tarvonix.example/"));
        QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Information);
        QCOMPARE(f.env.exit.count, 0);
    }
};

QTEST_MAIN(ReportsWindowTest)
#include "reports_window.moc"
