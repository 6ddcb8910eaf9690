#include "app/Desk.h"
#include "catalogue/Navigatez.h"
#include "catalogue/NewEntry.h"
#include "catalogue_fixture.h"
#include "common/AppContext.h"
#include "common/Dates.h"
#include "db/IdRule.h"
#include "shell/Main.h"
#include "shell/prginfo.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString Question = "You are going to append document details to the existing Database.\r\n"
                         "Would you like to Continue?";
const QString SerialMessage = "The Library Document must have a Serial number.";
const QString DateMessage = "Check Recorded Date. Must be in the stated format.";
const QString DuplicateMessage =
    "Check Document ID. Must be a unique value.\r\nPressing 'Reset' may give some help.";
const QString InUseMessage = "Another desk has just used this Database ID. Record not Saved.\r\n"
                             "Press 'Reset' for the next number.";
const QString Appended = "Record appended to the Database.";

// The 19 columns of a catalogue row, in table order.
const QStringList Columns = {"Record_No",      "Document_ID",   "Doc_Code",   "Price_Code",
                             "Date_Published", "Doc_Class",     "Doc_Type",   "Subject_Proj",
                             "Title_Descript", "Publisher",     "App_Pages",  "Authors",
                             "History",        "Date_Recorded", "Location",   "Issued_To",
                             "Date_Issued",    "Remarks",       "Database_ID"};

} // namespace

class EntryAppendTest : public QObject {
    Q_OBJECT
    TestEnvironment env;
    std::unique_ptr<AppContext> app;
    std::unique_ptr<Desk> desk;
    NewEntry* w = nullptr;

    QLineEdit* box(int i) { return w->findChild<QLineEdit*>(QString("Text1_%1").arg(i)); }
    QComboBox* combo(int i) { return w->findChild<QComboBox*>(QString("Combo%1").arg(i)); }
    QPushButton* button(const char* name) { return w->findChild<QPushButton*>(name); }
    QString label(const char* name) { return w->findChild<QLabel*>(name)->text(); }
    int rowCount() { return env.rows("Select count(*) from Libenm").value(0).value(0).toInt(); }

    // The librarian's way: the box emptied and the text typed (letters beyond ASCII, which the
    // key simulation cannot press, are inserted as typed text).
    void type(int i, const QString& text) {
        box(i)->clear();
        for (QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClicks(box(i), QString(c));
            else
                box(i)->insert(QString(c));
        }
    }

    // Presses the append button, answering its question with OK.
    void append() {
        env.messages.answer(MsgAnswer::OK);
        button("Updated")->click();
    }

    // A second desk on the same library: its own run, connection and windows.
    struct OtherDesk {
        std::unique_ptr<AppContext> app;
        std::unique_ptr<Desk> desk;
        NewEntry* w = nullptr;
        QLineEdit* box(int i) { return w->findChild<QLineEdit*>(QString("Text1_%1").arg(i)); }
    };
    OtherDesk otherDesk() {
        OtherDesk other;
        other.app = env.makeContext();
        other.app->MonthNames = dates::FillMonthNames();
        TestEnvironment::libraryOf(*other.app);
        other.desk = std::make_unique<Desk>(*other.app);
        other.w = &other.desk->newEntry();
        return other;
    }
    // The librarian's way in: the main window's "&Append" button.
    static void openFromMain(Desk& desk) {
        desk.main().show();
        desk.main().findChild<QPushButton*>("CreateRecordsToAppend")->click();
    }
    static void appendIn(ScriptedMessages& messages, NewEntry* window) {
        messages.answer(MsgAnswer::OK);
        window->findChild<QPushButton*>("Updated")->click();
    }

private slots:
    void init() {
        QFile::remove(env.appFolder() + "/LibSets.txt");
        env.clearTables();
        env.messages.shown.clear();
        app = env.makeContext();
        app->MonthNames = dates::FillMonthNames();
        TestEnvironment::libraryOf(*app);
        desk = std::make_unique<Desk>(*app);
        w = &desk->newEntry();
        w->ShowCount(app->state.catalogueCount());
    }
    void cleanup() {
        desk.reset();
        app.reset();
    }

    // What was typed is stored as typed: a text longer than a box's usual limit whole, a
    // Document ID raised to upper case letter by letter.
    void storedAsTyped_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QString longText;
        for (int i = 0; longText.size() < 100000; ++i)
            longText += QString("line%1 ").arg(i);
        longText.truncate(100000);
        QTest::newRow("100,000 characters") << 12 << 12 << longText << longText;
        QTest::newRow("sharp s kept")
            << 1 << 1 << QString::fromUtf8("1straße") << QString::fromUtf8("1STRAßE");
    }
    void storedAsTyped() {
        QFETCH(int, box);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        button("Resetz")->click();
        this->box(box)->setText(typed);
        append();
        QCOMPARE(env.messages.shown.last().text, QString("Record appended to the Database."));
        const QString value = env.rows("Select * from Libenm").value(0).value(column);
        QCOMPARE(value.size(), stored.size());
        QCOMPARE(value, stored);
    }

    void controlsAndCaptions() {
        QCOMPARE(w->windowTitle(),
                 QString("New Entries - Create Recordset to Append the Database"));
        const QStringList captions = {"Database ID",
                                      "Document ID",
                                      "ISBN/EAN Code",
                                      "Price Code",
                                      "",
                                      "",
                                      "",
                                      "Subject/Project",
                                      "Title Description",
                                      "Publisher",
                                      "Approx. Pages",
                                      "Author(s)",
                                      "Brief History",
                                      "Date Recorded",
                                      "Location",
                                      "Remarks"};
        w->show();
        for (int i = 0; i < 16; ++i) {
            QVERIFY2(box(i), qPrintable(QString::number(i)));
            QCOMPARE(box(i)->isVisible(), i < 4 || i > 6);
            if (box(i)->isVisible())
                QCOMPARE(label(qPrintable(QString("Label1_%1").arg(i))), captions[i]);
        }
        QVERIFY(box(0)->isReadOnly());
        QCOMPARE(button("Resetz")->text(), QString("&Reset"));
        QCOMPARE(button("Updated")->text(), QString("Append this Record to &Database"));
        QCOMPARE(label("Label3"), QString("TOTAL RECORDS"));
        QCOMPARE(label("Label5"), QString("New Doc"));
        QCOMPARE(
            label("Label7"),
            QString(
                "Important: Ensure 'dd/MM/yy' date format of your system for correct results."));
        QCOMPARE(w->findChild<QGroupBox*>("Frame1")->title(),
                 QString("DISPLAYING DOCUMENT DETAILS"));
        const QStringList menu = {"Back",  "&Back",  "Optionz", "Reset&Options",
                                  "About", "&About", "Help",    "&Help"};
        for (int i = 0; i < menu.size(); i += 2)
            QCOMPARE(w->findChild<QAction*>(menu[i])->text(), menu[i + 1]);
        const QColor tint(229, 249, 255);
        QCOMPARE(w->palette().color(QPalette::Window), tint);
        for (const char* frame : {"Frame1", "Frame2", "Frame4", "Frame5", "Frame6", "Frame9"})
            QCOMPARE(w->findChild<QWidget*>(frame)->palette().color(QPalette::Window), tint);
        QCOMPARE(box(0)->palette().color(QPalette::Base), tint);
        QCOMPARE(combo(3)->count(), 12);
        QCOMPARE(combo(3)->currentText(), QString("January"));
        QCOMPARE(combo(4)->count(), 100);
        QCOMPARE(combo(4)->itemText(0), QString("1940"));
        QCOMPARE(combo(4)->currentIndex(), 64);
        QCOMPARE(combo(4)->currentText(), QString("2004"));
    }

    // A first run writes the presets file and the entry proposes from its values.
    void firstRunProposesTheInitialPresets() {
        QCOMPARE(TestEnvironment::fileBytes(env.appFolder() + "/LibSets.txt"),
                 TestEnvironment::golden("presets_first_run_LibSets.txt"));
        w->Resetz_Click();
        const QMap<int, QString> expected = {{0, "R7/Lib/E&M//0001"},
                                             {1, "17EM"},
                                             {2, "0-306-40615-2"},
                                             {3, "0.00"},
                                             {7, "Vantaa"},
                                             {8, ""},
                                             {9, ""},
                                             {10, "13"},
                                             {11, "VANTO"},
                                             {12, ""},
                                             {13, "14/03/26"},
                                             {14, "SA/E&M-1/L2/BS4"},
                                             {15, ""}};
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(box(it.key())->text(), it.value());
        for (int i : {5, 6}) {
            QCOMPARE(combo(i)->count(), 7);
            QCOMPARE(combo(i)->currentIndex(), 0);
            QCOMPARE(combo(i)->itemText(6), QString());
        }
        QCOMPARE(combo(5)->currentText(), QString("Class1"));
        QCOMPARE(combo(6)->itemText(5), QString("Type6"));
        QVERIFY(button("Updated")->isEnabled());
    }

    void proposedIds_data() {
        QTest::addColumn<int>("lastRecordNo");
        QTest::addColumn<QString>("databaseId");
        QTest::addColumn<QString>("documentId");
        QTest::newRow("empty catalogue") << 0 << "R7/Lib/E&M//0001"
                                         << "17EM";
        QTest::newRow("serial 13") << 12 << "R7/Lib/E&M//0013"
                                   << "137EM";
        QTest::newRow("serial 12345") << 12344 << "R7/Lib/E&M//12345"
                                      << "123457EM";
    }
    void proposedIds() {
        QFETCH(int, lastRecordNo);
        QFETCH(QString, databaseId);
        QFETCH(QString, documentId);
        app->state.setLastRecordNo(lastRecordNo);
        for (int twice = 0; twice < 2; ++twice) {
            w->Resetz_Click();
            QCOMPARE(box(0)->text(), databaseId);
            QCOMPARE(box(1)->text(), documentId);
        }
    }

    // Every box goes to its column; Record_No comes from the database, Issued_To and
    // Date_Issued are left alone.
    void appendStoresTheRowColumnByColumn() {
        app->state.setCatalogueCount(4);
        app->state.setLastRecordNo(6);
        w->ShowCount(4);
        w->Resetz_Click();
        type(1, "7em-a");
        type(2, "978-951-0");
        type(3, "12.50");
        combo(3)->setCurrentIndex(2);  // March
        combo(4)->setCurrentIndex(59); // 1999
        combo(5)->setCurrentIndex(2);
        combo(6)->setCurrentIndex(4);
        type(7, "Pumps");
        type(8, "Pump curves, 2nd ed.");
        type(9, "O'Reilly & Sons");
        type(10, "250");
        type(11, "Ahonen, K.");
        type(12, "Gift of the works");
        type(13, "05/11/03");
        type(14, "Shelf 4");
        type(15, "Ääni");

        append();
        QCOMPARE(env.messages.shown.size(), 2);
        QCOMPARE(env.messages.shown[0].text, Question);
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Question);
        QCOMPARE(env.messages.shown[0].buttons, MsgButtons::OKCancel);
        QCOMPARE(env.messages.shown[1].text, QString("Record appended to the Database."));
        QCOMPARE(env.messages.shown[1].icon, MsgIcon::Information);

        const QList<QStringList> rows = env.rows("Select " + Columns.join(", ") + " from Libenm");
        QCOMPARE(rows.size(), 1);
        const QStringList expected = {"1",
                                      "7EM-A",
                                      "978-951-0",
                                      "12.50",
                                      "1999-03-01",
                                      "Class3",
                                      "Type5",
                                      "Pumps",
                                      "Pump curves, 2nd ed.",
                                      "O'Reilly & Sons",
                                      "250",
                                      "Ahonen, K.",
                                      "Gift of the works",
                                      "2003-11-05",
                                      "Shelf 4",
                                      "<null>",
                                      "<null>",
                                      "Ääni",
                                      "R7/Lib/E&M//0007"};
        for (int c = 0; c < Columns.size(); ++c)
            QCOMPARE(Columns[c] + "=" + rows[0][c], Columns[c] + "=" + expected[c]);

        QCOMPARE(app->state.catalogueCount(), 5);
        QCOMPARE(app->state.lastRecordNo(), 7);
        QCOMPARE(label("Label2"), QString("5"));
        QVERIFY(!button("Updated")->isEnabled());
        QVERIFY(!QApplication::overrideCursor());

        // The next document needs a reset, which proposes the next serial.
        w->Resetz_Click();
        QVERIFY(button("Updated")->isEnabled());
        QCOMPARE(box(0)->text(), QString("R7/Lib/E&M//0008"));
        QCOMPARE(box(1)->text(), QString("87EM"));
    }

    // The catalogue window's count follows an append; its status line is left as it is.
    void appendCountsInTheCatalogueWindow() {
        Navigatez& catalogue = desk->navigatez();
        const QString status = catalogue.statusPanelText();
        app->state.setCatalogueCount(0);
        w->Resetz_Click();
        append();
        QCOMPARE(catalogue.findChild<QLabel*>("Label2")->text(), QString("1"));
        QCOMPARE(catalogue.statusPanelText(), status);
    }

    void nonDigitDocumentIdIsStored() {
        w->Resetz_Click();
        type(1, "abc");
        append();
        QCOMPARE(env.messages.shown.last().text, QString("Record appended to the Database."));
        QCOMPARE(env.rows("Select Document_ID from Libenm"), (QList<QStringList>{{"ABC"}}));
    }

    void cancelStoresNothing() {
        w->Resetz_Click();
        env.messages.answer(MsgAnswer::Cancel);
        button("Updated")->click();
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(rowCount(), 0);
        QCOMPARE(app->state.catalogueCount(), 0);
        QCOMPARE(app->state.lastRecordNo(), 0);
        QVERIFY(button("Updated")->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A refused append stores no row, changes no counter, keeps every box and leaves the append
    // open for a corrected retry; a reset proposes the same IDs again.
    void refusedAppend_data() {
        QTest::addColumn<QString>("documentId");
        QTest::addColumn<QString>("dateRecorded");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("existing id, other case")
            << "47em"
            << "14/03/26" << DuplicateMessage << int(MsgIcon::Exclamation);
        QTest::newRow("no date") << "17EM-b"
                                 << "14/3/" << DateMessage << int(MsgIcon::Exclamation);
        QTest::newRow("31 February") << "17EM-b"
                                     << "31/02/2024" << DateMessage << int(MsgIcon::Exclamation);
        QTest::newRow("date box emptied") << "17EM-b"
                                          << "" << DateMessage << int(MsgIcon::Exclamation);
        QTest::newRow("letters for a date")
            << "17EM-b"
            << "yesterday" << DateMessage << int(MsgIcon::Exclamation);
        QTest::newRow("no serial, bad date")
            << "EM17"
            << "yesterday" << SerialMessage << int(MsgIcon::Exclamation);
        QTest::newRow("no serial, existing id")
            << "x47em"
            << "14/03/26" << SerialMessage << int(MsgIcon::Exclamation);
        QTest::newRow("zero serial, existing id")
            << "0EM"
            << "14/03/26" << SerialMessage << int(MsgIcon::Exclamation);
    }
    void refusedAppend() {
        QFETCH(QString, documentId);
        QFETCH(QString, dateRecorded);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // Rows 1 to 3, stored since this desk last looked: the reset proposes serial 4.
        env.exec("Insert into Libenm (Document_ID, Database_ID) values ('47EM', 'old/1')");
        env.exec("Insert into Libenm (Document_ID, Database_ID) values ('X47EM', 'old/2')");
        env.exec("Insert into Libenm (Document_ID, Database_ID) values ('0EM', 'old/3')");
        app->state.setCatalogueCount(3);
        w->ShowCount(3);
        w->Resetz_Click();
        QCOMPARE(box(0)->text(), QString("R7/Lib/E&M//0004"));
        QCOMPARE(box(1)->text(), QString("47EM"));
        type(1, documentId);
        type(13, dateRecorded);
        type(8, "A title");

        append();
        QCOMPARE(env.messages.shown.size(), 2);
        QCOMPARE(env.messages.shown[1].text, message);
        QCOMPARE(int(env.messages.shown[1].icon), icon);
        QCOMPARE(env.messages.shown[1].buttons, MsgButtons::OK);
        QCOMPARE(rowCount(), 3);
        QCOMPARE(app->state.catalogueCount(), 3);
        QCOMPARE(app->state.lastRecordNo(), 3);
        QCOMPARE(label("Label2"), QString("3"));
        QVERIFY(button("Updated")->isEnabled());
        QCOMPARE(box(1)->text(), documentId);
        QCOMPARE(box(13)->text(), dateRecorded);
        QCOMPARE(box(8)->text(), QString("A title"));
        QVERIFY(!QApplication::overrideCursor());

        w->Resetz_Click();
        QCOMPARE(box(0)->text(), QString("R7/Lib/E&M//0004"));
        QCOMPARE(box(1)->text(), QString("47EM"));
    }

    // Both desks open the append window on the same catalogue and propose the same serial
    // number. The first stores it; the second, with the proposed or a Document ID of its own,
    // stores nothing and is told to reset, and its reset proposes the next number.
    void twoDesksProposeTheSameNumber_data() {
        QTest::addColumn<QString>("documentId");
        QTest::newRow("the proposed Document ID") << "";
        QTest::newRow("a Document ID of its own") << "17EM-B";
    }
    void twoDesksProposeTheSameNumber() {
        QFETCH(QString, documentId);
        OtherDesk other = otherDesk();
        openFromMain(*desk);
        openFromMain(*other.desk);
        QVERIFY(w->isVisible() && other.w->isVisible());
        QCOMPARE(box(0)->text(), QString("R7/Lib/E&M//0001"));
        QCOMPARE(other.box(0)->text(), QString("R7/Lib/E&M//0001"));

        append();
        QCOMPARE(env.messages.shown.last().text, Appended);
        if (!documentId.isEmpty()) other.box(1)->setText(documentId);
        appendIn(env.messages, other.w);
        QCOMPARE(env.messages.shown.last().text, InUseMessage);
        QCOMPARE(env.messages.shown.last().icon, MsgIcon::Exclamation);
        QCOMPARE(env.messages.shown.last().buttons, MsgButtons::OK);
        QCOMPARE(rowCount(), 1);
        QCOMPARE(other.app->state.catalogueCount(), 0);
        QVERIFY(other.w->findChild<QPushButton*>("Updated")->isEnabled());

        other.w->findChild<QPushButton*>("Resetz")->click();
        QCOMPARE(other.box(0)->text(), QString("R7/Lib/E&M//0002"));
        QCOMPARE(other.box(1)->text(), QString("27EM"));
        appendIn(env.messages, other.w);
        QCOMPARE(env.messages.shown.last().text, Appended);
        QCOMPARE(env.rows("Select Database_ID, Document_ID from Libenm"),
                 (QList<QStringList>{{"R7/Lib/E&M//0001", "17EM"}, {"R7/Lib/E&M//0002", "27EM"}}));
    }

    // Showing the append window catches up with the rows another desk stored; a larger number
    // of its own is kept.
    void showingCatchesUpWithTheOtherDesk_data() {
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("shown");
        QTest::newRow("behind the other desk") << 0 << 1;
        QTest::newRow("ahead of it") << 5 << 5;
    }
    void showingCatchesUpWithTheOtherDesk() {
        QFETCH(int, own);
        QFETCH(int, shown);
        OtherDesk other = otherDesk();
        other.app->state.setLastRecordNo(own);
        openFromMain(*desk);
        append();
        QCOMPARE(env.messages.shown.last().text, Appended);
        QCOMPARE(other.app->state.lastRecordNo(), own);
        other.w->show();
        QCOMPARE(other.app->state.lastRecordNo(), shown);
    }

    // The window's loading brings a library of the release before up to date: the index that
    // keeps one row per Database ID, and the new version.
    void loadingUpgradesAnOlderLibrary() {
        desk.reset();
        env.exec(env.onServer()
                     ? "DROP INDEX libenm_database_id; UPDATE schema_version SET user_version = 2"
                     : "DROP INDEX Libenm_Database_ID; PRAGMA user_version = 2");
        desk = std::make_unique<Desk>(*app);
        w = &desk->newEntry();
        QCOMPARE(env.rows(env.onServer() ? "SELECT user_version FROM schema_version"
                                         : "PRAGMA user_version"),
                 (QList<QStringList>{{"3"}}));
        QCOMPARE(env.rows(env.onServer() ? "SELECT count(*) FROM pg_indexes WHERE indexname = "
                                           "'libenm_database_id'"
                                         : "SELECT count(*) FROM sqlite_master WHERE name = "
                                           "'Libenm_Database_ID'"),
                 (QList<QStringList>{{"1"}}));
    }

    // Stored, such an ID would be read back cut at a NUL ("17\0EM" as "17"): it is refused
    // before anything is written, and the entry stays open for a corrected retry.
    void controlCharacterInTheIdIsRefused_data() { controlCharacterIdRows(); }
    void controlCharacterInTheIdIsRefused() {
        QFETCH(QString, id);
        w->Resetz_Click();
        box(1)->setText(id);
        append();
        QCOMPARE(env.messages.shown.size(), 2);
        QCOMPARE(env.messages.shown[1].text, db::idrule::controlCharacterMessage());
        QCOMPARE(env.messages.shown[1].icon, MsgIcon::Exclamation);
        QCOMPARE(rowCount(), 0);
        QCOMPARE(app->state.catalogueCount(), 0);
        QCOMPARE(app->state.lastRecordNo(), 0);
        QVERIFY(button("Updated")->isEnabled());
        QCOMPARE(box(1)->text(), id);
        QVERIFY(!QApplication::overrideCursor());
    }

    // A failure the window has no words for: its number and the layer's description.
    void fatalError() {
        w->Resetz_Click();
        app->LibConnection.close();
        append();
        QCOMPARE(env.messages.shown.size(), 2);
        const ShownMessage& box = env.messages.shown[1];
        QVERIFY2(box.text.startsWith("Fatal Error (3709), Record not Saved\r\n"),
                 qPrintable(box.text));
        QVERIFY(box.text.size() > QString("Fatal Error (3709), Record not Saved\r\n").size());
        QCOMPARE(box.icon, MsgIcon::Critical);
        QCOMPARE(rowCount(), 0);
        QCOMPARE(app->state.catalogueCount(), 0);
        QVERIFY(button("Updated")->isEnabled());
    }

    void enterKeyMovesThroughTheBoxes() {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        box(0)->setFocus();
        QStringList visited;
        for (int step = 0; step < 13; ++step) {
            QWidget* focus = QApplication::focusWidget();
            visited << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Return);
        }
        visited << QApplication::focusWidget()->objectName();
        QCOMPARE(visited, (QStringList{"Text1_0", "Text1_1", "Text1_2", "Text1_3", "Text1_7",
                                       "Text1_8", "Text1_9", "Text1_10", "Text1_11", "Text1_12",
                                       "Text1_13", "Text1_14", "Text1_15", "Updated"}));
        // Enter on the focused button appends, as a click does.
        env.messages.answer(MsgAnswer::Cancel);
        QTest::keyClick(button("Updated"), Qt::Key_Return);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text, Question);
        // Other keys are typed as usual.
        box(7)->setFocus();
        QTest::keyClick(box(7), Qt::Key_Tab);
        QTest::keyClicks(box(8), "x");
        QVERIFY(box(8)->text().endsWith("x"));
    }

    void newDocLabelExplainsTheMode() {
        w->show();
        QTest::mouseClick(w->findChild<QLabel*>("Label5"), Qt::LeftButton);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text,
                 QString("Presently you are in 'Appending new Records' Mode\r\n"
                         "Click 'Navigate' menu for Navigation/ Edit Mode."));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Information);
    }

    void aboutShowsTheProgramInformation() {
        w->show();
        w->findChild<QAction*>("About")->trigger();
        QVERIFY(desk->programInfo().isVisible());
        QVERIFY(w->isVisible());
    }

    void backAndCloseBringTheMainWindow() {
        w->show();
        w->findChild<QAction*>("Back")->trigger();
        QVERIFY(desk->main().isVisible());
        QVERIFY(!w->isVisible());
        desk->main().hide();
        w->show();
        w->close();
        QVERIFY(desk->main().isVisible());
        QTRY_VERIFY(!desk->hasNewEntry());
        w = nullptr;
    }
};

QTEST_MAIN(EntryAppendTest)
#include "entry_append.moc"
