#include "app/Desk.h"
#include "app/Startup.h"
#include "common/TextFiles.h"
#include "shell/Main.h"
#include "shell/Session.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

// The usage log as a table, opened from the session number of the main window.
class ShellSession : public QObject {
    Q_OBJECT

    TestEnvironment env;
    std::unique_ptr<AppContext> m_app;
    std::unique_ptr<Desk> m_desk;

    QString logPath() const { return env.appFolder() + "/populib.ppl"; }
    Main& main() { return m_desk->main(); }
    Session& session() { return m_desk->session(); }
    QTableWidget* grid() { return session().findChild<QTableWidget*>("MSFlexGrid1"); }
    QString label(const char* name) { return session().findChild<QLabel*>(name)->text(); }
    QStringList row(int r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << (grid()->item(r, c) ? grid()->item(r, c)->text() : "");
        return cells;
    }
    QList<QTableWidgetSelectionRange> selection() { return grid()->selectedRanges(); }
    void openLog() { QTest::mouseClick(main().findChild<QLabel*>("Label2"), Qt::LeftButton); }

    const QStringList threeSessions = {
        " 1            12/03/26 08:00:00           12/03/26 09:00:00            3600 ",
        " 2            13/03/26 10:00:00           13/03/26 10:01:00            60 ",
        " 3            14/03/26 11:00:00           14/03/26 11:00:01            1 "};

    void startWithLog(const QStringList& lines) {
        if (!lines.isEmpty()) textfiles::writeLines(logPath(), lines);
        m_app = env.makeContext();
        m_desk = std::make_unique<Desk>(*m_app);
        Startup(*m_app, *m_desk).init();
        main().show();
    }

private slots:
    void init() {
        env.messages.shown.clear();
        QFile::remove(logPath());
    }
    void cleanup() {
        m_desk.reset();
        m_app.reset();
    }
    void threeLoggedSessions() {
        startWithLog(threeSessions);
        QCOMPARE(main().findChild<QLabel*>("Label2")->text(), QString("4"));
        openLog();
        QVERIFY(env.messages.shown.isEmpty());
        QVERIFY(session().isVisible());
        QVERIFY(main().isVisible());
        QCOMPARE(session().windowTitle(), QString("Quirelle Popularity Count - Tarvonix"));
        QCOMPARE(session().palette().color(QPalette::Window), QColor(229, 249, 255));
        QCOMPARE(label("Label1"), QString("Logged Sessions of Quirelle"));
        QCOMPARE(label("Label4"), QString("Selected..."));

        QCOMPARE(grid()->rowCount(), 6);
        QCOMPARE(row(0),
                 (QStringList{"Session", "Start of Session", "End of Session", "Session Length"}));
        QCOMPARE(row(1), (QStringList{"Number", "Date & Time", "Date & Time", "Seconds"}));
        QCOMPARE(row(2),
                 (QStringList{"3", "14/03/26 11:00:00        ", "  14/03/26 11:00:01      ", "1"}));
        QCOMPARE(row(3)[0], QString("2"));
        QCOMPARE(row(4), (QStringList{"1", "12/03/26 08:00:00        ", "  12/03/26 09:00:00      ",
                                      "3600"}));
        QCOMPARE(row(5), (QStringList{"", "", "", ""}));
        QCOMPARE(grid()->item(0, 1)->textAlignment(), int(Qt::AlignCenter));

        // Widths follow sample texts in the main window's font; every cell keeps one margin.
        const QFontMetrics metrics(main().font());
        const int margin = grid()->columnWidth(0) - metrics.horizontalAdvance("ZZZZZZ");
        QVERIFY(margin >= 0 && margin < 16);
        QCOMPARE(grid()->columnWidth(1), metrics.horizontalAdvance("ZZZZZZZZZZZZZZZZZZ") + margin);
        QCOMPARE(grid()->columnWidth(2), metrics.horizontalAdvance("ZZZZZZZZZZZZZZZZZZ") + margin);
        QCOMPARE(grid()->columnWidth(3), metrics.horizontalAdvance("ZZZZZZZZZZZZZ") + margin);

        QCOMPARE(selection().size(), 1);
        QCOMPARE(selection()[0].topRow(), 2);
        QCOMPARE(selection()[0].bottomRow(), 2);
        QCOMPARE(selection()[0].leftColumn(), 1);
        QCOMPARE(selection()[0].rightColumn(), 3);
        QCOMPARE(label("Label2"),
                 QString("3     14/03/26 11:00:00               14/03/26 11:00:01           1"));
        QCOMPARE(label("Label3"), QString("Total duration: 0day(s):01h:01m:01s (3661 seconds)"));
        QVERIFY(session().findChild<QLabel*>("Label3")->alignment() & Qt::AlignHCenter);
    }

    void clickingARow_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<int>("left"); // -1: the click changes nothing
        QTest::newRow("oldest session, start column")
            << 4 << 1 << "1     12/03/26 08:00:00               12/03/26 09:00:00           3600"
            << 1;
        QTest::newRow("middle session, length column")
            << 3 << 3 << "2     13/03/26 10:00:00               13/03/26 10:01:00           60"
            << 3;
        QTest::newRow("number column: the session's row")
            << 3 << 0 << "2     13/03/26 10:00:00               13/03/26 10:01:00           60"
            << 1;
        QTest::newRow("empty last row") << 5 << 2 << QString(15, ' ') << 2;
        QTest::newRow("header row")
            << 0 << 2 << "3     14/03/26 11:00:00               14/03/26 11:00:01           1"
            << -1;
    }
    void clickingARow() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, summary);
        QFETCH(int, left);
        startWithLog(threeSessions);
        openLog();
        QVERIFY(QTest::qWaitForWindowExposed(&session()));
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(label("Label2"), summary);
        QCOMPARE(selection().size(), 1);
        QCOMPARE(selection()[0].topRow(), left < 0 ? 2 : row);
        QCOMPARE(selection()[0].leftColumn(), left < 0 ? 1 : left);
        QCOMPARE(selection()[0].rightColumn(), 3);
    }

    void lineTypedByHandFallsIntoPlace() {
        startWithLog({threeSessions[0], "9 borrowed the key"});
        QCOMPARE(main().findChild<QLabel*>("Label2")->text(), QString("10"));
        openLog();
        QVERIFY(env.messages.shown.isEmpty());
        QCOMPARE(row(2), (QStringList{"9", "borrowed the key", "", "0"}));
        QCOMPARE(label("Label3"), QString("Total duration: 0day(s):01h:00m:00s (3600 seconds)"));
    }

    void missingLog() {
        startWithLog({});
        QCOMPARE(main().findChild<QLabel*>("Label2")->text(), QString("1"));
        openLog();
        QVERIFY(session().isVisible());
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text, QString("Error 53\r\nFile not found"));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Critical);
        QCOMPARE(env.messages.shown[0].buttons, MsgButtons::OK);
        QCOMPARE(grid()->rowCount(), 2); // the header rows, no session
        QCOMPARE(row(1), (QStringList{"Number", "Date & Time", "Date & Time", "Seconds"}));
        QCOMPARE(label("Label3"), QString("TOTAL TIME"));
    }

    void reopeningReadsTheLogAfresh() {
        startWithLog(threeSessions);
        openLog();
        textfiles::appendLine(
            logPath(),
            " 4            14/03/26 12:00:00           14/03/26 12:00:10            10 ");
        openLog();
        QCOMPARE(grid()->rowCount(), 7);
        QCOMPARE(row(2)[0], QString("4"));
        QCOMPARE(label("Label3"), QString("Total duration: 0day(s):01h:01m:11s (3671 seconds)"));
    }
};

QTEST_MAIN(ShellSession)
#include "shell_session.moc"
