// The catalogue window's three Save entries: files, names and messages.
#include "catalogue_fixture.h"

#include <QFile>

class CatalogueSavingTest : public QObject {
    Q_OBJECT
    CatalogueFixture f;

    QString saved(const QString& name) { return paths::join(f.app->ResultsFolder, name); }
    void search(const QString& text) {
        f.get<QLineEdit>("Text33")->setText(text);
        f.click("Find");
        f.env.messages.shown.clear();
    }

private slots:
    void init() { f.open(); }
    void cleanup() { f.close(); }
    void displayedList();
    void selectedLines();
    void currentRecord();
    void emptyListIsNotSaved_data();
    void emptyListIsNotSaved();
    void nothingSelected();
    void headingAfterDateSearch();
    void listKeptWhileBrowsing();
    void sameMinuteReplaces();
    void failedListSaveNamesTheFile();
    void charactersTheFileCannotHold_data();
    void charactersTheFileCannotHold();
};

void CatalogueSavingTest::charactersTheFileCannotHold_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("displayed list") << "SaveAll"
                                    << "A";
    QTest::newRow("selected lines") << "SaveSelected"
                                    << "S";
    QTest::newRow("current record") << "SaveCurrent"
                                    << "";
}

// A title in Cyrillic is saved as "?" and the librarian is told which file lost characters,
// once, before the saved message.
void CatalogueSavingTest::charactersTheFileCannotHold() {
    QFETCH(QString, entry);
    QFETCH(QString, prefix);
    f.env.exec(QString::fromUtf8("UPDATE Libenm SET Title_Descript = 'Incline отчёт' WHERE "
                                 "Record_No IN (1, 2)"));
    search("Incline");
    f.list()->selectAll();
    f.list()->selectionModel()->setCurrentIndex(f.line(0), QItemSelectionModel::SelectCurrent);
    f.env.messages.shown.clear();
    f.action(entry)->trigger();
    const QString name = prefix + "14-03-26 5364566.txt";
    QCOMPARE(f.env.messages.shown.size(), 2);
    QCOMPARE(f.env.messages.shown[0].text,
             "Some characters could not be written in Windows-1252 and were saved as \"?\" "
             "in\r\n" +
                 saved(name));
    QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Exclamation);
    QVERIFY(f.env.messages.shown[1].text.startsWith("Saved in the "));
    QVERIFY(textfiles::readText(saved(name)).contains("Incline ?????"));
}

void CatalogueSavingTest::displayedList() {
    search("Incline");
    f.action("SaveAll")->trigger();
    const QString name = "A14-03-26 5364566.txt";
    QCOMPARE(TestEnvironment::fileBytes(saved(name)), TestEnvironment::golden("catalogue_all.txt"));
    QCOMPARE(f.messageTexts(),
             "Saved in the " + f.app->ResultsFolder + " folder with FileName as:\r\n\r\n\t" + name);
    QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Information);
}

void CatalogueSavingTest::selectedLines() {
    search("and");
    QCOMPARE(f.lineCount(), 3);
    f.list()->clearSelection();
    f.list()->selectionModel()->select(f.line(0), QItemSelectionModel::Select);
    f.list()->selectionModel()->select(f.line(2), QItemSelectionModel::Select);
    f.action("SaveSelected")->trigger();
    const QString name = "S14-03-26 5364566.txt";
    QCOMPARE(TestEnvironment::fileBytes(saved(name)),
             TestEnvironment::golden("catalogue_selected.txt"));
    QCOMPARE(f.messageTexts(),
             "Saved in the " + f.app->ResultsFolder + " folder with FileName as:\r\n\t" + name);
}

void CatalogueSavingTest::currentRecord() {
    f.action("SaveCurrent")->trigger();
    const QString name = "14-03-26 5364566.txt";
    QCOMPARE(TestEnvironment::fileBytes(saved(name)),
             TestEnvironment::golden("catalogue_record.txt"));
    QCOMPARE(f.messageTexts(),
             "Saved in the " + f.app->ResultsFolder + " folder with FileName as:\r\n\r\n\t" + name);
}

void CatalogueSavingTest::emptyListIsNotSaved_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("displayed") << "SaveAll"
                               << "No displayed item(s) found in the list.";
    QTest::newRow("selected") << "SaveSelected"
                              << "No displayed item(s) found in the list.";
}

void CatalogueSavingTest::emptyListIsNotSaved() {
    QFETCH(QString, entry);
    QFETCH(QString, message);
    f.action(entry)->trigger();
    QCOMPARE(f.messageTexts(), message);
    QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Information);
    QCOMPARE(QDir(f.app->ResultsFolder).entryList(QDir::Files), QStringList());
}

void CatalogueSavingTest::nothingSelected() {
    search("and");
    f.list()->clearSelection();
    f.action("SaveSelected")->trigger();
    QCOMPARE(f.messageTexts(), QString("No displayed/ selected item(s) found in the list."));
    QCOMPARE(QDir(f.app->ResultsFolder).entryList(QDir::Files), QStringList());
}

void CatalogueSavingTest::headingAfterDateSearch() {
    f.selectColumn("Date_Published");
    f.click("FindDate");
    f.env.messages.shown.clear();
    f.action("SaveAll")->trigger();
    const QStringList lines = textfiles::readLines(saved("A14-03-26 5364566.txt"));
    QCOMPARE(lines.first(),
             QString("LIST OF FOUND RESULTS WITH STRING 'and' IN 'Date_Published' FIELD."));
    QCOMPARE(lines.at(2), QString("1. 1997/04/01  Coal 50% washery study"));
    QCOMPARE(lines.size(), 2 + 4 + 2);
}

void CatalogueSavingTest::listKeptWhileBrowsing() {
    search("Incline");
    f.click("Nextz");
    QVERIFY(!f.list()->isVisible());
    f.env.messages.shown.clear();
    f.action("SaveAll")->trigger();
    QCOMPARE(TestEnvironment::fileBytes(saved("A14-03-26 5364566.txt")),
             TestEnvironment::golden("catalogue_all.txt"));
}

void CatalogueSavingTest::sameMinuteReplaces() {
    search("and");
    f.action("SaveAll")->trigger();
    search("Incline");
    f.action("SaveAll")->trigger();
    QCOMPARE(QDir(f.app->ResultsFolder).entryList(QDir::Files),
             QStringList{"A14-03-26 5364566.txt"});
    QCOMPARE(TestEnvironment::fileBytes(saved("A14-03-26 5364566.txt")),
             TestEnvironment::golden("catalogue_all.txt"));
}

void CatalogueSavingTest::failedListSaveNamesTheFile() {
    search("Incline");
    QVERIFY(QDir(f.app->ResultsFolder).removeRecursively());
    f.action("SaveAll")->trigger();
    QCOMPARE(f.env.messages.shown.size(), 1);
    QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Critical);
    QVERIFY2(f.env.messages.shown[0].text.contains(saved("A14-03-26 5364566.txt")),
             qPrintable(f.messageTexts()));
    QVERIFY(!QFile::exists(saved("A14-03-26 5364566.txt")));
    // The record save ends without a message and leaves no file.
    f.env.messages.shown.clear();
    f.action("SaveCurrent")->trigger();
    QVERIFY(f.env.messages.shown.isEmpty());
    QVERIFY(!QDir(f.app->ResultsFolder).exists());
}

QTEST_MAIN(CatalogueSavingTest)
#include "catalogue_saving.moc"
