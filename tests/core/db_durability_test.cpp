// A change the desk reported as recorded survives a power cut: every connection the programs open
// to the library file commits fully synchronously, whatever the driver or the data source would
// have chosen.
#include "common/AppContext.h"
#include "db/DataSourceRegistration.h"
#include "support/TestEnvironment.h"

#include <QtTest>
#include <odbcinst.h>

class DbDurabilityTest : public QObject {
    Q_OBJECT
    TestEnvironment env;

private slots:
    void initTestCase() {
        // Data sources on the same file that ask the driver for less (the driver manager reads
        // odbc.ini once per process: all of them before the first connect).
        for (const char* mode : {"NORMAL", "OFF"}) {
            db::DataSourceSpec spec =
                db::libraryDataSource(env.databasePath(), QStringLiteral("SQLite3"), "Admin");
            spec.DataSourceName = QStringLiteral("Sync%1").arg(QString::fromLatin1(mode));
            QCOMPARE(db::RegisterDataSource(spec), QString());
            QVERIFY(SQLWritePrivateProfileString(spec.DataSourceName.toLatin1().constData(),
                                                 "SyncPragma", mode, "ODBC.INI"));
        }
    }

    void fullySynchronous_data() {
        QTest::addColumn<QString>("dataSource");
        QTest::newRow("the library as registered") << QString();
        QTest::newRow("a source asking for NORMAL") << "DSN=SyncNORMAL;UID=sa;PWD=kqv;";
        QTest::newRow("a source asking for OFF") << "DSN=SyncOFF;UID=sa;PWD=kqv;";
    }
    void fullySynchronous() {
        QFETCH(QString, dataSource);
        const std::unique_ptr<AppContext> app = env.makeContext();
        db::Connection& connection = app->LibConnection;
        connection.setConnectionString(dataSource.isEmpty() ? app->config.connectionString()
                                                            : dataSource);
        // Opened again after a close, as well: each open settles it anew.
        for (int round = 0; round < 2; ++round) {
            connection.open();
            QVERIFY(connection.isOpen());
            {
                db::Statement mode = connection.run(QStringLiteral("PRAGMA synchronous"), {});
                QVERIFY(mode.next());
                QCOMPARE(mode.value(0).toInt(), 2); // FULL
            }
            connection.close();
        }
    }
};

QTEST_GUILESS_MAIN(DbDurabilityTest)
#include "db_durability_test.moc"
