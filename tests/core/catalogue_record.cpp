// Reading catalogue rows by column position from a real database.
#include "catalogue/DocumentRecord.h"
#include "common/AppContext.h"
#include "db/Recordset.h"
#include "support/TestEnvironment.h"

#include <QtTest>

class CatalogueRecordTest : public QObject {
    Q_OBJECT
    TestEnvironment env;
    std::unique_ptr<AppContext> app;

    db::Connection& connection() {
        if (!app) app = env.makeContext();
        return TestEnvironment::libraryOf(*app);
    }

private slots:
    void init() { env.clearTables(); }
    void readsEveryColumnByPosition();
    void missingValuesStayEmpty();
    void noRowGivesNothing();
    void columnsInTableOrder();
};

void CatalogueRecordTest::readsEveryColumnByPosition() {
    env.exec("INSERT INTO Libenm VALUES (41000,'7/LIB','978','P-1','1999-03-01','Book','Ref',"
             "'Mining','Title','Press','12','Sen','Gift','2004-05-12','Shelf','K. Das',"
             "'2005-02-03','Edited 01/02/05,','R7//0007')");
    db::Recordset rs;
    rs.open(catalogue::rowByNumber(41000).sql, catalogue::rowByNumber(41000).params, connection());
    const std::optional<DocumentRecord> r = DocumentRecord::read(rs);
    QVERIFY(r);
    QCOMPARE(r->Record_No, 41000);
    QCOMPARE(r->Document_ID, QString("7/LIB"));
    QCOMPARE(r->Date_Published, QDate(1999, 3, 1));
    QCOMPARE(r->Title_Descript, QString("Title"));
    QCOMPARE(r->Date_Recorded, QDate(2004, 5, 12));
    QCOMPARE(r->Issued_To, QString("K. Das"));
    QCOMPARE(r->Date_Issued, QDate(2005, 2, 3));
    QCOMPARE(r->Remarks, QString("Edited 01/02/05,"));
    QCOMPARE(r->Database_ID, QString("R7//0007"));
    QCOMPARE(r->displayText(13), QString("12/05/04"));
    QCOMPARE(r->displayText(16), QString("03/02/05"));
}

void CatalogueRecordTest::missingValuesStayEmpty() {
    env.exec("INSERT INTO Libenm (Record_No, Document_ID) VALUES (3, '3/LIB')");
    db::Recordset rs;
    rs.open(catalogue::AllRows.sql, {}, connection());
    const std::optional<DocumentRecord> r = DocumentRecord::read(rs);
    QVERIFY(r);
    QCOMPARE(r->Record_No, 3);
    QVERIFY(!r->Date_Published.isValid());
    QVERIFY(!r->Date_Recorded.isValid());
    QCOMPARE(r->Title_Descript, QString());
    for (int i = 1; i < DocumentRecord::ColumnCount; ++i)
        QCOMPARE(r->displayText(i), i == 1 ? QString("3/LIB") : QString());
}

void CatalogueRecordTest::noRowGivesNothing() {
    db::Recordset rs;
    rs.open(catalogue::AllRows.sql, {}, connection());
    QVERIFY(!DocumentRecord::read(rs));
    rs.close();
    env.exec("INSERT INTO Libenm (Record_No) VALUES (1)");
    rs.open(catalogue::AllRows.sql, {}, connection());
    rs.move(-1);
    QVERIFY(!DocumentRecord::read(rs));
}

void CatalogueRecordTest::columnsInTableOrder() {
    QCOMPARE(connection().columnNames("Libenm"), DocumentRecord::columnNames());
}

QTEST_GUILESS_MAIN(CatalogueRecordTest)
#include "catalogue_record.moc"
