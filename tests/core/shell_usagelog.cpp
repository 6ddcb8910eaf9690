#include "common/AppError.h"
#include "common/TextFiles.h"
#include "shell/UsageLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using usagelog::SessionEntry;

class ShellUsageLog : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath("populib.ppl"); }
    void writeLog(const QByteArray& bytes) {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void sessionLine_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("line");
        const QDateTime start(QDate(2026, 3, 14), QTime(9, 26, 53));
        QTest::newRow("first session")
            << 1 << start << qint64(7)
            << " 1            14/03/26 09:26:53           14/03/26 09:27:00            7 ";
        QTest::newRow("an hour, afternoon")
            << 12 << QDateTime(QDate(2026, 1, 2), QTime(15, 0, 0)) << qint64(3600)
            << " 12           02/01/26 15:00:00           02/01/26 16:00:00            3600 ";
        QTest::newRow("five-digit session")
            << 32767 << start << qint64(0)
            << " 32767        14/03/26 09:26:53           14/03/26 09:26:53            0 ";
    }
    void sessionLine() {
        QFETCH(int, number);
        QFETCH(QDateTime, start);
        QFETCH(qint64, seconds);
        QFETCH(QString, line);
        QCOMPARE(usagelog::sessionLine(number, start, start.addSecs(seconds), seconds), line);
        QCOMPARE(line.indexOf(QRegularExpression("\\d\\d/")), 14);     // start text at column 15
        QCOMPARE(line.lastIndexOf(QRegularExpression(" \\d+ $")), 70); // length at column 71
    }

    void sessionSeconds_data() {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("within one second")
            << QTime(9, 0, 0, 100) << QTime(9, 0, 0, 900) << qint64(0);
        QTest::newRow("across a second boundary")
            << QTime(9, 0, 0, 900) << QTime(9, 0, 1, 100) << qint64(1);
        QTest::newRow("an hour") << QTime(9, 0, 0) << QTime(10, 0, 0) << qint64(3600);
    }
    void sessionSeconds() {
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(qint64, seconds);
        const QDate day(2026, 3, 14);
        QCOMPARE(usagelog::sessionSeconds(QDateTime(day, start), QDateTime(day, end)), seconds);
    }

    void readSessions_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("written line")
            << " 3            14/03/26 09:26:53           14/03/26 10:27:54            3661 "
            << QStringList{"3", "14/03/26 09:26:53        ", "  14/03/26 10:27:54      ", "3661"};
        QTest::newRow("typed by hand: number and words")
            << "7 lent and returned" << QStringList{"7", "lent and returned", "", "0"};
        QTest::newRow("typed by hand: no number") << "notes" << QStringList{"0", "", "", "0"};
        QTest::newRow("empty line") << "" << QStringList{"0", "", "", "0"};
        QTest::newRow("comma ends the text")
            << "5 14/03/26 09:00:00, 99"
            << QStringList{"5", "14/03/26 09:00:00", "", "9"}; // "09:00:00" read as a number
    }
    void readSessions() {
        QFETCH(QString, line);
        QFETCH(QStringList, cells);
        writeLog(textfiles::toAnsi(line) + "\r\n");
        const QList<SessionEntry> entries = usagelog::readSessions(path());
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].cells(), cells);
    }

    void readSessions_keepsOrderAndEveryLine() {
        QByteArray log;
        for (int i = 1; i <= 6000; ++i)
            log += textfiles::toAnsi(
                       usagelog::sessionLine(i, QDateTime(QDate(2026, 3, 14), QTime(9, 0)),
                                             QDateTime(QDate(2026, 3, 14), QTime(9, 1)), 60)) +
                   "\r\n";
        writeLog(log);
        const auto entries = usagelog::readSessions(path());
        QCOMPARE(entries.size(), 6000);
        QCOMPARE(entries.first().number, 1);
        QCOMPARE(entries.last().number, 6000);
        QCOMPARE(usagelog::lastSessionNumber(path()), 6000);
    }

    void readSessions_missingLogIsFileNotFound() {
        QFile::remove(path());
        try {
            usagelog::readSessions(path());
            QFAIL("no error for a missing log");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 53);
            QCOMPARE(e.description(), QString("File not found"));
        }
    }

    void lastSessionNumber_data() {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<int>("number");
        QTest::newRow("empty log") << QByteArray() << 0;
        QTest::newRow("three sessions")
            << QByteArray(" 1            x\r\n 2            x\r\n 3            x\r\n") << 3;
        QTest::newRow("last line without CR LF") << QByteArray(" 8 a\r\n 9 b") << 9;
        QTest::newRow("number typed beyond reach stops the reading")
            << QByteArray(" 4 a\r\n 99999999999 b\r\n 6 c\r\n") << 4;
        QTest::newRow("the largest number that still has a next one")
            << QByteArray(" 2147483646 a\r\n") << 2147483646;
        QTest::newRow("last line typed without a number") << QByteArray(" 5 a\r\nnotes\r\n") << 0;
    }
    void lastSessionNumber() {
        QFETCH(QByteArray, log);
        QFETCH(int, number);
        writeLog(log);
        QCOMPARE(usagelog::lastSessionNumber(path()), number);
    }
    void lastSessionNumber_missingLogIsZero() {
        QFile::remove(path());
        QCOMPARE(usagelog::lastSessionNumber(path()), 0);
    }

    void totalTimeText_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("an hour, a minute, a second")
            << qint64(3661) << "Total duration: 0day(s):01h:01m:01s (3661 seconds)";
        QTest::newRow("nothing yet")
            << qint64(0) << "Total duration: 0day(s):00h:00m:00s (0 seconds)";
        QTest::newRow("days are not padded")
            << qint64(12 * 86400 + 23 * 3600 + 59 * 60 + 59)
            << "Total duration: 12day(s):23h:59m:59s (1123199 seconds)";
    }
    void totalTimeText() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(usagelog::totalTimeText(seconds), text);
    }
};

QTEST_GUILESS_MAIN(ShellUsageLog)
#include "shell_usagelog.moc"
