// The library file reached two ways: by the programs' connection, which opens the data source's
// Database= file with SQLite's own library, and by unixODBC and the SQLite3 driver, as isql and
// other ODBC tools still reach it. Both read every stored form alike (dates above all), describe
// the same column types, read what the other wrote, and meet the file's rules; the programs'
// connection works with no ODBC driver loaded at all.
#include "common/AppError.h"
#include "db/Connection.h"
#include "db/DataSourceRegistration.h"
#include "db/Statement.h"
#include "support/DriverConnection.h"
#include "support/TestEnvironment.h"

#include <QtTest>
#include <odbcinst.h>

namespace {

const QString Library = QStringLiteral("DSN=TarvonixLib;UID=sa;PWD=kqv;");

} // namespace

class DbEnginesTest : public QObject {
    Q_OBJECT

    TestEnvironment env;
    db::Connection connection;
    std::unique_ptr<DriverConnection> driver;

    // The one value of sql's first row, through each way.
    QVariant ours(const QString& sql) {
        db::Statement s = connection.run(sql, {});
        return s.next() ? s.value(0) : QVariant(QStringLiteral("no row"));
    }
    QVariant theDriver(const QString& sql) {
        db::Statement s = driver->run(sql);
        return s.next() ? s.value(0) : QVariant(QStringLiteral("no row"));
    }

private slots:
    void initTestCase() {
        // A data source whose driver cannot be loaded, and no LoadExt: registered before the
        // first ODBC connect of the process (the driver manager reads odbc.ini once).
        const QByteArray dsn = "NoDriverLib";
        QVERIFY(SQLWriteDSNToIni(dsn.constData(), "/nonexistent/libsqlite3odbc.so"));
        QVERIFY(SQLWritePrivateProfileString(dsn.constData(), "Driver",
                                             "/nonexistent/libsqlite3odbc.so", "ODBC.INI"));
        QVERIFY(SQLWritePrivateProfileString(dsn.constData(), "Database",
                                             QFile::encodeName(env.databasePath()).constData(),
                                             "ODBC.INI"));

        env.exec("CREATE TABLE Forms (d DATE, n INTEGER, r REAL, t TEXT)");
        connection.setConnectionString(Library);
        connection.open();
        QVERIFY(connection.isOpen());
        driver = std::make_unique<DriverConnection>("DSN=TarvonixLib;StepAPI=1");
        QVERIFY(driver->ok());
    }

    void init() {
        env.clearTables();
        env.exec("DELETE FROM Forms");
    }

    // What each stored form reads as in a date, whole number, real and text column. The
    // expected values are the driver's; our connection gives the same.
    void storedFormsReadAlike_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariant>("read");
        const QVariant none;
        QTest::newRow("date") << "d"
                              << "'2024-01-05'" << QVariant(QDate(2024, 1, 5));
        QTest::newRow("date, short numbers") << "d"
                                             << "'2024-1-5'" << QVariant(QDate(2024, 1, 5));
        QTest::newRow("date and time") << "d"
                                       << "'2024-01-05 10:11:12'" << QVariant(QDate(2024, 1, 5));
        QTest::newRow("date with T") << "d"
                                     << "'2024-01-05T10:00'" << QVariant(QDate(2024, 1, 5));
        QTest::newRow("slashes") << "d"
                                 << "'2024/01/05'" << QVariant(QDate(2024, 1, 5));
        QTest::newRow("month/day/year") << "d"
                                        << "'05/01/2024'" << QVariant(QDate(2024, 5, 1));
        QTest::newRow("day/month/year is none") << "d"
                                                << "'13/01/2024'" << none;
        QTest::newRow("leading blanks") << "d"
                                        << "'  2024-01-05'" << QVariant(QDate(2024, 1, 5));
        QTest::newRow("two-digit year") << "d"
                                        << "'24-01-05'" << QVariant(QDate(24, 1, 5));
        QTest::newRow("day zero") << "d"
                                  << "'1899-12-30'" << QVariant(QDate(1899, 12, 30));
        QTest::newRow("no such day") << "d"
                                     << "'2024-02-31'" << none;
        QTest::newRow("dots") << "d"
                              << "'2024.01.05'" << none;
        QTest::newRow("a word") << "d"
                                << "'abc'" << none;
        QTest::newRow("empty") << "d"
                               << "''" << none;
        QTest::newRow("a number") << "d"
                                  << "20240105" << none;
        QTest::newRow("a day number") << "d"
                                      << "2460000.5" << none;
        QTest::newRow("missing date") << "d"
                                      << "NULL" << none;
        QTest::newRow("whole number") << "n"
                                      << "42" << QVariant(qlonglong(42));
        QTest::newRow("real in a whole-number column") << "n"
                                                       << "3.7" << QVariant(qlonglong(3));
        QTest::newRow("number and more") << "n"
                                         << "'12abc'" << QVariant(qlonglong(12));
        QTest::newRow("no number") << "n"
                                   << "'abc'" << none;
        QTest::newRow("largest") << "n"
                                 << "9223372036854775807"
                                 << QVariant(qlonglong(9223372036854775807LL));
        QTest::newRow("real") << "r"
                              << "1.5" << QVariant(1.5);
        QTest::newRow("real as text and more") << "r"
                                               << "'2.25x'" << QVariant(2.25);
        QTest::newRow("text") << "t"
                              << "'Zoë'" << QVariant(QString::fromUtf8("Zoë"));
        QTest::newRow("real as text") << "t"
                                      << "7.0" << QVariant(QString("7.0"));
        QTest::newRow("empty text") << "t"
                                    << "''" << QVariant(QString());
    }
    void storedFormsReadAlike() {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QVariant, read);
        env.exec(QString("INSERT INTO Forms (%1) VALUES (%2)").arg(column, stored));
        const QString sql = QString("SELECT %1 FROM Forms").arg(column);
        QCOMPARE(theDriver(sql), read);
        QCOMPARE(ours(sql), read);
    }

    // The SQL type each declared type gives a column (db/ColumnValues.h reads values by it).
    void columnTypesAlike() {
        env.exec("DROP TABLE IF EXISTS Declared");
        env.exec("CREATE TABLE Declared (a INTEGER, b TEXT COLLATE NOCASE, c DATE, d REAL, "
                 "e NUMERIC, f VARCHAR(20), g BLOB, h, i TIMESTAMP, j DATETIME, k TIME, "
                 "l BIGINT, m SMALLINT, n TINYINT, o BOOLEAN, p CHAR(10), q DECIMAL(10,2), "
                 "r INTERVAL, s DOUBLE PRECISION, t MEMO, u INT8, v DATEONLY, w FLOAT)");
        const QString sql = "SELECT *, count(*), 'x', 1 + 1 FROM Declared";
        db::Statement mine = connection.run(sql, {});
        db::Statement theirs = driver->run(sql);
        QCOMPARE(mine.columnCount(), theirs.columnCount());
        for (int c = 0; c < theirs.columnCount(); ++c) {
            QCOMPARE(mine.columnName(c), theirs.columnName(c));
            QCOMPARE(mine.columnType(c), theirs.columnType(c));
        }
        env.exec("DROP TABLE Declared");
    }

    // A row written one way is read the other way with the same values.
    void writtenOneWayReadTheOther_data() {
        QTest::addColumn<bool>("driverWrites");
        QTest::newRow("ours writes, the driver reads") << false;
        QTest::newRow("the driver writes, ours reads") << true;
    }
    void writtenOneWayReadTheOther() {
        QFETCH(bool, driverWrites);
        const QString insert = "INSERT INTO Libenm (Document_ID, Title_Descript, Date_Published, "
                               "Date_Recorded) VALUES (?, ?, ?, ?)";
        const QVariantList values{"D1", QString::fromUtf8("Über Ørsted — €"), QDate(2024, 2, 29),
                                  QDate(1899, 12, 30)};
        if (driverWrites)
            driver->run(insert, values);
        else
            connection.run(insert, values);
        const QString select = "SELECT Document_ID, Title_Descript, Date_Published, Date_Recorded, "
                               "Record_No FROM Libenm";
        db::Statement row = driverWrites ? connection.run(select, {}) : driver->run(select);
        QVERIFY(row.next());
        for (int c = 0; c < values.size(); ++c)
            QCOMPARE(row.value(c), values[c]);
        QCOMPARE(row.value(4), QVariant(qlonglong(1)));
        QVERIFY(!row.next());
        QCOMPARE(env.rows("SELECT Date_Published, Date_Recorded FROM Libenm"),
                 (QList<QStringList>{{"2024-02-29", "1899-12-30"}}));
    }

    // The file's rules hold for a driver's write as for ours: the unique ID, letter case aside,
    // the ledger's default, and numbering that goes on from the driver's row.
    void driverWritesMeetTheFilesRules() {
        connection.run("INSERT INTO Libenm (Document_ID) VALUES (?)", {"D1"});
        int refused = 0;
        try {
            driver->run("INSERT INTO Libenm (Document_ID) VALUES (?)", {"d1"});
        } catch (const AppError& e) {
            refused = e.number();
        }
        QCOMPARE(refused, int(ErrorCode::IntegrityViolation));
        driver->run("INSERT INTO Libenm (Document_ID) VALUES (?)", {"D2"});
        driver->run("INSERT INTO IssueRet (Doc_ID, Date_Issued) VALUES (?, ?)",
                    {"D2", QDate(2026, 1, 2)});
        QCOMPARE(
            connection.insert("INSERT INTO Libenm (Document_ID) VALUES (?)", {"D3"}, "Record_No"),
            QVariant(qlonglong(3)));
        QCOMPARE(ours("SELECT Date_Returned FROM IssueRet"), QVariant(QDate(1899, 12, 30)));
    }

    // A statement kept prepared for the next run still follows a change of the table that
    // another program made meanwhile.
    void keptStatementFollowsTheTable() {
        const QString sql = "SELECT * FROM Forms";
        QCOMPARE(connection.run(sql, {}).columnCount(), 4);
        env.exec("ALTER TABLE Forms ADD COLUMN extra TEXT");
        db::Statement again = connection.run(sql, {});
        QCOMPARE(again.columnCount(), 5);
        QCOMPARE(again.columnName(4), QString("extra"));
    }

    // The programs' connection opens the file itself: a data source whose Driver= names the
    // SQLite3 driver by a library that is not there, with no LoadExt, serves it all the same,
    // its LIKE folding letter case beyond A to Z. Through ODBC that source cannot be reached.
    void noDriverIsLoaded() {
        DriverConnection through("DSN=NoDriverLib");
        QVERIFY(!through.ok());
        db::Connection direct;
        direct.setConnectionString("DSN=NoDriverLib;UID=sa;PWD=kqv;");
        direct.open();
        QVERIFY(direct.isOpen());
        QVERIFY(direct.caseFoldingActive());
        db::Statement folds = direct.run(QString::fromUtf8("SELECT 'Ä' LIKE 'ä'"), {});
        QVERIFY(folds.next());
        QCOMPARE(folds.value(0).toString(), QString("1"));
        // A pragma the driver passes over is carried out.
        direct.run("PRAGMA user_version = 41", {});
        QCOMPARE(env.rows("PRAGMA user_version"), (QList<QStringList>{{"41"}}));
        direct.run("PRAGMA user_version = 3", {});
    }
};

QTEST_GUILESS_MAIN(DbEnginesTest)
#include "db_engines_test.moc"
