#include "common/Dates.h"
#include "common/Pickers.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

class CommonPickers : public QObject {
    Q_OBJECT
private slots:
    void monthPicker_data();
    void monthPicker();
    void yearPicker_data();
    void yearPicker();
    void yearPresetOutsideRange();
    void dayPicker_data();
    void dayPicker();
    void refillKeepsItemsFixed();

    void dateOfPair_data();
    void dateOfPair();
    void dateOfTriple_data();
    void dateOfTriple();

    void showDate_data();
    void showDate();
};

void CommonPickers::monthPicker_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::newRow("January") << 1 << 0 << "January";
    QTest::newRow("March (today)") << 3 << 2 << "March";
    QTest::newRow("December") << 12 << 11 << "December";
}

void CommonPickers::monthPicker() {
    QFETCH(int, month);
    QComboBox picker;
    pickers::fillMonths(&picker, dates::FillMonthNames(), month);
    QCOMPARE(picker.count(), 12);
    QCOMPARE(picker.itemText(0), QStringLiteral("January"));
    QCOMPARE(picker.itemText(11), QStringLiteral("December"));
    QTEST(picker.currentIndex(), "item");
    QTEST(picker.currentText(), "text");
}

void CommonPickers::yearPicker_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("preset");
    QTest::addColumn<int>("item");
    QTest::newRow("catalogue 2004") << 1940 << 2039 << 2004 << 64;
    QTest::newRow("catalogue 1997") << 1940 << 2039 << 1997 << 57;
    QTest::newRow("catalogue last") << 1940 << 2039 << 2039 << 99;
    QTest::newRow("issue window 2000") << 1980 << 2079 << 2000 << 20;
    QTest::newRow("issue window today") << 1980 << 2079 << 2026 << 46;
}

void CommonPickers::yearPicker() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, preset);
    QComboBox picker;
    QVERIFY(pickers::fillYears(&picker, first, last, preset));
    QCOMPARE(picker.count(), last - first + 1);
    QCOMPARE(picker.itemText(0), QString::number(first));
    QCOMPARE(picker.itemText(picker.count() - 1), QString::number(last));
    QTEST(picker.currentIndex(), "item");
    QCOMPARE(picker.currentText(), QString::number(preset));
}

void CommonPickers::yearPresetOutsideRange() {
    QComboBox picker;
    QVERIFY(!pickers::fillYears(&picker, 1980, 2079, 2090));
    QCOMPARE(picker.currentText(), QStringLiteral("2079"));
    QVERIFY(!pickers::fillYears(&picker, 1980, 2079, 1975));
    QCOMPARE(picker.currentText(), QStringLiteral("1980"));
}

void CommonPickers::dayPicker_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("text");
    QTest::newRow("from day") << 1 << "1";
    QTest::newRow("the 31st") << 31 << "31";
    QTest::newRow("the 9th") << 9 << "9";
}

void CommonPickers::dayPicker() {
    QFETCH(int, day);
    QComboBox picker;
    pickers::fillDays(&picker, day);
    QCOMPARE(picker.count(), 31);
    QCOMPARE(picker.itemText(0), QStringLiteral("1"));
    QCOMPARE(picker.currentIndex(), day - 1);
    QTEST(picker.currentText(), "text");
}

void CommonPickers::refillKeepsItemsFixed() {
    QComboBox picker;
    pickers::fillMonths(&picker, dates::FillMonthNames(), 1);
    QSignalSpy changed(&picker, &QComboBox::currentIndexChanged);
    pickers::fillMonths(&picker, dates::FillMonthNames(), 4);
    QCOMPARE(picker.count(), 12);
    QCOMPARE(picker.currentText(), QStringLiteral("April"));
    QCOMPARE(changed.count(), 1);
}

void CommonPickers::dateOfPair_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("February 2024") << 2 << 2024 << QDate(2024, 2, 1);
    QTest::newRow("the last item, 2039") << 12 << 2039 << QDate(2039, 12, 1);
    QTest::newRow("March 2004 is its 1st") << 3 << 2004 << QDate(2004, 3, 1);
}

void CommonPickers::dateOfPair() {
    QFETCH(int, month);
    QFETCH(int, year);
    QComboBox monthPicker, yearPicker;
    pickers::fillMonths(&monthPicker, dates::FillMonthNames(), 1);
    pickers::fillYears(&yearPicker, 1940, 2039, 2004);
    // Chosen as a user would, by item.
    monthPicker.setCurrentIndex(month - 1);
    yearPicker.setCurrentIndex(year - 1940);
    QTEST(pickers::dateOf(&monthPicker, &yearPicker), "expected");
}

void CommonPickers::dateOfTriple_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("1 January") << 1 << 1 << QDate(2004, 1, 1);
    QTest::newRow("31 January") << 31 << 1 << QDate(2004, 1, 31);
    QTest::newRow("29 February of a leap year") << 29 << 2 << QDate(2004, 2, 29);
    QTest::newRow("31 April is no date") << 31 << 4 << QDate();
}

void CommonPickers::dateOfTriple() {
    QFETCH(int, day);
    QFETCH(int, month);
    QComboBox dayPicker, monthPicker, yearPicker;
    pickers::fillDays(&dayPicker, day);
    pickers::fillMonths(&monthPicker, dates::FillMonthNames(), month);
    pickers::fillYears(&yearPicker, 1980, 2079, 2004);
    QTEST(pickers::dateOf(&dayPicker, &monthPicker, &yearPicker), "expected");
}

void CommonPickers::showDate_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::newRow("inside") << QDate(1997, 4, 1) << true << "April"
                            << "1997";
    QTest::newRow("first year") << QDate(1940, 12, 1) << true << "December"
                                << "1940";
    QTest::newRow("before the range") << QDate(1935, 6, 1) << false << "June"
                                      << "2004";
    QTest::newRow("after the range") << QDate(2040, 1, 1) << false << "January"
                                     << "2004";
    QTest::newRow("no date") << QDate() << false << "March"
                             << "2004";
}

void CommonPickers::showDate() {
    QFETCH(QDate, date);
    QComboBox monthPicker, yearPicker;
    pickers::fillMonths(&monthPicker, dates::FillMonthNames(), 3);
    pickers::fillYears(&yearPicker, 1940, 2039, 2004);
    QTEST(pickers::showDate(&monthPicker, &yearPicker, date), "shown");
    QTEST(monthPicker.currentText(), "month");
    QTEST(yearPicker.currentText(), "year");
}

QTEST_MAIN(CommonPickers)
#include "common_pickers.moc"
