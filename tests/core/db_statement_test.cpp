// Statements reach the driver manager directly: values bound and read back beyond ASCII and
// beyond one piece of text, a row's columns read in any order or in increasing order only, the
// row a recordset stands on kept when another statement ends its stream, and the driver's
// failures raised with their numbers.
#include "common/AppError.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "support/TestEnvironment.h"

#include <QtTest>

class DbStatementTest : public QObject {
    Q_OBJECT

    TestEnvironment env;
    db::Connection connection;

private slots:
    void initTestCase() {
        connection.setConnectionString(QStringLiteral("DSN=TarvonixLib;UID=sa;PWD=kqv;"));
        connection.open();
        QVERIFY(connection.isOpen());
    }

    void init() {
        env.clearTables();
        env.exec("INSERT INTO Libenm (Document_ID, Date_Published, Title_Descript, Database_ID) "
                 "VALUES ('D1', '2024-01-05', 'First title', 'DB-1'),"
                 "('D2', '2023-11-30', 'Second title', NULL)");
    }

    // Texts are read in pieces of about a kilobyte: a character split between two pieces
    // comes back whole.
    void textsRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("beyond ASCII") << QString::fromUtf8("Zoë é€ Ñandú");
        QTest::newRow("long, characters across pieces")
            << QString(510, u'a') + QString::fromUtf8("é€") + QString(700, QChar(0x00FC)) +
                   QString(300, QChar(0x20AC));
        QTest::newRow("empty") << QString("");
    }
    void textsRoundTrip() {
        QFETCH(QString, text);
        db::Recordset rs;
        rs.open("Select * from RegdUsers ORDER BY Record_ID", {}, connection,
                db::CursorType::Dynamic, db::LockType::Optimistic);
        rs.addNew();
        rs.setValue("User_ID", "u-1");
        rs.setValue("User_Name", text);
        rs.update();
        rs.close();
        QCOMPARE(env.rows("SELECT User_Name, length(User_Name) FROM RegdUsers"),
                 (QList<QStringList>{{text, QString::number(text.size())}}));

        rs.open("Select User_Name from RegdUsers where User_Name = ?", {text}, connection);
        QVERIFY(!rs.eof());
        QVERIFY(!rs.value(0).isNull());
        QCOMPARE(rs.text(0), text);
    }

    void columnsInAnyOrder_data() {
        QTest::addColumn<bool>("inOrder");
        QTest::newRow("as the driver allows") << false;
        QTest::newRow("in increasing order only") << true;
    }
    void columnsInAnyOrder() {
        QFETCH(bool, inOrder);
        db::Statement s =
            connection.run("SELECT * FROM Libenm WHERE Record_No > ? ORDER BY Record_No", {0});
        if (inOrder) s.readInOrder();
        QVERIFY(s.next());
        QCOMPARE(s.value(8), QVariant(QString("First title")));
        QCOMPARE(s.value(0), QVariant(qlonglong(1)));
        QCOMPARE(s.value(18), QVariant(QString("DB-1")));
        QCOMPARE(s.value(4), QVariant(QDate(2024, 1, 5)));
        QCOMPARE(s.value(8), QVariant(QString("First title")));
        QVERIFY(s.next());
        QVERIFY(s.value(18).isNull());
        QCOMPARE(s.value(1), QVariant(QString("D2")));
        QCOMPARE(s.value(4), QVariant(QDate(2023, 11, 30)));
        QCOMPARE(s.value(0), QVariant(qlonglong(2)));
        QVERIFY(!s.next());
    }

    // A list's loop takes each text out of its row: the same texts as text() gives, a missing
    // value none, a date column its stored form; what was taken then reads as an empty text on
    // that row, and the next row's values are its own, however the last row was read. A whole
    // number read as such still reads as the same value afterwards.
    void takenTextsLeaveTheRow_data() { columnsInAnyOrder_data(); }
    void takenTextsLeaveTheRow() {
        QFETCH(bool, inOrder);
        db::Statement s =
            connection.run("SELECT Record_No, Document_ID, Date_Published, Database_ID FROM Libenm "
                           "ORDER BY Record_No",
                           {});
        if (inOrder) s.readInOrder();
        QVERIFY(s.next());
        QCOMPARE(s.wholeNumber(0), qlonglong(1));
        QCOMPARE(s.wholeNumber(0), qlonglong(1));
        QCOMPARE(s.value(0), QVariant(qlonglong(1)));
        QCOMPARE(s.text(1), QString("D1"));
        QCOMPARE(s.takeText(1), QString("D1"));
        QCOMPARE(s.takeText(2), QString("2024-01-05"));
        QCOMPARE(s.takeText(3), QString("DB-1"));
        QCOMPARE(s.value(3), QVariant(QString()));
        QCOMPARE(s.takeText(3), QString());
        QVERIFY(s.next());
        QCOMPARE(s.value(1), QVariant(QString("D2")));
        QCOMPARE(s.takeText(1), QString("D2"));
        QVERIFY(s.takeText(3).isNull());
        QCOMPARE(s.wholeNumber(0), qlonglong(2));
        QCOMPARE(s.text(0), QString("2"));
        QVERIFY(!s.next());
        QVERIFY(s.takeText(1).isNull());
    }

    // A recordset stands on a row of the stepping statement, none of its values read yet; the
    // other program writes, and this connection's next statement (a write) ends the stream, so
    // its old read snapshot cannot make the write fail. The row's values are still there.
    void rowKeptWhenAnotherStatementRuns() {
        db::Recordset browsing;
        browsing.open("Select * from Libenm ORDER BY Record_No", {}, connection);
        env.exec("UPDATE Libenm SET Remarks = 'from the other program' WHERE Record_No = 2");
        db::Recordset editing;
        editing.open("Select * from Libenm where Record_No =2", {}, connection,
                     db::CursorType::Dynamic, db::LockType::Optimistic);
        editing.setValue("Title_Descript", "Changed title");
        editing.update();
        editing.close();
        QCOMPARE(browsing.text(8), QString("First title"));
        QCOMPARE(browsing.integer(0), qint64(1));
        QCOMPARE(browsing.date(4), QDate(2024, 1, 5));
        browsing.moveNext();
        QCOMPARE(browsing.text("Title_Descript"), QString("Changed title"));
        QCOMPARE(browsing.text("Remarks"), QString("from the other program"));
    }

    void failuresKeepTheirNumbers_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<int>("error");
        QTest::newRow("text for the number")
            << "INSERT INTO Libenm (Record_No, Document_ID) VALUES (?, ?)"
            << QVariantList{"abc", "D9"} << int(ErrorCode::TypeMismatch);
        QTest::newRow("required value missing")
            << "INSERT INTO RegdUsers (User_Name) VALUES (?)" << QVariantList{"Ann"}
            << int(ErrorCode::IntegrityViolation);
        QTest::newRow("duplicate, other case")
            << "INSERT INTO Libenm (Document_ID) VALUES (?)" << QVariantList{"d1"}
            << int(ErrorCode::IntegrityViolation);
        QTest::newRow("no such table") << "SELECT * FROM Nothere WHERE x = ?" << QVariantList{1}
                                       << int(ErrorCode::NoSuchTable);
        QTest::newRow("syntax") << "SELEC ?" << QVariantList{1} << int(ErrorCode::SyntaxError);
    }
    void failuresKeepTheirNumbers() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(int, error);
        int raised = 0;
        try {
            connection.run(sql, params);
        } catch (const AppError& e) {
            QVERIFY(!e.description().isEmpty());
            raised = e.number();
        }
        QCOMPARE(raised, error);
        QCOMPARE(env.rows("SELECT (SELECT count(*) FROM Libenm), (SELECT count(*) FROM RegdUsers)"),
                 (QList<QStringList>{{"2", "0"}}));
        db::Statement still = connection.run("SELECT count(*) FROM Libenm", {});
        QVERIFY(still.next());
        QCOMPARE(still.value(0).toString(), QString("2"));
    }
};

QTEST_GUILESS_MAIN(DbStatementTest)
#include "db_statement_test.moc"
