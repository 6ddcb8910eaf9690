#include "common/AppError.h"
#include "common/TextFiles.h"
#include "shell/DatabaseCheck.h"
#include "shell/ExitProgram.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The one way out, and the start-up check of the database it follows so often.
class ShellExit : public QObject {
    Q_OBJECT

    TestEnvironment env;

    QString logPath() const { return env.appFolder() + "/populib.ppl"; }

    std::unique_ptr<AppContext> numberedSession(int number) {
        auto app = env.makeContext();
        app->SessionNumber = number;
        app->SessionStart = env.clock.now();
        return app;
    }

    // A clock whose reading fails as a log file held open elsewhere does (error 55), so that
    // the session line cannot be written.
    class LogHeldOpenClock : public FixedClock {
    public:
        QDateTime now() const override {
            throw AppError(ErrorCode::FileAlreadyOpen, "File already open");
        }
    };

private slots:
    void init() {
        QFile::remove(logPath());
        env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
    }

    void appendsTheSessionLine_data() {
        QTest::addColumn<bool>("connected");
        QTest::newRow("connection open") << true;
        QTest::newRow("connection never opened") << false;
    }
    void appendsTheSessionLine() {
        QFETCH(bool, connected);
        auto app = numberedSession(4);
        if (connected) {
            TestEnvironment::libraryOf(*app);
            QVERIFY(app->LibConnection.isOpen());
        }
        env.clock.advanceSeconds(61);
        const int ends = env.exit.count;
        ExitProgram(*app);
        QVERIFY(!app->LibConnection.isOpen());
        QVERIFY(app->ended);
        QCOMPARE(env.exit.count, ends + 1);
        QCOMPARE(TestEnvironment::fileBytes(logPath()),
                 TestEnvironment::golden("shell_session_line.ppl"));
        QVERIFY(env.messages.shown.isEmpty());
    }

    void appendsToEarlierSessions() {
        textfiles::appendLine(
            logPath(), " 1            13/03/26 08:00:00           13/03/26 08:00:05            5 ");
        auto app = numberedSession(2);
        ExitProgram(*app);
        const QStringList lines = textfiles::readLines(logPath());
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].startsWith(" 2            14/03/26 "));
    }

    void aSecondCallDoesNothing() {
        auto app = numberedSession(1);
        const int ends = env.exit.count;
        ExitProgram(*app);
        ExitProgram(*app);
        QCOMPARE(env.exit.count, ends + 1);
        QCOMPARE(textfiles::readLines(logPath()).size(), 1);
    }

    void aStartThatNeverNumberedItsSessionLogsNothing() {
        auto app = env.makeContext(); // the documents folder was not found: nothing was set
        ExitProgram(*app);
        QVERIFY(app->ended);
        QVERIFY(!QFile::exists(logPath()));
    }

    void anUnwritableLogStillEnds() {
        QVERIFY(QDir().mkpath(logPath())); // a folder where the log should be
        auto app = numberedSession(3);
        const int ends = env.exit.count;
        ExitProgram(*app);
        QCOMPARE(env.exit.count, ends + 1);
        QVERIFY(env.messages.shown.isEmpty());
        QDir(logPath()).removeRecursively();
    }

    void aLogHeldOpenIsReported() {
        LogHeldOpenClock clock;
        AppContext app(Services{env.messages, env.files, env.shell, clock, env.settings, env.exit},
                       "Quirelle", env.appFolder());
        app.SessionNumber = 3;
        app.SessionStart = env.clock.now();
        env.messages.shown.clear();
        const int ends = env.exit.count;
        ExitProgram(app);
        QCOMPARE(env.exit.count, ends + 1);
        QVERIFY(app.ended);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text, QString("Unexpected error has occured within the\r\n"
                                                     "Program. Contact your Software vendor.\r\n"
                                                     "Continued use of this package may lead\r\n"
                                                     "to some other complications."));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Critical);
        QCOMPARE(env.messages.shown[0].buttons, MsgButtons::OK);
        QVERIFY(!QFile::exists(logPath()));
    }

    void checkDatabase_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("open");
        QTest::addColumn<DatabaseCheck::Outcome>("outcome");
        QTest::addColumn<int>("count");
        QTest::newRow("empty catalogue") << "" << true << DatabaseCheck::Outcome::Counted << 0;
        QTest::newRow("three documents")
            << "INSERT INTO Libenm (Document_ID) VALUES ('A1'), ('A2'), ('A3')" << true
            << DatabaseCheck::Outcome::Counted << 3;
        QTest::newRow("connection not open")
            << "" << false << DatabaseCheck::Outcome::NotConnected << 0;
        QTest::newRow("no catalogue table")
            << "DROP TABLE Libenm" << true << DatabaseCheck::Outcome::NoCatalogueTable << 0;
    }
    void checkDatabase() {
        QFETCH(QString, fixture);
        QFETCH(bool, open);
        QFETCH(DatabaseCheck::Outcome, outcome);
        QFETCH(int, count);
        env.createDatabase(env.databasePath());
        if (!fixture.isEmpty()) env.exec(fixture);
        auto app = env.makeContext();
        app->LibConnection.setConnectionString(app->config.connectionString());
        if (open) app->LibConnection.open();
        const DatabaseCheck check = ::checkDatabase(app->LibConnection);
        QCOMPARE(check.outcome, outcome);
        QCOMPARE(check.count, count);
    }
};

QTEST_GUILESS_MAIN(ShellExit)
#include "shell_exit.moc"
