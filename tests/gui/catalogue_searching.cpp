// Word and date-range searches of the catalogue window and their result list.
#include "catalogue_fixture.h"

class CatalogueSearchingTest : public QObject {
    Q_OBJECT
    CatalogueFixture f;

    QStringList lines() {
        QStringList out;
        for (int i = 0; i < f.lineCount(); ++i)
            out << f.line(i).data().toString();
        return out;
    }
    void expectResultState(int count) {
        QVERIFY(f.list()->isVisible());
        QVERIFY(!f.get<QWidget>("Frame3")->isVisible());
        QVERIFY(!f.get<QWidget>("Text2")->isVisible());
        QCOMPARE(f.get<QLabel>("Label15")->text(), QString("Matched List (%1):").arg(count));
        QCOMPARE(f.get<QLabel>("Label4_0")->text(), QString("1"));
        QVERIFY(f.get<QWidget>("Label15")->isVisible());
        QVERIFY(f.get<QWidget>("Label4_0")->isVisible());
        QCOMPARE(f.list()->currentIndex().row(), 0);
        QCOMPARE(f.window->statusPanelText(),
                 QString("Displaying selected item 1 from the list of %1 items.").arg(count));
        QCOMPARE(f.box(4)->text(), f.line(0).data(Qt::UserRole).toString());
    }
    void setPeriod(int fromMonth, int fromYear, int toMonth, int toYear) {
        f.combo(7)->setCurrentIndex(fromMonth - 1);
        f.combo(8)->setCurrentText(QString::number(fromYear));
        f.combo(9)->setCurrentIndex(toMonth - 1);
        f.combo(10)->setCurrentText(QString::number(toYear));
    }

private slots:
    void init() { f.open(); }
    void cleanup() { f.close(); }
    void wordSearch_data();
    void wordSearch();
    void enterInTheSearchBoxSearches();
    void noMatch();
    void noWordLeft_data();
    void noWordLeft();
    void choosersMoveTogether();
    void dateSearch_data();
    void dateSearch();
    void periodEnds_data();
    void periodEnds();
    void backwardsPeriod();
    void dateColumnMustBeTheTables();
    void searchOnALostConnection();
    void dateSearchOnALostConnection();
    void chosenLineIsShown();
    void stepReturnsToBrowsing();
};

void CatalogueSearchingTest::wordSearch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one word") << "Incline"
                              << "Title_Descript"
                              << QStringList{"1/LIB  HB Incline haulage manual",
                                             "2/LIB  Incline shaft survey and report"};
    QTest::newRow("every word must occur")
        << "HB Incline"
        << "Title_Descript" << QStringList{"1/LIB  HB Incline haulage manual"};
    QTest::newRow("any order") << "Incline,HB"
                               << "Title_Descript"
                               << QStringList{"1/LIB  HB Incline haulage manual"};
    QTest::newRow("letter case ignored")
        << "incline hb"
        << "Title_Descript" << QStringList{"1/LIB  HB Incline haulage manual"};
    QTest::newRow("inside words") << "and"
                                  << "Title_Descript"
                                  << QStringList{"2/LIB  Incline shaft survey and report",
                                                 "5/LIB  Electrical and mechanical drawings",
                                                 "6/LIB  Safety_rules handbook"};
    QTest::newRow("quote") << "o'neil"
                           << "Title_Descript" << QStringList{"3/LIB  Tender for O'Neil pumps"};
    QTest::newRow("percent is a letter")
        << "%"
        << "Title_Descript" << QStringList{"4/LIB  Coal 50% washery study"};
    QTest::newRow("underscore is a letter")
        << "_"
        << "Title_Descript" << QStringList{"6/LIB  Safety_rules handbook"};
    QTest::newRow("other column") << "coal"
                                  << "Publisher"
                                  << QStringList{"1/LIB  HB Incline haulage manual",
                                                 "4/LIB  Coal 50% washery study"};
    QTest::newRow("twenty-first word counts")
        << QString("n ").repeated(20) + "report"
        << "Title_Descript" << QStringList{"2/LIB  Incline shaft survey and report"};
}

void CatalogueSearchingTest::wordSearch() {
    QFETCH(QString, text);
    QFETCH(QString, column);
    QFETCH(QStringList, expected);
    f.selectColumn(column);
    f.get<QLineEdit>("Text33")->setText(text);
    f.click("Find");
    QVERIFY2(f.env.messages.shown.isEmpty(), qPrintable(f.messageTexts()));
    QCOMPARE(lines(), expected);
    expectResultState(expected.size());
    QCOMPARE(f.get<QLineEdit>("Text2")->text(), QString("1"));
}

void CatalogueSearchingTest::enterInTheSearchBoxSearches() {
    auto* text = f.get<QLineEdit>("Text33");
    text->setText("Safety");
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(lines(), QStringList{"6/LIB  Safety_rules handbook"});
    QCOMPARE(f.box(4)->text(), QString("6"));
}

void CatalogueSearchingTest::noMatch() {
    f.get<QLineEdit>("Text33")->setText("HB-Incline");
    f.click("Find");
    QCOMPARE(f.env.messages.shown.size(), 1);
    QCOMPARE(f.env.messages.shown.first().text, QString("No Matching Records Found"));
    QCOMPARE(f.env.messages.shown.first().icon, MsgIcon::Information);
    QCOMPARE(f.get<QLabel>("Label15")->text(), QString("Search Display Window"));
    QCOMPARE(f.lineCount(), 0);
    // Still browsing: nothing else changed.
    QVERIFY(f.get<QWidget>("Frame3")->isVisible());
    QVERIFY(f.get<QWidget>("Text2")->isVisible());
    QCOMPARE(f.box(4)->text(), QString("1"));
}

void CatalogueSearchingTest::noWordLeft_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "    ";
    QTest::newRow("delimiters") << ",,, ;: == ?+!";
}

void CatalogueSearchingTest::noWordLeft() {
    QFETCH(QString, text);
    f.get<QLineEdit>("Text33")->setText("Safety");
    f.click("Find");
    f.get<QLineEdit>("Text33")->setText(text);
    f.click("Find");
    QCOMPARE(f.env.messages.shown.size(), 1);
    QVERIFY(f.env.messages.shown.first().text.startsWith(
        "The search text holds no word to search for."));
    QCOMPARE(f.env.messages.shown.first().icon, MsgIcon::Exclamation);
    // The previous search's list stays as it was.
    QCOMPARE(lines(), QStringList{"6/LIB  Safety_rules handbook"});
}

void CatalogueSearchingTest::choosersMoveTogether() {
    auto* frame7 = f.get<QWidget>("Frame7");
    auto* frame8 = f.get<QWidget>("Frame8");
    f.selectColumn("Date_Recorded");
    QCOMPARE(f.combo(6)->currentText(), QString("Date_Recorded"));
    QVERIFY(!frame7->isVisible());
    QVERIFY(frame8->isVisible());
    f.combo(6)->setCurrentIndex(f.combo(6)->findText("Date_Issued"));
    QCOMPARE(f.combo(5)->currentText(), QString("Date_Issued"));
    QVERIFY(frame8->isVisible());
    f.combo(6)->setCurrentIndex(f.combo(6)->findText("Authors"));
    QCOMPARE(f.combo(5)->currentText(), QString("Authors"));
    QVERIFY(frame7->isVisible());
    QVERIFY(!frame8->isVisible());
}

void CatalogueSearchingTest::dateSearch_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QList<int>>("period"); // from month, year, to month, year
    QTest::addColumn<QStringList>("expected");
    // The rows come in the order the database returns them: here by the date column's index.
    QTest::newRow("presets") << "Date_Published" << QList<int>{4, 1997, 3, 2004}
                             << QStringList{"1997/04/01  Coal 50% washery study",
                                            "1999/03/01  HB Incline haulage manual",
                                            "2001/06/01  Incline shaft survey and report",
                                            "2004/03/01  Electrical and mechanical drawings"};
    QTest::newRow("one month") << "Date_Published" << QList<int>{3, 1999, 3, 1999}
                               << QStringList{"1999/03/01  HB Incline haulage manual"};
    QTest::newRow("line starts with publication")
        << "Date_Issued" << QList<int>{1, 2005, 3, 2005}
        << QStringList{"2004/03/01  Electrical and mechanical drawings"};
    // The "to" month counts whole: row 4, recorded on 11 February 2006, lies in the period.
    QTest::newRow("no publication date")
        << "Date_Recorded" << QList<int>{1, 2005, 2, 2006}
        << QStringList{"  Tender for O'Neil pumps", "1997/04/01  Coal 50% washery study"};
}

void CatalogueSearchingTest::dateSearch() {
    QFETCH(QString, column);
    QFETCH(QList<int>, period);
    QFETCH(QStringList, expected);
    f.selectColumn(column);
    setPeriod(period[0], period[1], period[2], period[3]);
    QVERIFY(f.button("FindDate")->isVisible());
    f.click("FindDate");
    QVERIFY2(f.env.messages.shown.isEmpty(), qPrintable(f.messageTexts()));
    QCOMPARE(lines(), expected);
    expectResultState(expected.size());
}

// A period runs from the first day of its "from" month to the last day of its "to" month: a
// document recorded on either end is found, one recorded a day outside is not.
void CatalogueSearchingTest::periodEnds_data() {
    QTest::addColumn<QList<int>>("period"); // from month, year, to month, year
    QTest::addColumn<QDate>("recorded");
    QTest::addColumn<bool>("found");
    const QList<int> spring{3, 2005, 5, 2005};
    const QList<int> leapFebruary{2, 2024, 2, 2024};
    QTest::newRow("first day") << spring << QDate(2005, 3, 1) << true;
    QTest::newRow("day before the first") << spring << QDate(2005, 2, 28) << false;
    QTest::newRow("last day") << spring << QDate(2005, 5, 31) << true;
    QTest::newRow("day after the last") << spring << QDate(2005, 6, 1) << false;
    QTest::newRow("one month, its first day") << leapFebruary << QDate(2024, 2, 1) << true;
    QTest::newRow("one month, 29 February") << leapFebruary << QDate(2024, 2, 29) << true;
    QTest::newRow("one month, the day after") << leapFebruary << QDate(2024, 3, 1) << false;
}

void CatalogueSearchingTest::periodEnds() {
    QFETCH(QList<int>, period);
    QFETCH(QDate, recorded);
    QFETCH(bool, found);
    f.env.exec("INSERT INTO Libenm (Document_ID, Date_Published, Title_Descript, Date_Recorded, "
               "Database_ID) VALUES ('7/LIB', '2003-01-01', 'Boundary document', '" +
               recorded.toString(Qt::ISODate) + "', 'R7/Lib/E&M//0007')");
    f.selectColumn("Date_Recorded");
    setPeriod(period[0], period[1], period[2], period[3]);
    f.click("FindDate");
    QCOMPARE(lines().contains("2003/01/01  Boundary document"), found);
}

void CatalogueSearchingTest::backwardsPeriod() {
    f.selectColumn("Date_Published");
    setPeriod(3, 2004, 4, 1997);
    f.click("FindDate");
    QCOMPARE(f.env.messages.shown.size(), 1);
    QCOMPARE(f.env.messages.shown.first().icon, MsgIcon::Exclamation);
    QVERIFY(f.env.messages.shown.first().text.startsWith("The period runs backwards"));
    QCOMPARE(f.lineCount(), 0);
    QVERIFY(!f.list()->isVisible());
}

void CatalogueSearchingTest::dateColumnMustBeTheTables() {
    f.selectColumn("Date_Published");
    // A chooser text that names no column of the table never reaches a statement.
    f.combo(6)->setItemText(f.combo(6)->currentIndex(), "Date_Published OR 1=1");
    f.click("FindDate");
    QCOMPARE(f.lineCount(), 0);
    QVERIFY(!f.list()->isVisible());
    QCOMPARE(f.box(4)->text(), QString("1"));
}

void CatalogueSearchingTest::searchOnALostConnection() {
    f.app->LibConnection.close();
    f.click("Find");
    QCOMPARE(f.env.messages.shown.size(), 1);
    QVERIFY(f.env.messages.shown[0].text.startsWith("The search could not be run.\r\n"));
    QCOMPARE(f.env.messages.shown[0].icon, MsgIcon::Critical);
    QCOMPARE(f.get<QLabel>("Label15")->text(), QString("Search Display Window"));
    QVERIFY(!f.list()->isVisible());
}

void CatalogueSearchingTest::dateSearchOnALostConnection() {
    // Unlike the word search, a date search that cannot run ends at once: no message, and the
    // list of the search before stays as it was.
    f.get<QLineEdit>("Text33")->setText("and");
    f.click("Find");
    const QStringList before = lines();
    QVERIFY(!before.isEmpty());
    f.env.messages.shown.clear();
    f.app->LibConnection.close();
    f.selectColumn("Date_Published");
    setPeriod(4, 1997, 3, 2004);
    f.click("FindDate");
    QVERIFY2(f.env.messages.shown.isEmpty(), qPrintable(f.messageTexts()));
    QCOMPARE(lines(), before);
    QCOMPARE(f.get<QLabel>("Label15")->text(), QString("Matched List (%1):").arg(before.size()));
}

void CatalogueSearchingTest::chosenLineIsShown() {
    f.get<QLineEdit>("Text33")->setText("and");
    f.click("Find");
    const QModelIndex third = f.line(2);
    QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {},
                      f.list()->visualRect(third).center());
    QCOMPARE(f.box(4)->text(), QString("6"));
    QCOMPARE(f.box(8)->text(), QString("Safety_rules handbook"));
    QCOMPARE(f.get<QLabel>("Label4_0")->text(), QString("3"));
    QCOMPARE(f.window->statusPanelText(),
             QString("Displaying selected item 3 from the list of 3 items."));
    QCOMPARE(f.get<QLineEdit>("Text2")->text(), QString("1"));
}

void CatalogueSearchingTest::stepReturnsToBrowsing() {
    f.get<QLineEdit>("Text2")->setText("3");
    f.get<QLineEdit>("Text33")->setText("Safety");
    f.click("Find");
    QCOMPARE(f.box(4)->text(), QString("6"));
    f.click("Nextz");
    // Back to browsing, one step on from the browsing position, not from the chosen line.
    QVERIFY(!f.list()->isVisible());
    QVERIFY(f.get<QWidget>("Frame3")->isVisible());
    QVERIFY(f.get<QWidget>("Text2")->isVisible());
    QCOMPARE(f.get<QLabel>("Label15")->text(), QString());
    QCOMPARE(f.get<QLabel>("Label4_0")->text(), QString());
    QVERIFY(!f.get<QWidget>("Label15")->isVisible());
    QVERIFY(!f.get<QWidget>("Label4_0")->isVisible());
    QCOMPARE(f.box(4)->text(), QString("4"));
    QCOMPARE(f.get<QLineEdit>("Text2")->text(), QString("4"));
    QCOMPARE(f.lineCount(), 1);
}

QTEST_MAIN(CatalogueSearchingTest)
#include "catalogue_searching.moc"
