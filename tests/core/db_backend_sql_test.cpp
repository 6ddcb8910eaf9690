// How a statement written once (for SQLite) reads on the server: the forms the layer and the
// stores write, and the ones it refuses rather than run wrongly.
#include "common/AppError.h"
#include "db/BackendSql.h"
#include "db/SqlDialect.h"

#include <QtTest>

using db::Backend;

class DbBackendSqlTest : public QObject {
    Q_OBJECT

private slots:
    void sqliteUnchanged() {
        const QString sql = "SELECT * FROM \"Libenm\" WHERE Doc_ID = ? COLLATE BINARY LIMIT -1 "
                            "OFFSET 3";
        QCOMPARE(db::forBackend(Backend::SQLite, sql), sql);
        QCOMPARE(db::insertGivingKey(Backend::SQLite, "INSERT INTO x DEFAULT VALUES", "K"),
                 QString("INSERT INTO x DEFAULT VALUES"));
    }

    void onServer_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("server");
        QTest::newRow("whole table in key order") << "Select * from Libenm"
                                                  << "Select * from Libenm ORDER BY record_no";
        QTest::newRow("a condition, then the order")
            << "Select * FROM IssueRet WHERE Date_Returned = ?"
            << "Select * FROM IssueRet WHERE Date_Returned = ? ORDER BY issue_no";
        QTest::newRow("order before the offset")
            << "Select * from RegdUsers LIMIT -1 OFFSET 49999"
            << "Select * from RegdUsers ORDER BY record_id OFFSET 49999";
        QTest::newRow("order before the limit")
            << "SELECT 1 FROM IssueRet WHERE Doc_ID = ? LIMIT 1"
            << "SELECT 1 FROM IssueRet WHERE Doc_ID = ? ORDER BY issue_no LIMIT 1";
        QTest::newRow("own order kept")
            << "SELECT Record_ID FROM RegdUsers WHERE User_ID = ? ORDER BY Record_ID LIMIT 1"
            << "SELECT Record_ID FROM RegdUsers WHERE User_ID = ? ORDER BY Record_ID LIMIT 1";
        QTest::newRow("count: no order, the subquery named")
            << "SELECT count(*) FROM (Select * from Libenm where Authors Like ? ESCAPE '\\')"
            << "SELECT count(*) FROM (Select * from Libenm where Authors::text ILIKE ? ESCAPE "
               "'\\') AS counted";
        QTest::newRow("a named subquery keeps its name")
            << "SELECT count(*) FROM (SELECT 1 FROM Libenm) AS n"
            << "SELECT count(*) FROM (SELECT 1 FROM Libenm) AS n";
        QTest::newRow("grouped: no order")
            << "SELECT 1 FROM IssueRet WHERE Date_Returned = '1899-12-30' GROUP BY Doc_ID "
               "COLLATE BINARY HAVING count(*) > 1 LIMIT 1"
            << "SELECT 1 FROM IssueRet WHERE Date_Returned = '1899-12-30' GROUP BY "
               "Doc_ID::text HAVING count(*) > 1 LIMIT 1";
        QTest::newRow("letter for letter")
            << "SELECT 1 FROM IssueRet WHERE Doc_ID = ? AND Doc_ID = ? COLLATE BINARY"
            << "SELECT 1 FROM IssueRet WHERE Doc_ID = ? AND Doc_ID = ?::text ORDER BY issue_no";
        QTest::newRow("case-blind collation dropped")
            << "SELECT 1 FROM Libenm WHERE Document_ID = ? COLLATE NOCASE"
            << "SELECT 1 FROM Libenm WHERE Document_ID = ? ORDER BY record_no";
        QTest::newRow("words of a date column")
            << "Select * from Libenm where  Date_Published Like ? ESCAPE '\\' AND  Remarks NOT "
               "Like ? ESCAPE '\\'"
            << "Select * from Libenm where  Date_Published::text ILIKE ? ESCAPE '\\' AND  "
               "Remarks::text NOT ILIKE ? ESCAPE '\\' ORDER BY record_no";
        QTest::newRow("quoted names as the server keeps them")
            << "INSERT INTO \"Libenm\" (\"Document_ID\", \"Date_Recorded\") VALUES (?, ?)"
            << "INSERT INTO \"libenm\" (\"document_id\", \"date_recorded\") VALUES (?, ?)";
        QTest::newRow("a text literal is left alone")
            << "UPDATE IssueRet SET Title_Descript = 'It''s \"Like\" COLLATE BINARY' WHERE "
               "Issue_No = ?"
            << "UPDATE IssueRet SET Title_Descript = 'It''s \"Like\" COLLATE BINARY' WHERE "
               "Issue_No = ?";
        QTest::newRow("another table: no order known") << "SELECT * FROM Counts"
                                                       << "SELECT * FROM Counts";
        QTest::newRow("schema version read") << "PRAGMA user_version"
                                             << "SELECT user_version FROM schema_version";
        QTest::newRow("schema version set") << "PRAGMA user_version = 2"
                                            << "UPDATE schema_version SET user_version = 2";
        QTest::newRow("final semicolon") << "Select * from Libenm;"
                                         << "Select * from Libenm ORDER BY record_no;";
    }
    void onServer() {
        QFETCH(QString, sql);
        QFETCH(QString, server);
        QCOMPARE(db::forBackend(Backend::PostgreSQL, sql), server);
    }

    // The Access statements of the windows, after their translation.
    void windowStatements_data() {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("server");
        QTest::newRow("return")
            << "Select * from IssueRet WHERE User_ID = 'M''1' AND Doc_ID='D1' AND Date_Returned "
               "= #12:00:00 AM#"
            << "Select * from IssueRet WHERE User_ID = ? AND Doc_ID=? AND Date_Returned = ? "
               "ORDER BY issue_no";
        QTest::newRow("member lookup")
            << "Select User_ID, User_Name FROM RegdUsers"
            << "Select User_ID, User_Name FROM RegdUsers ORDER BY record_id";
        QTest::newRow("date range")
            << "SELECT * from Libenm WHERE Date_Recorded BETWEEN #4/1/1997# AND #3/1/2004#"
            << "SELECT * from Libenm WHERE Date_Recorded BETWEEN ? AND ? ORDER BY "
               "date_recorded, record_no";
        QTest::newRow("date range of one member")
            << "Select * FROM IssueRet WHERE User_ID = 'M1' AND ( Date_Issued BETWEEN #1/1/2026# "
               "AND #2/1/2026#)"
            << "Select * FROM IssueRet WHERE User_ID = ? AND ( Date_Issued BETWEEN ? AND ?) "
               "ORDER BY issue_no";
        QTest::newRow("count") << "Select count(*) from Libenm"
                               << "Select count(*) from Libenm";
    }
    void windowStatements() {
        QFETCH(QString, access);
        QFETCH(QString, server);
        QCOMPARE(db::forBackend(Backend::PostgreSQL, db::translateAccessSql(access).sql), server);
    }

    void refused_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("another pragma") << "PRAGMA journal_mode";
        QTest::newRow("a version that is no number") << "PRAGMA user_version = x";
        QTest::newRow("an unknown collation")
            << "SELECT 1 FROM Libenm ORDER BY Authors COLLATE RTRIM";
        QTest::newRow("an unclosed quote") << "SELECT 'abc FROM Libenm";
    }
    void refused() {
        QFETCH(QString, sql);
        try {
            db::forBackend(Backend::PostgreSQL, sql);
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrorCode::SyntaxError);
            QVERIFY(e.description().contains(sql));
        }
    }

    void keyOfNewRow() {
        QCOMPARE(db::insertGivingKey(Backend::PostgreSQL, "INSERT INTO \"libenm\" DEFAULT VALUES",
                                     "Record_No"),
                 QString("INSERT INTO \"libenm\" DEFAULT VALUES RETURNING record_no"));
    }

    void backendNames_data() {
        QTest::addColumn<QString>("dbms");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("backend");
        QTest::newRow("sqlite driver") << "SQLite" << true << int(Backend::SQLite);
        QTest::newRow("psqlODBC") << "PostgreSQL" << true << int(Backend::PostgreSQL);
        QTest::newRow("other") << "Microsoft SQL Server" << false << -1;
    }
    void backendNames() {
        QFETCH(QString, dbms);
        QFETCH(bool, known);
        QFETCH(int, backend);
        Backend found = Backend::SQLite;
        QCOMPARE(db::backendNamed(dbms, &found), known);
        if (known) QCOMPARE(int(found), backend);
    }
};

QTEST_GUILESS_MAIN(DbBackendSqlTest)
#include "db_backend_sql_test.moc"
