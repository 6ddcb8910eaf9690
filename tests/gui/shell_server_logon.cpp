#include "app/Desk.h"
#include "app/Startup.h"
#include "db/DataSourceRegistration.h"
#include "db/PgPassFile.h"
#include "db/ServerLogOn.h"
#include "shell/Main.h"
#include "support/Accessibility.h"
#include "support/ServerCluster.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

// The main window's "Server log-on" entry: behind the access password, it stores the server
// user in the data source and the password in ~/.pgpass, and tries them on the server (the
// throwaway cluster, over TLS with a password). A library file needs no log-on.
class ShellServerLogOn : public QObject {
    Q_OBJECT

    TestEnvironment env;
    ServerCluster cluster;

    void useSource(const QString& name) {
        env.settings.setValue("Quirelle", "Config", "DataSourceName", name);
        env.settings.setValue("Quirelle", "Config", "ConnectionString",
                              "DSN=" + name + ";UID=sa;PWD=kqv;");
    }

    // The window the entry opens, after the access password and the log-on were typed.
    QWidget* openAndType(Main& main, const QString& access, const QString& password) {
        QPushButton* entry = main.findChild<QPushButton*>("ServerLogOn");
        if (!entry) return nullptr;
        entry->click();
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "ServerLogOn" && w->isVisible()) window = w;
        if (!window) return nullptr;
        window->findChild<QLineEdit*>("AccessPassword")->setText(access);
        window->findChild<QLineEdit*>("ServerUser")->setText(ServerCluster::deskRole());
        window->findChild<QLineEdit*>("ServerPassword")->setText(password);
        window->findChild<QPushButton*>("OK")->click();
        return window;
    }

private slots:
    void initTestCase() {
        cluster.createDatabase("library");
        cluster.setPassword(ServerCluster::deskRole(), "s3cret;x");
        db::DataSourceSpec spec = db::serverDataSource(
            {ServerCluster::tcpHost(), cluster.port(), "library"}, "PostgreSQL ANSI", "Admin");
        spec.DataSourceName = "Desk";
        QCOMPARE(db::RegisterServerDataSource(spec, cluster.port()), QString());
        // A library made by an older release, reached by a desk and by the owner.
        cluster.createDatabase("older");
        cluster.exec("older", "UPDATE schema_version SET user_version = 1");
        for (const char* name : {"OlderDesk", "OlderOwner"}) {
            spec = db::serverDataSource({cluster.socketFolder(), cluster.port(), "older"},
                                        "PostgreSQL ANSI", "Admin");
            spec.DataSourceName = name;
            QCOMPARE(db::RegisterServerDataSource(spec, cluster.port()), QString());
        }
        db::serverlogon::setUser("OlderDesk", ServerCluster::deskRole());
    }
    void cleanup() {
        env.messages.shown.clear();
        useSource("TarvonixLib");
    }

    void namedBesideTheDataSourcePicture() {
        auto app = env.makeContext();
        Desk desk(*app);
        QVERIFY(Startup(*app, desk).init());
        QPushButton* entry = desk.main().findChild<QPushButton*>("ServerLogOn");
        QVERIFY(entry);
        QCOMPARE(accessibility::nameOf(entry), QString("Server log-on"));
        QCOMPARE(entry->text(), QString("Ser&ver log-on"));
        entry->click();
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text,
                 QString("The data source 'TarvonixLib' names a library file, not a library "
                         "server: there is no server log-on to set."));
    }

    void behindTheAccessPassword() {
        auto app = env.makeContext();
        Desk desk(*app);
        QVERIFY(Startup(*app, desk).init());
        useSource("Desk");
        QWidget* window = openAndType(desk.main(), "Pelmo", "s3cret;x");
        QVERIFY(window);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text,
                 QString("Incorrect access password. The server log-on was not changed."));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Exclamation);
        QVERIFY(window->isVisible());
        QVERIFY(!QFile::exists(db::pgpass::path()));
        QSettings ini(env.home() + "/.odbc.ini", QSettings::IniFormat);
        QVERIFY(!ini.contains("Desk/Username"));
    }

    void storedAndTried() {
        auto app = env.makeContext();
        Desk desk(*app);
        QVERIFY(Startup(*app, desk).init());
        useSource("Desk");
        QWidget* window = openAndType(desk.main(), "pelmo", "s3cret;x");
        QVERIFY(window);
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text,
                 QString("The library database server '127.0.0.1' accepted the user "
                         "'quirelle_desk' and its password. This desk logs on with them from "
                         "the next start of Quirelle and Quirelle Reports."));
        QVERIFY(!window->isVisible());
        QCOMPARE(TestEnvironment::fileBytes(db::pgpass::path()),
                 "127.0.0.1:" + QByteArray::number(cluster.port()) +
                     ":library:quirelle_desk:s3cret;x\n");
        QSettings ini(env.home() + "/.odbc.ini", QSettings::IniFormat);
        QCOMPARE(ini.value("Desk/Username").toString(), ServerCluster::deskRole());
    }

    void olderSchema_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a desk")
            << "OlderDesk"
            << QStringList{"The library database on the server '" + cluster.socketFolder() +
                           "' is of an older version (1) than this program (3), and this "
                           "desk's server user 'quirelle_desk' may not upgrade it. Ask the "
                           "administrator to run the step \"Upgrading the library database\" "
                           "of the server guide as the database's owner. Until then the desk "
                           "works as before."};
        QTest::newRow("the owner") << "OlderOwner" << QStringList();
    }
    void olderSchema() {
        QFETCH(QString, source);
        QFETCH(QStringList, shown);
        useSource(source);
        auto app = env.makeContext();
        Desk desk(*app);
        QVERIFY(Startup(*app, desk).init());
        QStringList texts;
        for (const ShownMessage& message : env.messages.shown)
            texts << message.text;
        QCOMPARE(texts, shown);
    }
};

QTEST_MAIN(ShellServerLogOn)
#include "shell_server_logon.moc"
