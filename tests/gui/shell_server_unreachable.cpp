#include "app/Desk.h"
#include "app/Startup.h"
#include "common/TextFiles.h"
#include "db/DataSourceRegistration.h"
#include "shell/Main.h"
#include "support/TestEnvironment.h"

#include <QSettings>
#include <QtTest>

// "TarvonixLib" names a library server that does not answer (here: a socket folder where no
// server runs). The start is no first start: the program says which server it could not reach
// and closes, and the data source stays as it was, never re-pointed at the library file.
class ShellServerUnreachable : public QObject {
    Q_OBJECT

    TestEnvironment env{TestEnvironment::Options{true, false}};

private slots:
    void initTestCase() {
        const db::DataSourceSpec spec = db::serverDataSource(
            {env.home() + "/no-server", 5432, "quirelle"}, "PostgreSQL ANSI", "Admin");
        QCOMPARE(db::RegisterServerDataSource(spec, 5432), QString());
    }

    void saysWhatFailedAndLeavesTheSource() {
        auto app = env.makeContext();
        Desk desk(*app);
        QVERIFY(!Startup(*app, desk).init());
        Main& main = desk.main();
        QVERIFY(app->ended);
        QCOMPARE(env.exit.count, 1);
        QVERIFY(!main.isVisible());
        QCOMPARE(env.messages.shown.size(), 1);
        const ShownMessage& shown = env.messages.shown.first();
        const QString expected = "The library database server '" + env.home() +
                                 "/no-server' could not be reached. The data source "
                                 "'TarvonixLib' is left as it is; start the program again "
                                 "when the server is up. The program will now close.\r\n\r\n";
        QVERIFY2(shown.text.startsWith(expected), qPrintable(shown.text));
        QVERIFY2(shown.text.size() > expected.size(), "the driver's reason follows");
        QCOMPARE(shown.icon, MsgIcon::Critical);
        QCOMPARE(shown.buttons, MsgButtons::OK);

        QSettings ini(env.home() + "/.odbc.ini", QSettings::IniFormat);
        QCOMPARE(ini.value("TarvonixLib/Driver").toString(), QString("PostgreSQL ANSI"));
        QCOMPARE(ini.value("TarvonixLib/Servername").toString(), env.home() + "/no-server");
        QCOMPARE(ini.value("TarvonixLib/Database").toString(), QString("quirelle"));
        // The run is logged as any other.
        QCOMPARE(textfiles::readLines(env.appFolder() + "/populib.ppl").size(), 1);
    }
};

QTEST_MAIN(ShellServerUnreachable)
#include "shell_server_unreachable.moc"
