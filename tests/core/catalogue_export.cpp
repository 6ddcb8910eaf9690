// Names of the saved result files, the lines a saved list holds, and the numbers shown in
// position messages.
#include "catalogue/CatalogueExport.h"
#include "catalogue/Positions.h"

#include <QtTest>

class CatalogueExportTest : public QObject {
    Q_OBJECT
private slots:
    void fileNames_data();
    void fileNames();
    void positionNumbers_data();
    void positionNumbers();
    void wholeRowCounts_data();
    void wholeRowCounts();
    void chosenLinesFollowTheList_data();
    void chosenLinesFollowTheList();
};

void CatalogueExportTest::fileNames_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("name");
    const QDateTime early(QDate(2016, 1, 1), QTime(2, 5, 59));
    QTest::newRow("whole list") << "A" << early << "A01-01-16 125.txt";
    QTest::newRow("selected") << "S" << early << "S01-01-16 125.txt";
    QTest::newRow("record") << "" << early << "01-01-16 125.txt";
    QTest::newRow("origin") << "A" << QDateTime(QDate(2016, 1, 1), QTime(0, 0))
                            << "A01-01-16 0.txt";
    QTest::newRow("years later") << "S" << QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53))
                                 << "S14-03-26 5364566.txt";
    const QTimeZone london("Europe/London");
    QTest::newRow("summer time") << "A" << QDateTime(QDate(2016, 7, 1), QTime(2, 5), london)
                                 << "A01-07-16 262205.txt";
    QTest::newRow("winter time") << "A" << QDateTime(QDate(2016, 12, 1), QTime(2, 5), london)
                                 << "A01-12-16 482525.txt";
}

void CatalogueExportTest::fileNames() {
    QFETCH(QString, letter);
    QFETCH(QDateTime, now);
    QFETCH(QString, name);
    QCOMPARE(catalogue::exportFileName(letter, now), name);
}

void CatalogueExportTest::positionNumbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 7.0 << "7";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("fraction") << 2.5 << "2.5";
    QTest::newRow("beyond 32 bits") << 99999999999.0 << "99999999999";
    QTest::newRow("huge") << 1e20 << "1E+20";
}

void CatalogueExportTest::positionNumbers() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(catalogue::numberText(value), text);
}

void CatalogueExportTest::wholeRowCounts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("whole");
    QTest::newRow("half down to even") << 2.5 << 2;
    QTest::newRow("half up to even") << 3.5 << 4;
    QTest::newRow("minus half") << -0.5 << 0;
    QTest::newRow("above 16 bits") << 40000.0 << 40000;
    QTest::newRow("clamped") << 1e12 << 2147483647;
}

void CatalogueExportTest::wholeRowCounts() {
    QFETCH(double, value);
    QFETCH(int, whole);
    QCOMPARE(catalogue::toWhole(value), whole);
}

void CatalogueExportTest::chosenLinesFollowTheList_data() {
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("saved");
    QTest::newRow("in list order") << QList<int>{0, 2} << QStringList{"0. A", "2. C"};
    QTest::newRow("chosen last to first") << QList<int>{2, 0} << QStringList{"0. A", "2. C"};
    QTest::newRow("chosen twice") << QList<int>{1, 1} << QStringList{"1. B"};
    QTest::newRow("none") << QList<int>{} << QStringList{};
}

// The selected-lines file keeps the list's order, whatever order the lines were chosen in.
void CatalogueExportTest::chosenLinesFollowTheList() {
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, saved);
    const catalogue::ResultListing listing{{"A", "B", "C"}, {11, 12, 13}};
    QStringList out;
    for (const catalogue::NumberedLine& l : catalogue::chosenLines(listing, rows))
        out << QString::number(l.number) + ". " + l.text;
    QCOMPARE(out, saved);
}

QTEST_APPLESS_MAIN(CatalogueExportTest)
#include "catalogue_export.moc"
