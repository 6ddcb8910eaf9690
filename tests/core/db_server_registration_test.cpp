// A server data source registered through the program's own registration code, reached through
// unixODBC and psqlODBC on a throwaway PostgreSQL cluster: the keys psqlODBC reads, the streaming
// settings, texts beyond ASCII both ways, and the schema the server database is made from.
#include "common/AppError.h"
#include "db/DataSourceRegistration.h"
#include "db/Statement.h"
#include "support/DriverConnection.h"
#include "support/ServerCluster.h"
#include "support/TestEnvironment.h"

#include <QSettings>
#include <QtTest>

namespace {

TestEnvironment::Options onTheServer() {
    TestEnvironment::Options options;
    options.server = true;
    return options;
}

} // namespace

class DbServerRegistrationTest : public QObject {
    Q_OBJECT

    TestEnvironment env{onTheServer()};

private slots:
    void keysPsqlOdbcReads() {
        QSettings ini(env.home() + "/.odbc.ini", QSettings::IniFormat);
        ini.beginGroup("TarvonixLib");
        QCOMPARE(ini.value("Driver").toString(), QString("PostgreSQL ANSI"));
        QCOMPARE(ini.value("Servername").toString(), env.server()->socketFolder());
        QCOMPARE(ini.value("Port").toString(), QString::number(env.server()->port()));
        QCOMPARE(ini.value("Database").toString(), TestEnvironment::serverDatabase());
        QCOMPARE(ini.value("Description").toString(), QString("Tarvonix Quirelle Database"));
        QCOMPARE(ini.value("UID").toString(), QString("Admin"));
        QCOMPARE(ini.value("UseDeclareFetch").toString(), QString("1"));
        QCOMPARE(ini.value("Fetch").toString(), QString("1000"));
        QCOMPARE(ini.value("Protocol").toString(), QString("7.4-1"));
        QCOMPARE(ini.value("SSLmode").toString(), QString("require"));
        QVERIFY2(!ini.contains("Server"), "psqlODBC reads Servername; no second, unread key");
    }

    void refusedWithoutServer_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("port");
        QTest::newRow("a file source") << 0 << 5432;
        QTest::newRow("no port") << 1 << 0;
        QTest::newRow("beyond the ports") << 1 << 70000;
    }
    void refusedWithoutServer() {
        QFETCH(int, kind);
        QFETCH(int, port);
        db::DataSourceSpec spec =
            db::serverDataSource({"/nowhere", port, "x"}, "PostgreSQL ANSI", "Admin");
        spec.Kind = kind;
        spec.DataSourceName = "Refused";
        const QString messages = db::RegisterServerDataSource(spec, port);
        QVERIFY(!messages.isEmpty());
        QVERIFY(messages.endsWith("\r\n"));
        QSettings ini(env.home() + "/.odbc.ini", QSettings::IniFormat);
        QVERIFY(!ini.childGroups().contains("Refused"));
    }

    // The program's connection string reaches the server database; texts go both ways in UTF-8
    // whatever the alphabet.
    void reachesTheServer() {
        DriverConnection connection("DSN=TarvonixLib;UID=sa;PWD=kqv;");
        QVERIFY(connection.ok());
        const QString title = QString::fromUtf8("Grüße aus Σπάρτη, «Ёлка» – 東京");
        db::Statement::execute(connection.handle(),
                               "INSERT INTO libenm (document_id, title_descript) VALUES (?, ?)",
                               {QString("D1"), title}, true);
        db::Statement read = db::Statement::execute(
            connection.handle(), "SELECT Record_No, Title_Descript FROM Libenm", {}, true);
        QVERIFY(read.next());
        QCOMPARE(read.value(0), QVariant(qlonglong(1)));
        QCOMPARE(read.value(1).toString(), title);
        QCOMPARE(env.rows("SELECT length(Title_Descript) FROM Libenm"),
                 (QList<QStringList>{{QString::number(title.size())}}));
    }

    void schemaFacts() {
        QCOMPARE(env.rows("SELECT user_version FROM schema_version"), (QList<QStringList>{{"3"}}));
        // Column order is part of the format.
        QCOMPARE(env.rows("SELECT string_agg(column_name, ',' ORDER BY ordinal_position) FROM "
                          "information_schema.columns WHERE table_name = 'issueret'"),
                 (QList<QStringList>{{"issue_no,doc_id,user_id,issued_to,date_issued,date_returned,"
                                      "title_descript"}}));
        QCOMPARE(env.rows("SELECT count(*) FROM information_schema.columns WHERE table_name = "
                          "'libenm'"),
                 (QList<QStringList>{{"19"}}));
    }

    // Keys run in sequence: a refused insert gives its number back; a deleted row's number is
    // never handed out again; a row that brings its own key moves the counter past it.
    void keysInSequence() {
        env.clearTables();
        env.exec("INSERT INTO RegdUsers (User_ID) VALUES ('M1'), ('M2')");
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 env.exec("INSERT INTO RegdUsers (User_ID) VALUES ('m1')"));
        env.exec("INSERT INTO RegdUsers (User_ID) VALUES ('M3')");
        env.exec("DELETE FROM RegdUsers WHERE Record_ID = 3");
        env.exec("INSERT INTO RegdUsers (User_ID) VALUES ('M4')");
        env.exec("INSERT INTO RegdUsers (Record_ID, User_ID) VALUES (10, 'M10')");
        env.exec("INSERT INTO RegdUsers (User_ID) VALUES ('M11')");
        QCOMPARE(env.rows("SELECT Record_ID, User_ID FROM RegdUsers ORDER BY Record_ID"),
                 (QList<QStringList>{
                     {"1", "M1"}, {"2", "M2"}, {"4", "M4"}, {"10", "M10"}, {"11", "M11"}}));
    }

    // One open loan per document, its ID letter for letter; the return date defaults to day zero.
    void oneOpenLoan() {
        env.clearTables();
        env.exec("INSERT INTO IssueRet (Doc_ID, User_ID, Date_Issued) VALUES "
                 "('D1', 'M1', '2026-01-05'), ('d1', 'M2', '2026-01-05')");
        QVERIFY_THROWS_EXCEPTION(
            AppError, env.exec("INSERT INTO IssueRet (Doc_ID, User_ID, Date_Issued) VALUES "
                               "('D1', 'M3', '2026-01-06')"));
        env.exec("UPDATE IssueRet SET Date_Returned = '2026-01-07' WHERE Issue_No = 1");
        env.exec("INSERT INTO IssueRet (Doc_ID, User_ID, Date_Issued) VALUES "
                 "('D1', 'M3', '2026-01-08')");
        QCOMPARE(env.rows("SELECT Issue_No, Doc_ID, Date_Returned FROM IssueRet ORDER BY 1"),
                 (QList<QStringList>{{"1", "D1", "2026-01-07"},
                                     {"2", "d1", "1899-12-30"},
                                     {"3", "D1", "1899-12-30"}}));
    }

    // Texts compare without regard to letter case in every alphabet, and a bound text value does
    // not turn "=" into a comparison letter for letter.
    void caseBlindTexts() {
        env.clearTables();
        env.exec(QString::fromUtf8(
            "INSERT INTO RegdUsers (User_ID, User_Name) VALUES ('äb-1', 'Ωmega Straße')"));
        QCOMPARE(env.rows(QString::fromUtf8(
                     "SELECT count(*) FROM RegdUsers WHERE User_ID = 'ÄB-1' AND User_Name "
                     "LIKE '%ωMEGA STR%'")),
                 (QList<QStringList>{{"1"}}));
        DriverConnection connection("DSN=TarvonixLib;UID=sa;PWD=kqv;");
        QVERIFY(connection.ok());
        db::Statement bound = db::Statement::execute(
            connection.handle(), "SELECT count(*) FROM RegdUsers WHERE User_ID = ?",
            {QString::fromUtf8("ÄB-1")}, true);
        QVERIFY(bound.next());
        QCOMPARE(bound.value(0).toLongLong(), 1);
    }
};

QTEST_GUILESS_MAIN(DbServerRegistrationTest)
#include "db_server_registration_test.moc"
