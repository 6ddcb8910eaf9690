#include "app/Desk.h"
#include "app/Startup.h"
#include "common/AppContext.h"
#include "shell/Main.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QtTest>

// A registered data source whose file the driver cannot work on: the librarian is told which
// file and why. Its own executable: the ODBC driver manager reads odbc.ini once per process.
class ShellUnusableDatabase : public QObject {
    Q_OBJECT

    TestEnvironment env;

    QList<ShownMessage> start(bool& ended) {
        env.messages.shown.clear();
        auto app = env.makeContext();
        Desk desk(*app);
        Startup(*app, desk).init();
        ended = app->ended;
        return env.messages.shown;
    }
    QString named() const {
        return "The database file '" + env.databasePath() + "' cannot be opened: ";
    }
    static QString advice() {
        return ".\r\n\r\nMake the file and its folder writable, or attach another database file "
               "to the data source.";
    }

private slots:
    // The driver refuses the connection, so the first-run flow runs; it names the file and the
    // reason instead of registering the same file again, which would only fail at the next start.
    void fileThatIsNoDatabase() {
        QFile file(env.databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("Record_No,Document_ID\r\n").repeated(200));
        file.close();
        bool ended = false;
        const QList<ShownMessage> shown = start(ended);
        QVERIFY(ended);
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].text.contains("CREATION OF USER DSN"));
        QCOMPARE(shown[1].text, named() + "it is not an SQLite database file" + advice());
        QCOMPARE(shown[1].icon, MsgIcon::Critical);
        QCOMPARE(shown[1].buttons, MsgButtons::OK);
        QVERIFY(!QApplication::overrideCursor());
    }

    // The library folder became read-only after the data source was made: the driver cannot
    // connect without the write-ahead log.
    void readOnlyFolder() {
        env.createDatabase(env.databasePath());
        ReadOnlyFolder readOnly(env.appFolder());
        if (!readOnly.ok()) QSKIP("this machine lets no folder be made read-only for this user");
        bool ended = false;
        const QList<ShownMessage> shown = start(ended);
        QVERIFY(ended);
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].text.contains("CREATION OF USER DSN"));
        QVERIFY2(shown[1].text.startsWith(named() + "its folder '" + env.appFolder() +
                                          "' cannot be written: files cannot be created in it ("),
                 qPrintable(shown[1].text));
        QVERIFY(shown[1].text.endsWith("so the database's write-ahead log cannot be created "
                                       "beside it" +
                                       advice()));
        QCOMPARE(shown[1].icon, MsgIcon::Critical);
    }

    // A sound file says nothing more than before.
    void soundFileSaysNothing() {
        env.createDatabase(env.databasePath());
        bool ended = true;
        QCOMPARE(start(ended).size(), 0);
        QVERIFY(!ended);
    }
};

QTEST_MAIN(ShellUnusableDatabase)
#include "shell_unusable_database.moc"
