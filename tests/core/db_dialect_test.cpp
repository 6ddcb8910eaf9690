// Statements as the windows write them, rewritten for SQLite with every literal bound.
#include "common/AppError.h"
#include "db/SqlDialect.h"

#include <QtTest>

class DbDialectTest : public QObject {
    Q_OBJECT

private slots:
    void translates_data() {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("table");

        QTest::newRow("count") << "Select count(*) from Libenm"
                               << "Select count(*) from Libenm" << QVariantList{} << "Libenm";
        QTest::newRow("number after =, no blank") << "Select * from Libenm where Record_No =32768"
                                                  << "Select * from Libenm where Record_No =?"
                                                  << QVariantList{qlonglong(32768)} << "Libenm";
        QTest::newRow("two columns, upper-case FROM")
            << "Select Document_ID, Title_Descript FROM Libenm"
            << "Select Document_ID, Title_Descript FROM Libenm" << QVariantList{} << "Libenm";
        QTest::newRow("texts and day zero")
            << "Select * from IssueRet WHERE User_ID = 'm-1' AND Doc_ID='D1' AND Date_Returned "
               "= #12:00:00 AM#"
            << "Select * from IssueRet WHERE User_ID = ? AND Doc_ID=? AND Date_Returned = ?"
            << QVariantList{"m-1", "D1", "1899-12-30"} << "IssueRet";
        QTest::newRow("doubled quote")
            << "Select * FROM IssueRet WHERE User_ID = 'O''Brien' AND ( Date_Issued BETWEEN "
               "#1/2/2024# AND #12/31/2024#)"
            << "Select * FROM IssueRet WHERE User_ID = ? AND ( Date_Issued BETWEEN ? AND ?)"
            << QVariantList{"O'Brien", "2024-01-02", "2024-12-31"} << "IssueRet";
        QTest::newRow("month first: 2/1 is the first of February")
            << "SELECT * from Libenm WHERE Date_Published BETWEEN #2/1/1997# AND #3/1/2004#"
            << "SELECT * from Libenm WHERE Date_Published BETWEEN ? AND ?"
            << QVariantList{"1997-02-01", "2004-03-01"} << "Libenm";
        QTest::newRow("two-digit month and day")
            << "select * from libenm where Date_Issued = #10/09/2003#"
            << "select * from libenm where Date_Issued = ?" << QVariantList{"2003-10-09"}
            << "libenm";
        QTest::newRow("date with midnight")
            << "Select * from IssueRet where Date_Issued = #3/14/2026 12:00:00 AM#"
            << "Select * from IssueRet where Date_Issued = ?" << QVariantList{"2026-03-14"}
            << "IssueRet";
        QTest::newRow("one word") << "Select * from Libenm where Title_Descript Like '%war%'"
                                  << "Select * from Libenm where Title_Descript Like ? ESCAPE '\\'"
                                  << QVariantList{"%war%"} << "Libenm";
        QTest::newRow("words joined with AND, blanks kept")
            << "Select * from Libenm where  Authors Like '%o''neill%' AND  Authors Like '%j%'"
            << "Select * from Libenm where Authors Like ? ESCAPE '\\' AND Authors Like ? ESCAPE "
               "'\\'"
            << QVariantList{"%o'neill%", "%j%"} << "Libenm";
        QTest::newRow("bracketed percent and underscore are literal")
            << "Select * from Libenm where Title_Descript Like '%100[%] [_]x%'"
            << "Select * from Libenm where Title_Descript Like ? ESCAPE '\\'"
            << QVariantList{"%100\\% \\_x%"} << "Libenm";
        QTest::newRow("escape character itself")
            << "Select * from Libenm where History Like '%a\\b%'"
            << "Select * from Libenm where History Like ? ESCAPE '\\'" << QVariantList{"%a\\\\b%"}
            << "Libenm";
        QTest::newRow("SQL in a text stays a value")
            << "Select * from RegdUsers WHERE User_ID = 'x'' OR ''1''=''1'"
            << "Select * from RegdUsers WHERE User_ID = ?" << QVariantList{"x' OR '1'='1"}
            << "RegdUsers";
        QTest::newRow("mixed-case keywords") << "sElEcT * FrOm RegdUsers wHeRe Record_ID =7"
                                             << "sElEcT * FrOm RegdUsers wHeRe Record_ID =?"
                                             << QVariantList{qlonglong(7)} << "RegdUsers";
        QTest::newRow("final semicolon") << "Select * from Libenm;"
                                         << "Select * from Libenm" << QVariantList{} << "Libenm";
        QTest::newRow("text in double quotes")
            << "Select * from Libenm where Doc_Code = \"a\"\"b\""
            << "Select * from Libenm where Doc_Code = ?" << QVariantList{"a\"b"} << "Libenm";
        QTest::newRow("no table") << "Select 1 + 2"
                                  << "Select ? + ?" << QVariantList{qlonglong(1), qlonglong(2)}
                                  << "";
    }
    void translates() {
        QFETCH(QString, access);
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QString, table);
        const db::TranslatedStatement t = db::translateAccessSql(access);
        QCOMPARE(t.sql, sql);
        QCOMPARE(t.params, params);
        QCOMPARE(t.table, table);
    }

    void refusesMalformed_data() {
        QTest::addColumn<QString>("access");
        QTest::newRow("unclosed text") << "Select * from RegdUsers WHERE User_ID = 'abc";
        QTest::newRow("unclosed date") << "Select * from Libenm WHERE Date_Issued = #1/2/2024";
        QTest::newRow("no such day") << "Select * from Libenm WHERE Date_Issued = #2/30/2024#";
        QTest::newRow("month 13") << "Select * from Libenm WHERE Date_Issued = #13/1/2024#";
        QTest::newRow("words for a date") << "Select * from Libenm WHERE Date_Issued = #today#";
        QTest::newRow("empty date") << "Select * from Libenm WHERE Date_Issued = ##";
        QTest::newRow("time of day") << "Select * from IssueRet WHERE Date_Issued = #10:30:00 AM#";
        QTest::newRow("two statements") << "Select * from Libenm; DELETE FROM Libenm";
        QTest::newRow("comment") << "Select * from Libenm where Record_No =1 -- x";
        QTest::newRow("block comment") << "Select * from Libenm /* x */";
        QTest::newRow("unbalanced (") << "Select * FROM IssueRet WHERE ( Date_Issued = #1/1/2024#";
        QTest::newRow("unbalanced )") << "Select * FROM IssueRet WHERE Date_Issued = #1/1/2024#)";
        QTest::newRow("character list") << "Select * from Libenm where Authors Like '[ab]%'";
        QTest::newRow("stray character") << "Select * from Libenm where Record_No = ?";
        QTest::newRow("number run into a name") << "Select * from Libenm where Record_No =12ab";
        QTest::newRow("empty") << "   ";
    }
    void refusesMalformed() {
        QFETCH(QString, access);
        try {
            db::translateAccessSql(access);
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrorCode::SyntaxError);
            QVERIFY(e.description().contains(access.trimmed()));
        }
    }
};

QTEST_GUILESS_MAIN(DbDialectTest)
#include "db_dialect_test.moc"
