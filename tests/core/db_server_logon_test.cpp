// The server log-on of a desk as the program stores it: the user in the data source, the
// password in ~/.pgpass (mode 0600, one line per log-on, the rest of the file kept), nothing in
// a settings file or connection string. The cluster test db_server_rights_test logs on with it.
#include "db/DataSourceRegistration.h"
#include "db/PgPassFile.h"
#include "db/ServerLogOn.h"
#include "support/TestEnvironment.h"

#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QtTest>

class DbServerLogOnTest : public QObject {
    Q_OBJECT

    TestEnvironment env;
    QString pgpass() const { return env.home() + "/.pgpass"; }

    void write(const QByteArray& bytes) {
        QFile::remove(pgpass());
        if (bytes.isNull()) return;
        QFile file(pgpass());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void initTestCase() {
        db::DataSourceSpec spec =
            db::serverDataSource({"libserver", 5433, "quirelle"}, "PostgreSQL ANSI", "Admin");
        spec.DataSourceName = "LibServer";
        QCOMPARE(db::RegisterServerDataSource(spec, 5433), QString());
        spec = db::serverDataSource({env.home() + "/socket", 5432, "quirelle"}, "PostgreSQL ANSI",
                                    "Admin");
        spec.DataSourceName = "OnSocket";
        QCOMPARE(db::RegisterServerDataSource(spec, 5432), QString());
    }

    void stored_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray line = "libserver:5433:quirelle:desk:new\\:pass\\\\word\n";
        QTest::newRow("no file") << QByteArray() << line;
        QTest::newRow("other log-ons kept")
            << QByteArray("# the owner\nlibserver:5433:quirelle:owner:o\n*:*:*:desk:any")
            << "# the owner\nlibserver:5433:quirelle:owner:o\n*:*:*:desk:any\n" + line;
        QTest::newRow("the same log-on replaced")
            << QByteArray("a:1:b:c:d\nlibserver:5433:quirelle:desk:old\nx:2:y:z:w\n")
            << "a:1:b:c:d\n" + line + "x:2:y:z:w\n";
    }
    void stored() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        write(before);
        QCOMPARE(
            db::serverlogon::store(db::serverlogon::read("LibServer"), "desk", "new:pass\\word"),
            QString());
        QCOMPARE(TestEnvironment::fileBytes(pgpass()), after);
        QCOMPARE(QFile::permissions(pgpass()),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QSettings ini(env.home() + "/.odbc.ini", QSettings::IniFormat);
        QCOMPARE(ini.value("LibServer/Username").toString(), QString("desk"));
        // The password is in no other file of the home folder (settings, odbc.ini).
        QDirIterator files(env.home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (file == pgpass()) continue;
            QVERIFY2(!TestEnvironment::fileBytes(file).contains("new:pass"), qPrintable(file));
        }
    }

    // The client matches a connection through a socket folder as "localhost".
    void socketAsLocalhost() {
        write(QByteArray());
        QCOMPARE(db::serverlogon::store(db::serverlogon::read("OnSocket"), "desk", "pw"),
                 QString());
        QCOMPARE(TestEnvironment::fileBytes(pgpass()),
                 QByteArray("localhost:5432:quirelle:desk:pw\n"));
    }

    void refused_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("a library file") << "TarvonixLib"
                                        << "desk"
                                        << "pw";
        QTest::newRow("no user") << "LibServer"
                                 << " "
                                 << "pw";
        QTest::newRow("a line break") << "LibServer"
                                      << "desk"
                                      << "pw\nx:1:y:z:w";
    }
    void refused() {
        QFETCH(QString, source);
        QFETCH(QString, user);
        QFETCH(QString, password);
        write("kept\n");
        QVERIFY(!db::serverlogon::store(db::serverlogon::read(source), user, password).isEmpty());
        QCOMPARE(TestEnvironment::fileBytes(pgpass()), QByteArray("kept\n"));
    }

    void refusals_data() {
        using db::serverlogon::Refusal;
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("refusal");
        QTest::newRow("wrong password")
            << "connection to server at \"127.0.0.1\", port 5432 failed: FATAL: password "
               "authentication failed for user \"desk\""
            << int(Refusal::Password);
        QTest::newRow("no password stored")
            << "connection to server failed: fe_sendauth: no password supplied"
            << int(Refusal::Password);
        QTest::newRow("no TLS at the server")
            << "server does not support SSL, but SSL was required" << int(Refusal::Encryption);
        QTest::newRow("certificate")
            << "SSL error: certificate verify failed" << int(Refusal::Encryption);
        QTest::newRow("only encrypted let in")
            << "FATAL: no pg_hba.conf entry for host \"10.0.0.5\", user \"desk\", database "
               "\"quirelle\", no encryption"
            << int(Refusal::Encryption);
        QTest::newRow("address not let in")
            << "FATAL: no pg_hba.conf entry for host \"10.0.0.5\", user \"desk\", database "
               "\"quirelle\", SSL encryption"
            << int(Refusal::User);
        QTest::newRow("server down")
            << "connection to server at \"libserver\" (10.0.0.2), port 5432 failed: Connection "
               "refused"
            << int(Refusal::None);
    }
    void refusals() {
        QFETCH(QString, text);
        QFETCH(int, refusal);
        QCOMPARE(int(db::serverlogon::refusalOf(text)), refusal);
    }
};

QTEST_GUILESS_MAIN(DbServerLogOnTest)
#include "db_server_logon_test.moc"
