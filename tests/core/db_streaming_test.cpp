// A large catalogue: the catalogue window steps to a position with "Select * from Libenm" and a
// move from the first row, and finds the last row, on every click. Reading every row up to the
// position would take far longer than the user may wait; the layer re-queries from an offset.
#include "db/Connection.h"
#include "db/Recordset.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QtTest>

class DbStreamingTest : public QObject {
    Q_OBJECT

    TestEnvironment env;
    db::Connection connection;
    static constexpr int Rows = 150000;

private slots:
    void initTestCase() {
        env.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO Libenm (Document_ID, Title_Descript, Date_Recorded, Remarks) "
            "SELECT 'D' || i, 'Title of document ' || i, '2024-01-05', "
            "'some remarks to make the rows wider than a few bytes' FROM n")
                     .arg(Rows));
        connection.setConnectionString(QStringLiteral("DSN=TarvonixLib;UID=sa;PWD=kqv;"));
        connection.open();
        QVERIFY(connection.isOpen());
    }

    void stepsToAPosition_data() {
        QTest::addColumn<int>("position");
        QTest::newRow("100,000") << 100000;
        QTest::newRow("the last") << Rows;
    }
    void stepsToAPosition() {
        QFETCH(int, position);
        // Best of three: the machine is shared, a single run may be descheduled.
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            db::Recordset rs;
            rs.open("Select * from Libenm", connection);
            rs.move(position - 1);
            QCOMPARE(rs.text("Document_ID"), QStringLiteral("D%1").arg(position));
            rs.moveNext();
            QCOMPARE(rs.eof(), position == Rows);
            rs.close();
            best = qMin(best, timer.elapsed());
        }
        QVERIFY2(best < 100, qPrintable(QStringLiteral("%1 ms").arg(best)));
    }

    void findsTheLastRow() {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            db::Recordset rs;
            rs.open("Select * from Libenm", connection);
            rs.moveLast();
            QCOMPARE(rs.integer(0), qint64(Rows));
            rs.movePrevious();
            QCOMPARE(rs.integer(0), qint64(Rows - 1));
            rs.close();
            best = qMin(best, timer.elapsed());
        }
        QVERIFY2(best < 100, qPrintable(QStringLiteral("%1 ms").arg(best)));
    }

    // Reading on from a position continues the open stream.
    void readsOnFromAPosition() {
        db::Recordset rs;
        rs.open("Select * from Libenm", connection);
        rs.move(Rows - 1001);
        QElapsedTimer timer;
        timer.start();
        int n = 0;
        while (!rs.eof()) {
            ++n;
            rs.moveNext();
        }
        QCOMPARE(n, 1001);
        QVERIFY2(timer.elapsed() < 200, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    }
};

QTEST_GUILESS_MAIN(DbStreamingTest)
#include "db_streaming_test.moc"
