// Copying a library between data sources: the library file to an empty server database (which
// gets its schema) and back to an empty file, keys, dates, texts and numbering exact; a target
// that holds rows, or a copy that fails half-way, leaves the target as it was. The tool itself
// runs once, as an administrator would.
#include "common/AppError.h"
#include "db/Connection.h"
#include "db/DataSourceRegistration.h"
#include "db/Recordset.h"
#include "dbcopy/LibraryCopy.h"
#include "dbcopy/SchemaScript.h"
#include "support/ServerCluster.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QtTest>
#include <sqlite3.h>

namespace {

TestEnvironment::Options onTheServer() {
    TestEnvironment::Options options;
    options.server = true;
    return options;
}

QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString schemaFor(db::Backend backend) {
    return fileText(backend == db::Backend::PostgreSQL ? QStringLiteral(QUIRELLE_PG_SCHEMA_PATH)
                                                       : QStringLiteral(QUIRELLE_SCHEMA_PATH));
}

// A second library file beside the test's own, reached through SQLite's C API for its checks.
QList<QStringList> fileRows(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QList<QStringList> out;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row << (sqlite3_column_type(st, i) == SQLITE_NULL
                            ? QStringLiteral("<null>")
                            : QString::fromUtf8(
                                  reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            out << row;
        }
    } else {
        out << QStringList{QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db))};
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

const QString EveryDocument = QStringLiteral(
    "SELECT Record_No, Document_ID, Doc_Code, Price_Code, Date_Published, Doc_Class, Doc_Type, "
    "Subject_Proj, Title_Descript, Publisher, App_Pages, Authors, History, Date_Recorded, "
    "Location, Issued_To, Date_Issued, Remarks, Database_ID FROM Libenm ORDER BY Record_No");
const QString EveryMember = QStringLiteral(
    "SELECT Record_ID, User_ID, User_Name, User_Address, User_RegDate FROM RegdUsers ORDER BY "
    "Record_ID");
const QString EveryIssue = QStringLiteral(
    "SELECT Issue_No, Doc_ID, User_ID, Issued_To, Date_Issued, Date_Returned, Title_Descript "
    "FROM IssueRet ORDER BY Issue_No");

} // namespace

class DbCopyTest : public QObject {
    Q_OBJECT

    TestEnvironment env{onTheServer()};
    QString m_file;     // the library file copied from
    QString m_backFile; // the empty file copied back into

    void registerFile(const QString& name, const QString& path) {
        db::DataSourceSpec spec = db::libraryDataSource(path, "SQLite3", "Admin");
        spec.DataSourceName = name;
        QCOMPARE(db::RegisterDataSource(spec), QString());
    }

    void open(db::Connection& connection, const QString& dsn) {
        connection.setConnectionString("DSN=" + dsn + ";UID=sa;PWD=kqv;");
        connection.open();
        QVERIFY2(connection.isOpen(), qPrintable(dsn));
    }

    // The library file: texts with quotes, an empty text beside a missing one, several
    // alphabets, day zero, and numbering beyond the last row (rows deleted at the end).
    void fillFile(const QString& path) {
        QFile::remove(path);
        env.createDatabase(path);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        const char* sql =
            "INSERT INTO Libenm (Document_ID, Title_Descript, Authors, Remarks, Date_Published, "
            "Date_Recorded, Date_Issued) VALUES "
            "('D1', 'It''s \"quoted\"; 100% [sure]_', 'O''Brien', '', '1997-04-01', "
            "'2004-03-01', NULL),"
            "('D2', 'Grüße aus Σπάρτη – 東京', NULL, 'line one\nline two', '1899-12-30', "
            "'2026-12-24', '2026-12-20'),"
            "('D3', 'Third', 'A', 'B', NULL, NULL, NULL);"
            "DELETE FROM Libenm WHERE Record_No = 3;"
            "INSERT INTO RegdUsers (User_ID, User_Name, User_Address, User_RegDate) VALUES "
            "('M1', 'Ann', 'Flat 2\nHigh St.', '2020-02-29'), ('m-ä', 'Zoë', '', NULL);"
            "INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, Title_Descript) "
            "VALUES ('D2', 'M1', 'Ann', '2026-12-20', 'Grüße aus Σπάρτη – 東京');"
            "INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, Date_Returned, "
            "Title_Descript) VALUES ('D1', 'm-ä', 'Zoë', '2025-01-02', '2025-01-09', 'x');";
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        const QString why = QString::fromUtf8(message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
        QVERIFY2(rc == SQLITE_OK, qPrintable(why));
    }

private slots:
    void initTestCase() {
        // Every data source is registered before the first connect (the driver manager reads
        // odbc.ini once per process).
        m_file = env.home() + "/library.mdb";
        m_backFile = env.home() + "/back.mdb";
        fillFile(m_file);
        QFile empty(m_backFile);
        QVERIFY(empty.open(QIODevice::WriteOnly)); // an empty file: SQLite's empty database
        empty.close();
        registerFile("FileLib", m_file);
        registerFile("BackLib", m_backFile);
        env.server()->createEmptyDatabase("empty");
        env.registerServerDataSource("EmptyLib", "empty");
    }

    void statementsOfTheSchemas() {
        const QStringList statements = dbcopy::scriptStatements(
            "-- a comment; with a semicolon\nCREATE TABLE a (b text DEFAULT ';');\n"
            "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $body$ SELECT 1; $body$;\n"
            "SELECT \"x;y\" FROM a");
        QCOMPARE(statements,
                 (QStringList{"CREATE TABLE a (b text DEFAULT ';')",
                              "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $body$ SELECT 1; "
                              "$body$",
                              "SELECT \"x;y\" FROM a"}));
        QCOMPARE(dbcopy::scriptStatements(schemaFor(db::Backend::PostgreSQL)).size() > 20, true);
    }

    // To the empty server database and back to an empty file: every row as it was.
    void fileToServerAndBack() {
        const auto documents = fileRows(m_file, EveryDocument);
        const auto members = fileRows(m_file, EveryMember);
        const auto issues = fileRows(m_file, EveryIssue);
        QCOMPARE(documents.size(), 2);
        {
            db::Connection file, server;
            open(file, "FileLib");
            open(server, "EmptyLib");
            QCOMPARE(server.backend(), db::Backend::PostgreSQL);
            dbcopy::LibraryCopy copy(file, server, schemaFor);
            QStringList progress;
            copy.setProgress([&](const QString& line, bool final) {
                if (final) progress << line;
            });
            const QList<dbcopy::TableCount> counts = copy.run();
            QVERIFY(copy.createdSchema());
            QCOMPARE(counts.size(), 3);
            for (const auto& c : counts)
                QVERIFY2(c.matches(), qPrintable(c.table));
            QCOMPARE(progress, (QStringList{"Schema created on the PostgreSQL database.",
                                            "Libenm: 2 of 2 rows", "RegdUsers: 2 of 2 rows",
                                            "IssueRet: 2 of 2 rows"}));
        }
        QCOMPARE(env.server()->rows("empty", EveryDocument), documents);
        QCOMPARE(env.server()->rows("empty", EveryMember), members);
        QCOMPARE(env.server()->rows("empty", EveryIssue), issues);
        // The numbering goes on where the file's did: number 3 was spent there.
        QCOMPARE(env.server()->rows("empty", "SELECT last_key FROM key_counters WHERE "
                                             "table_name = 'libenm'"),
                 (QList<QStringList>{{"3"}}));

        {
            db::Connection server, back;
            open(server, "EmptyLib");
            open(back, "BackLib");
            dbcopy::LibraryCopy copy(server, back, schemaFor);
            copy.run();
            QVERIFY(copy.createdSchema());
        }
        QCOMPARE(fileRows(m_backFile, EveryDocument), documents);
        QCOMPARE(fileRows(m_backFile, EveryMember), members);
        QCOMPARE(fileRows(m_backFile, EveryIssue), issues);
        QCOMPARE(fileRows(m_backFile, "SELECT name, seq FROM sqlite_sequence ORDER BY name"),
                 fileRows(m_file, "SELECT name, seq FROM sqlite_sequence ORDER BY name"));
        QCOMPARE(fileRows(m_backFile, "PRAGMA user_version"),
                 fileRows(m_file, "PRAGMA user_version"));

        // A document appended on the server takes the next number, not a spent one.
        db::Connection server;
        open(server, "EmptyLib");
        db::Recordset rs;
        rs.open("Select * from Libenm", server, db::CursorType::Dynamic, db::LockType::Optimistic);
        rs.addNew();
        rs.setValue("Document_ID", "D4");
        rs.update();
        QCOMPARE(rs.integer(0), 4);
        rs.close();
        QCOMPARE(env.server()->rows("empty", "SELECT Record_No FROM Libenm ORDER BY 1"),
                 (QList<QStringList>{{"1"}, {"2"}, {"4"}}));
    }

    // The library database of the test (on the server) already holds rows: nothing is copied.
    void targetWithRows() {
        env.clearTables();
        env.exec("INSERT INTO RegdUsers (User_ID) VALUES ('Kept')");
        db::Connection file, server;
        open(file, "FileLib");
        open(server, "TarvonixLib");
        dbcopy::LibraryCopy copy(file, server, schemaFor);
        try {
            copy.run();
            QFAIL("copied into a library with rows");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrorCode::IntegrityViolation);
            QVERIFY2(e.description().contains("RegdUsers: 1 rows"), qPrintable(e.description()));
        }
        QCOMPARE(env.rows("SELECT User_ID FROM RegdUsers"), (QList<QStringList>{{"Kept"}}));
        QCOMPARE(env.rows("SELECT count(*) FROM Libenm"), (QList<QStringList>{{"0"}}));
    }

    // A row the server refuses (a date that is no date) half-way: the target stays empty.
    void failedCopyLeavesNothing() {
        env.clearTables();
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(m_file).constData(), &db);
        sqlite3_exec(db, "UPDATE RegdUsers SET User_RegDate = '31/02/2020' WHERE User_ID = 'M1'",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db::Connection file, server;
        open(file, "FileLib");
        open(server, "TarvonixLib");
        dbcopy::LibraryCopy copy(file, server, schemaFor);
        try {
            copy.run();
            QFAIL("a date that is no date went across");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrorCode::TypeMismatch);
            QVERIFY2(e.description().startsWith("RegdUsers, the rows Record_ID = 1 to 2: "),
                     qPrintable(e.description()));
        }
        QCOMPARE(env.rows("SELECT (SELECT count(*) FROM Libenm), (SELECT count(*) FROM "
                          "RegdUsers), (SELECT count(*) FROM IssueRet), (SELECT sum(last_key) "
                          "FROM key_counters)"),
                 (QList<QStringList>{{"0", "0", "0", "0"}}));
        sqlite3_open(QFile::encodeName(m_file).constData(), &db);
        sqlite3_exec(db, "UPDATE RegdUsers SET User_RegDate = '2020-02-29' WHERE User_ID = 'M1'",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // The tool as an administrator runs it: a progress line, the row counts, the exit code.
    void theTool() {
        env.clearTables();
        QProcess tool;
        tool.start(QStringLiteral(QUIRELLE_BIN_DIR "/quirelle-dbcopy"),
                   {"FileLib", "DSN=TarvonixLib;UID=sa;PWD=kqv;"});
        QVERIFY(tool.waitForFinished(60000));
        const QString out = QString::fromUtf8(tool.readAllStandardOutput());
        const QString err = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(tool.exitCode() == 0, qPrintable(out + err));
        QVERIFY2(err.contains("\rLibenm: 2 of 2 rows\n"), qPrintable(err));
        QCOMPARE(out, QString("Rows per table (source, target):\n  Libenm: 2, 2\n"
                              "  RegdUsers: 2, 2\n  IssueRet: 2, 2\nThe copy is complete.\n"));
        QCOMPARE(env.rows(EveryDocument), fileRows(m_file, EveryDocument));

        QProcess again;
        again.start(QStringLiteral(QUIRELLE_BIN_DIR "/quirelle-dbcopy"),
                    {"FileLib", "DSN=TarvonixLib;UID=sa;PWD=kqv;"});
        QVERIFY(again.waitForFinished(60000));
        QCOMPARE(again.exitCode(), 1);
        QVERIFY(
            QString::fromUtf8(again.readAllStandardError()).contains("already holds a library"));
    }
};

QTEST_GUILESS_MAIN(DbCopyTest)
#include "db_copy_test.moc"
