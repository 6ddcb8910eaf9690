#include "app/Desk.h"
#include "app/Startup.h"
#include "common/TextFiles.h"
#include "db/DataSourceRegistration.h"
#include "db/PgPassFile.h"
#include "db/ServerLogOn.h"
#include "shell/Main.h"
#include "support/ServerCluster.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtTest>
#include <odbcinst.h>

// "TarvonixLib" names a library server that does not answer (here: a socket folder where no
// server runs). The start is no first start: the program says which server it could not reach
// and closes, and the data source stays as it was, never re-pointed at the library file.
// A server that is up but refuses the desk's password or its encrypted connection says that
// instead; after a refused password the server log-on window follows.
class ShellServerUnreachable : public QObject {
    Q_OBJECT

    TestEnvironment env{TestEnvironment::Options{true, false}};
    ServerCluster cluster;

    // A data source on the cluster's TCP side, logging on as the desk role.
    void registerTcp(const QByteArray& name, const QString& password) {
        db::DataSourceSpec spec = db::serverDataSource(
            {ServerCluster::tcpHost(), cluster.port(), "library"}, "PostgreSQL ANSI", "Admin");
        spec.DataSourceName = name;
        QCOMPARE(db::RegisterServerDataSource(spec, cluster.port()), QString());
        QCOMPARE(db::serverlogon::store(db::serverlogon::read(name), ServerCluster::deskRole(),
                                        password),
                 QString());
    }
    void useSource(const QString& name) {
        env.settings.setValue("Quirelle", "Config", "DataSourceName", name);
        env.settings.setValue("Quirelle", "Config", "ConnectionString",
                              "DSN=" + name + ";UID=sa;PWD=kqv;");
    }

private slots:
    // Every data source is written before the first connect (odbc.ini is read once).
    void initTestCase() {
        const db::DataSourceSpec spec = db::serverDataSource(
            {env.home() + "/no-server", 5432, "quirelle"}, "PostgreSQL ANSI", "Admin");
        QCOMPARE(db::RegisterServerDataSource(spec, 5432), QString());
        cluster.createDatabase("library");
        cluster.setPassword(ServerCluster::deskRole(), "right");
        registerTcp("Refusing", "wrong");
        QProcess openssl;
        openssl.start("openssl", {"req", "-new", "-x509", "-days", "2", "-nodes", "-subj",
                                  "/CN=localhost", "-keyout", env.home() + "/stranger.key", "-out",
                                  env.home() + "/stranger.crt"});
        QVERIFY(openssl.waitForFinished(60000));
        registerTcp("Stranger", "right");
        SQLSetConfigMode(ODBC_USER_DSN);
        SQLWritePrivateProfileString("Stranger", "SSLmode", "verify-full", "ODBC.INI");
        const QByteArray root = "sslrootcert=" + QFile::encodeName(env.home()) + "/stranger.crt";
        SQLWritePrivateProfileString("Stranger", "pqopt", root.constData(), "ODBC.INI");
        SQLSetConfigMode(ODBC_BOTH_DSN);
    }
    void cleanup() {
        env.messages.shown.clear();
        env.exit.count = 0;
        useSource("TarvonixLib");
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

    // The password is refused: said so, then the log-on window. A wrong password typed there
    // is refused again and changes nothing; the right one is stored and the program closes.
    void passwordRefused() {
        useSource("Refusing");
        QCOMPARE(db::pgpass::store("127.0.0.1", cluster.port(), "library",
                                   ServerCluster::deskRole(), "wrong"),
                 QString());
        const QByteArray wrong = TestEnvironment::fileBytes(db::pgpass::path());
        QStringList seen;
        QTimer::singleShot(0, this, [&] {
            QWidget* window = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "ServerLogOn" && w->isVisible()) window = w;
            if (!window) return QApplication::exit(); // nothing shown: the test fails below
            const auto type = [&](const char* name, const QString& text) {
                window->findChild<QLineEdit*>(name)->setText(text);
            };
            const auto ok = [&] { window->findChild<QPushButton*>("OK")->click(); };
            type("AccessPassword", "pelmo");
            type("ServerUser", ServerCluster::deskRole());
            type("ServerPassword", "still wrong");
            ok();
            seen << QString::fromUtf8(TestEnvironment::fileBytes(db::pgpass::path()));
            type("ServerPassword", "right");
            ok();
        });
        auto app = env.makeContext();
        Desk desk(*app);
        QVERIFY(!Startup(*app, desk).init());
        QCOMPARE(env.exit.count, 1);
        QCOMPARE(env.messages.shown.size(), 3);
        const QString refused = "The library database server '127.0.0.1' is up, but the "
                                "password was refused for the server user 'quirelle_desk'. "
                                "Enter this desk's server user and password in the window that "
                                "follows; the program then closes and uses them at its next "
                                "start.\r\n\r\n";
        QVERIFY2(env.messages.shown[0].text.startsWith(refused),
                 qPrintable(env.messages.shown[0].text));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Critical);
        QCOMPARE(env.messages.shown[1].text,
                 QString("The library database server '127.0.0.1' refused the log-on: the "
                         "password was refused for the user 'quirelle_desk'. Nothing was "
                         "changed; check the user and password and try again."));
        QCOMPARE(seen, QStringList{QString::fromUtf8(wrong)});
        QCOMPARE(env.messages.shown[2].text,
                 QString("The library database server '127.0.0.1' accepted the user "
                         "'quirelle_desk' and its password. The program will now close; "
                         "start it again."));
        QCOMPARE(TestEnvironment::fileBytes(db::pgpass::path()),
                 QByteArray("127.0.0.1:") + QByteArray::number(cluster.port()) +
                     ":library:quirelle_desk:right\n");
    }

    void encryptionRefused() {
        useSource("Stranger");
        auto app = env.makeContext();
        Desk desk(*app);
        QVERIFY(!Startup(*app, desk).init());
        QCOMPARE(env.exit.count, 1);
        QCOMPARE(env.messages.shown.size(), 1);
        const QString expected =
            "The library database server '127.0.0.1' is up, but no encrypted connection to it "
            "could be made: the server refused it, or its certificate could not be verified. "
            "The data source 'Stranger' is left as it is; see the server guide on encryption. "
            "The program will now close.\r\n\r\n";
        QVERIFY2(env.messages.shown[0].text.startsWith(expected),
                 qPrintable(env.messages.shown[0].text));
    }
};

QTEST_MAIN(ShellServerUnreachable)
#include "shell_server_unreachable.moc"
