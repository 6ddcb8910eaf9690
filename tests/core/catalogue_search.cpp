// Word and date search conditions of the catalogue window.
#include "catalogue/CatalogueSearch.h"

#include <QtTest>

class CatalogueSearchTest : public QObject {
    Q_OBJECT
private slots:
    void delimitersBecomeBlanks_data();
    void delimitersBecomeBlanks();
    void superTrim_data();
    void superTrim();
    void conditions_data();
    void conditions();
    void everyWordTakesPart();
    void dateRange();
    void fieldsFollowTheChoosers();
};

void CatalogueSearchTest::delimitersBecomeBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("doubled equals") << "a==b"
                                    << "a b";
    QTest::newRow("run of commas") << ",,,"
                                   << " ";
    QTest::newRow("each delimiter") << "a=b,c!d:e;f?g+h"
                                    << "a b c d e f g h";
    QTest::newRow("mixed run") << "a,=b"
                               << "a  b";
    QTest::newRow("hyphen stays") << "HB-Incline"
                                  << "HB-Incline";
    QTest::newRow("blanks kept") << " a = b "
                                 << " a   b ";
}

void CatalogueSearchTest::delimitersBecomeBlanks() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(catalogue::ReplaceDelimiters(text, catalogue::Delimiters()), expected);
}

void CatalogueSearchTest::superTrim_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ends and runs") << "   a    b  c "
                                   << "a b c";
    QTest::newRow("blanks only") << "     "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("tab is no blank") << "a\t b"
                                     << "a\t b";
}

void CatalogueSearchTest::superTrim() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(catalogue::SuperTrim(text), expected);
}

void CatalogueSearchTest::conditions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("condition");
    QTest::newRow("one word") << "and"
                              << "Title_Descript"
                              << "Title_Descript Like '%and%'";
    QTest::newRow("two words")
        << "HB Incline"
        << "Title_Descript"
        << " Title_Descript Like '%HB%' AND  Title_Descript Like '%Incline%'";
    QTest::newRow("delimiters split") << "  a==b ;"
                                      << "Authors"
                                      << " Authors Like '%a%' AND  Authors Like '%b%'";
    QTest::newRow("quote doubled") << "O'Neil"
                                   << "Title_Descript"
                                   << "Title_Descript Like '%O''Neil%'";
    QTest::newRow("percent literal") << "50%"
                                     << "Title_Descript"
                                     << "Title_Descript Like '%50[%]%'";
    QTest::newRow("underscore literal") << "Safety_rules"
                                        << "Title_Descript"
                                        << "Title_Descript Like '%Safety[_]rules%'";
    QTest::newRow("bracket literal") << "[x]"
                                     << "Remarks"
                                     << "Remarks Like '%[[]x]%'";
    QTest::newRow("commas only") << ",,,,"
                                 << "Title_Descript"
                                 << "";
    QTest::newRow("blank") << "   "
                           << "Title_Descript"
                           << "";
}

void CatalogueSearchTest::conditions() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QString, condition);
    const catalogue::WordSearch s = catalogue::ParseWords(text, field);
    QCOMPARE(s.condition, condition);
    QCOMPARE(s.words.isEmpty(), condition.isEmpty());
}

void CatalogueSearchTest::everyWordTakesPart() {
    QStringList words;
    for (int i = 1; i <= 25; ++i)
        words << QString("w%1").arg(i);
    const catalogue::WordSearch s = catalogue::ParseWords(words.join(' '), "History");
    QCOMPARE(s.words, words);
    QCOMPARE(s.condition.count(" AND "), 24);
    QVERIFY(s.condition.endsWith(" History Like '%w25%'"));
    QVERIFY(s.condition.contains(" History Like '%w21%' AND "));
    QVERIFY(!s.condition.contains("'%%'"));
}

void CatalogueSearchTest::dateRange() {
    QCOMPARE(
        catalogue::dateRangeStatement("Date_Published", QDate(1997, 4, 1), QDate(2004, 3, 1)),
        QString("SELECT * from Libenm WHERE Date_Published BETWEEN #4/1/1997# AND #3/1/2004#"));
    QCOMPARE(catalogue::wordSearchStatement("Title_Descript Like '%and%'"),
             QString("Select * from Libenm where Title_Descript Like '%and%'"));
}

void CatalogueSearchTest::fieldsFollowTheChoosers() {
    const QStringList fields = catalogue::SearchTexts();
    QCOMPARE(fields.size(), 18);
    QCOMPARE(fields.first(), QString("Document_ID"));
    QCOMPARE(fields.at(7), QString("Title_Descript"));
    QCOMPARE(fields.last(), QString("Database_ID"));
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(catalogue::isDateColumnItem(i), fields.at(i).startsWith("Date_"));
}

QTEST_APPLESS_MAIN(CatalogueSearchTest)
#include "catalogue_search.moc"
