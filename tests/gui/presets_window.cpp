#include "app/Desk.h"
#include "catalogue/NewEntry.h"
#include "catalogue/Presets.h"
#include "common/AppContext.h"
#include "common/TextFiles.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

namespace {

QStringList items(QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

} // namespace

class PresetsWindowTest : public QObject {
    Q_OBJECT
    TestEnvironment env{TestEnvironment::Options{true, false}};
    std::unique_ptr<AppContext> app;
    std::unique_ptr<Desk> desk;

    QString filePath() const { return env.appFolder() + "/LibSets.txt"; }
    Presets& presets() { return desk->presets(); }
    NewEntry& entry() { return desk->newEntry(); }
    template <typename T> T* in(QWidget& w, const QString& name) {
        T* found = w.findChild<T*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    QLineEdit* slot(int i) { return in<QLineEdit>(presets(), QString("Text1_%1").arg(i)); }
    QLineEdit* entryBox(int i) { return in<QLineEdit>(entry(), QString("Text1_%1").arg(i)); }
    QString caption(const QString& name) { return in<QLabel>(presets(), name)->text(); }

    // The program as it starts: the append window loads (hidden) and reads the presets.
    void start() {
        app = env.makeContext();
        desk = std::make_unique<Desk>(*app);
        entry();
    }

    // A presets file written by hand: the 15 slots, the prefix and the list lines as given.
    void writeFile(const QStringList& tail) {
        QStringList lines;
        for (int i = 0; i < 15; ++i)
            lines << QString("file%1").arg(i);
        textfiles::writeLines(filePath(), lines + tail);
    }

    void replace(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

private slots:
    void init() {
        QFile::remove(filePath());
        env.messages.shown.clear();
    }
    void cleanup() {
        desk.reset();
        app.reset();
    }

    void tabsFramesAndCaptions() {
        start();
        Presets& w = presets();
        QCOMPARE(w.windowTitle(), QString("Reset Options - Presets"));
        auto* tabs = in<QTabWidget>(w, "SSTab1");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QString("Class/Types"));
        QCOMPARE(tabs->tabText(1), QString(" Default Settings"));
        QCOMPARE(tabs->tabText(2), QString(" Default Settings"));
        QCOMPARE(in<QGroupBox>(w, "Frame1")->title(),
                 QString("Add/ Remove Document Types and Classes"));
        QCOMPARE(in<QGroupBox>(w, "Frame2")->title(), QString("Preset Values"));
        QCOMPARE(in<QGroupBox>(w, "Frame3")->title(), QString("Preset Values"));
        const QStringList captions = {
            "Price",           "Doc. ID",          "ISBN/ EAN Code",    "Document Class",
            "Document Type",   "Subject/ Project", "Title Description", "Publisher",
            "Pages",           "Date Recorded",    "Name of Author(s)", "Brief History",
            "Search Location", "Remarks",          "Prefix To"};
        for (int i = 0; i < 15; ++i)
            QCOMPARE(caption(QString("Label1_%1").arg(i)), captions[i]);
        QCOMPARE(caption("Label4"), QString("Document ID prefix set as"));
        QCOMPARE(caption("Label7"), QString("Prefix must not be more than six characters long."));
        QCOMPARE(caption("Label2"), QString("Document Classes"));
        QCOMPARE(caption("Label3"), QString("Document Types"));
    }

    // First run: the file is written from the initial values and read back into every place.
    void firstRun() {
        start();
        QCOMPARE(TestEnvironment::fileBytes(filePath()),
                 TestEnvironment::golden("presets_first_run_LibSets.txt"));
        QVERIFY(env.messages.shown.isEmpty());
        QCOMPARE(app->DocIdPrefix, QString("7EM"));
        QCOMPARE(app->PresetValues[1], QString("7EM"));
        QCOMPARE(app->PresetValues[5], QString("Vantaa"));
        QCOMPARE(slot(1)->text(), QString("7EM001"));
        QCOMPARE(in<QLineEdit>(presets(), "Text4")->text(), QString("7EM"));
        QCOMPARE(in<QPlainTextEdit>(presets(), "Text2")->toPlainText(),
                 QString("Class1\nClass2\nClass3\nClass4\nClass5\nClass6\n"));
        QCOMPARE(caption("Label5"), QString("(6)"));
        QCOMPARE(caption("Label6"), QString("(6)"));
        QVERIFY(!presets().isVisible());
    }

    // The librarian edits the presets and closes the window: the file is saved, read back, and
    // the fresh entry shows the new values at once (the IDs wait for the next reset).
    void editAndClose() {
        start();
        in<QAction>(entry(), "Optionz")->trigger();
        QVERIFY(presets().isVisible());
        replace(slot(0), "12.50");
        replace(slot(5), "Espoo");
        replace(slot(14), "LIB");
        replace(in<QLineEdit>(presets(), "Text4"), "ABCDEFGH");
        auto* classes = in<QPlainTextEdit>(presets(), "Text2");
        classes->setPlainText("Book\nReport, Flat File\nK\u00e4sikirja\n");
        auto* types = in<QPlainTextEdit>(presets(), "Text3");
        types->setPlainText("Tender Document\nEnergy Audit");
        presets().close();

        QCOMPARE(TestEnvironment::fileBytes(filePath()),
                 TestEnvironment::golden("presets_edited_LibSets.txt"));
        QCOMPARE(in<QLineEdit>(presets(), "Text4")->text(), QString("ABCDE"));
        QCOMPARE(classes->toPlainText(), QString("Book\nReport\nFlat File\nK\u00e4sikirja\n"));
        QCOMPARE(caption("Label5"), QString("(4)"));
        QCOMPARE(caption("Label6"), QString("(1)"));
        QCOMPARE(app->DocIdPrefix, QString("ABCDE"));
        QCOMPARE(app->PresetValues[1], QString("ABCDE"));

        auto* combo5 = in<QComboBox>(entry(), "Combo5");
        QCOMPARE(items(combo5), (QStringList{"Book", "Report", "Flat File", "K\u00e4sikirja", ""}));
        QCOMPARE(items(in<QComboBox>(entry(), "Combo6")),
                 (QStringList{"Tender Document", "Energy Audit"}));
        QCOMPARE(entryBox(3)->text(), QString("12.50"));
        QCOMPARE(entryBox(7)->text(), QString("Espoo"));
        QCOMPARE(entryBox(0)->text(), QString("LIB"));
        entry().Resetz_Click();
        QCOMPARE(entryBox(0)->text(), QString("LIB/0001"));
        QCOMPARE(entryBox(1)->text(), QString("1ABCDE"));
    }

    // A line break pasted into a one-line box never reaches the file: every later slot stays
    // in its place and the fresh entry's IDs come out right after the next reset.
    void pastedLineBreak_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("line end after it") << "R7/Lib/E&M/\n"
                                           << "R7/Lib/E&M/";
        QTest::newRow("CR LF before it") << "\r\nR7/Lib/E&M/"
                                         << "R7/Lib/E&M/";
        QTest::newRow("inside it") << "R7/Lib/\r\nE&M/"
                                   << "R7/Lib/ E&M/";
    }
    void pastedLineBreak() {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        start();
        in<QAction>(entry(), "Optionz")->trigger();
        QGuiApplication::clipboard()->setText(pasted);
        slot(14)->selectAll();
        slot(14)->paste();
        QCOMPARE(slot(14)->text(), kept);
        presets().close();
        const QStringList lines = textfiles::readLines(filePath());
        QCOMPARE(lines.value(14), kept);
        QCOMPARE(lines.value(15), QString("7EM"));
        QCOMPARE(lines.value(16), QString("Class1"));
        entry().Resetz_Click();
        QCOMPARE(entryBox(0)->text(), kept + "/0001");
        QCOMPARE(entryBox(1)->text(), QString("1"
                                              "7EM"));
        QVERIFY(env.messages.shown.isEmpty());
    }

    // Characters Windows-1252 cannot hold are saved as "?", and the librarian is told so, once
    // per save, with the file's name.
    void charactersTheFileCannotHold_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("messages");
        QTest::newRow("Cyrillic") << QString::fromUtf8("Москва") << "??????" << 1;
        QTest::newRow("Greek") << QString::fromUtf8("Αθήνα") << "?????" << 1;
        QTest::newRow("CJK") << QString::fromUtf8("東京") << "??" << 1;
        QTest::newRow("Windows-1252 only")
            << QString::fromUtf8("Espoo ½ € ?") << QString::fromUtf8("Espoo ½ € ?") << 0;
    }
    void charactersTheFileCannotHold() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(int, messages);
        start();
        in<QAction>(entry(), "Optionz")->trigger();
        slot(5)->setText(typed);
        slot(6)->setText(typed); // two boxes, one message
        env.messages.shown.clear();
        presets().close();
        QCOMPARE(textfiles::readLines(filePath()).value(5), saved);
        QCOMPARE(textfiles::readLines(filePath()).value(6), saved);
        QCOMPARE(env.messages.shown.size(), messages);
        if (messages) {
            QCOMPARE(env.messages.shown[0].text,
                     "Some characters could not be written in Windows-1252 and were saved as "
                     "\"?\" in\r\n" +
                         filePath());
            QCOMPARE(env.messages.shown[0].icon, MsgIcon::Exclamation);
        }
    }

    // The append window's close box while the presets are open: closing the presets later still
    // saves, and the append window made afresh reads what was saved.
    void closeAfterTheAppendWindowClosed() {
        start();
        in<QAction>(entry(), "Optionz")->trigger();
        replace(slot(0), "4.75");
        entry().close();
        QTRY_VERIFY(!desk->hasNewEntry());
        presets().close();
        QVERIFY(TestEnvironment::fileBytes(filePath()).startsWith("4.75\r\n7EM001\r\n"));
        QCOMPARE(entryBox(3)->text(), QString("4.75"));
    }

    // Reset Options reads the file again before showing the window.
    void optionsRereadTheFile() {
        start();
        writeFile({"PRE", "Alpha", "", "Velk Break", "Beta", "", "Velk End"});
        in<QAction>(entry(), "Optionz")->trigger();
        QVERIFY(presets().isVisible());
        QCOMPARE(slot(0)->text(), QString("file0"));
        QCOMPARE(in<QLineEdit>(presets(), "Text4")->text(), QString("PRE"));
        QCOMPARE(app->DocumentClasses, (QStringList{"Alpha", ""}));
        QCOMPARE(caption("Label5"), QString("(1)"));
    }

    // Choosing Reset Options again while the window is open keeps what is being typed.
    void optionsAgainKeepsTheEdits() {
        start();
        in<QAction>(entry(), "Optionz")->trigger();
        replace(slot(0), "9.99");
        in<QAction>(entry(), "Optionz")->trigger();
        QCOMPARE(slot(0)->text(), QString("9.99"));
        QCOMPARE(app->PresetValues[0], QString("0.00"));
    }

    // A file cut short in the class list: the reading stops there without a message; the slots
    // and the prefix read are in place, the lists keep what they held.
    void cutShortFile() {
        writeFile({"PRE", "Alpha", "Beta"});
        start();
        QVERIFY(env.messages.shown.isEmpty());
        QCOMPARE(app->PresetValues[0], QString("file0"));
        QCOMPARE(app->DocIdPrefix, QString("PRE"));
        QCOMPARE(entryBox(3)->text(), QString("file0"));
        QCOMPARE(entryBox(1)->text(), QString("PRE"));
        QCOMPARE(app->DocumentClasses, QStringList());
        QCOMPARE(in<QComboBox>(entry(), "Combo5")->count(), 0);
        QCOMPARE(in<QLineEdit>(presets(), "Text4")->text(), QString("PRE"));
    }

    // A file that cannot be replaced (here a folder of that name): closing says so, and what was
    // typed stays in the boxes and out of the program's values.
    void unwritableFile() {
        QVERIFY(QDir(env.appFolder()).mkdir("LibSets.txt"));
        start();
        in<QAction>(entry(), "Optionz")->trigger();
        replace(slot(0), "9.99");
        presets().close();
        QVERIFY(QDir().rmdir(filePath()));
        // Reading it fails silently (it is not missing, so nothing is written then); the close says
        // so.
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.shown[0].text.startsWith("The presets could not be saved in " +
                                                       filePath() + ".\r\n"),
                 qPrintable(env.messages.shown[0].text));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(slot(0)->text(), QString("9.99"));
        QVERIFY(app->PresetValues[0] != QString("9.99"));
    }

    void tooManyEntries() {
        QStringList classes;
        for (int i = 1; i <= 60; ++i)
            classes << QString("C%1").arg(i);
        writeFile(QStringList{"PRE"} + classes +
                  QStringList{"", "Velk Break", "T", "", "Velk End"});
        start();
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text,
                 QString("The list of Document Classes in LibSets.txt has more than 51 entries.\r\n"
                         "Only the first 51 are used."));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Exclamation);
        QCOMPARE(app->DocumentClasses, classes.mid(0, 51));
        QCOMPARE(app->DocumentTypes, (QStringList{"T", ""}));
        QCOMPARE(in<QComboBox>(entry(), "Combo5")->count(), 51);
        QCOMPARE(caption("Label5"), QString("(50)"));
    }
};

QTEST_MAIN(PresetsWindowTest)
#include "presets_window.moc"
