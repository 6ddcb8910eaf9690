#include "app/Desk.h"
#include "app/Startup.h"
#include "common/TextFiles.h"
#include "shell/Main.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// A machine where the program has never run: no data source, no log, no password.
// Its own executable: the ODBC driver manager reads odbc.ini once per process.
class ShellFirstStart : public QObject {
    Q_OBJECT

    TestEnvironment env{TestEnvironment::Options{true, false}};

    QString logPath() const { return env.appFolder() + "/populib.ppl"; }
    static QString creationNotice() {
        return "\tCREATION OF USER DSN TO RUN THIS APPLICATION\r\n\r\nProgram opening for the "
               "First Time. The program will now create an USER DSN connecting your database "
               "file.";
    }

    void startAndExpect(const QList<ShownMessage>& expected) {
        env.messages.shown.clear();
        bool hourglassOverMessages = false;
        env.messages.onShow = [&](const ShownMessage&) {
            hourglassOverMessages |= QApplication::overrideCursor() != nullptr;
        };
        const int ends = env.exit.count;
        auto app = env.makeContext();
        Desk desk(*app);
        Startup(*app, desk).init();
        Main& main = desk.main();
        QVERIFY(app->ended);
        QCOMPARE(env.exit.count, ends + 1);
        QVERIFY(!main.isVisible());
        env.messages.onShow = nullptr;
        QVERIFY(!hourglassOverMessages);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(env.messages.shown.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(env.messages.shown[i].text, expected[i].text);
            QCOMPARE(env.messages.shown[i].icon, expected[i].icon);
            QCOMPARE(env.messages.shown[i].buttons, expected[i].buttons);
        }
        // The run is logged all the same: one line, session 1.
        const QStringList lines = textfiles::readLines(logPath());
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(" 1            14/03/26 09:26:53"), qPrintable(lines[0]));
    }

private slots:
    void init() { QFile::remove(logPath()); }

    // Runs first: nothing has registered the data source yet.
    void databaseFileMissing() {
        QVERIFY(QFile::rename(env.databasePath(), env.databasePath() + ".away"));
        startAndExpect({{creationNotice(), MsgIcon::Information, MsgButtons::OK},
                        {"The database file 'Tarvo_LibrarydBase.mdb' not found. Make sure it "
                         "exists in the application folder and re-try.",
                         MsgIcon::Critical, MsgButtons::OK}});
        QVERIFY(!QFile::exists(env.home() + "/.odbc.ini") ||
                !textfiles::readText(env.home() + "/.odbc.ini").contains("[TarvonixLib]"));
        QVERIFY(QFile::rename(env.databasePath() + ".away", env.databasePath()));
    }

    // The file is there but its folder cannot be written, so the driver could not read it:
    // the librarian is told which file and why, and no data source is made that would only
    // fail again at the next start.
    void databaseInAReadOnlyFolder() {
        env.messages.shown.clear();
        {
            ReadOnlyFolder readOnly(env.appFolder());
            if (!readOnly.ok())
                QSKIP("this machine lets no folder be made read-only for this user");
            auto app = env.makeContext();
            Desk desk(*app);
            QVERIFY(!Startup(*app, desk).init());
            QVERIFY(app->ended);
        }
        QCOMPARE(env.messages.shown.size(), 2);
        QCOMPARE(env.messages.shown[0].text, creationNotice());
        const ShownMessage& told = env.messages.shown[1];
        QVERIFY2(told.text.startsWith("The database file '" + env.databasePath() +
                                      "' cannot be opened: its folder '" + env.appFolder() +
                                      "' cannot be written: files cannot be created in it ("),
                 qPrintable(told.text));
        QVERIFY2(told.text.endsWith("), so the database's write-ahead log cannot be created "
                                    "beside it.\r\n\r\nMake the file and its folder writable, or "
                                    "attach another database file to the data source."),
                 qPrintable(told.text));
        QCOMPARE(told.icon, MsgIcon::Critical);
        QCOMPARE(told.buttons, MsgButtons::OK);
        QVERIFY(!QFile::exists(env.home() + "/.odbc.ini") ||
                !textfiles::readText(env.home() + "/.odbc.ini").contains("[TarvonixLib]"));
    }

    void registersTheDataSource() {
        startAndExpect({{creationNotice(), MsgIcon::Information, MsgButtons::OK},
                        {"User DSN 'TarvonixLib' created successfully. Application will now "
                         "close. Re-start the program to go ahead.",
                         MsgIcon::Information, MsgButtons::OK}});
        const QString ini = textfiles::readText(env.home() + "/.odbc.ini");
        QVERIFY2(ini.contains("[TarvonixLib]"), qPrintable(ini));
        QVERIFY2(ini.contains(env.databasePath()), qPrintable(ini));
        // The folders and the default password of the first start are in place too.
        QVERIFY(QFileInfo(env.documentsFolder() + "/Quirelle/Results").isDir());
    }
};

QTEST_MAIN(ShellFirstStart)
#include "shell_first_start.moc"
