#include "common/AccessPassword.h"
#include "shell/StoredPassword.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// The access password as the settings hold it.
class ShellPasswordStore : public QObject {
    Q_OBJECT

    TestEnvironment env{TestEnvironment::Options{false, false}};

private slots:
    void clearTextPasswordIsMigrated_data() {
        QTest::addColumn<QString>("clear");
        QTest::newRow("plain word") << "libr4ry";
        QTest::newRow("with dollar signs") << "a$b$c";
        QTest::newRow("scheme-like but three parts") << "pbkdf2-sha256$1$x";
    }
    void clearTextPasswordIsMigrated() {
        QFETCH(QString, clear);
        auto app = env.makeContext();
        env.settings.setValue("Quirelle", "Version", "LibPwd", clear);

        const QString current = storedpassword::read(*app);
        QVERIFY(password::matches(clear, current));
        QVERIFY(!password::matches(clear.toUpper() + "x", current));

        const QString kept = env.settings.value("Quirelle", "Version", "LibPwd");
        QVERIFY(password::isHash(kept));
        QVERIFY(!kept.contains(clear));
        QVERIFY(password::matches(clear, kept));
        QCOMPARE(storedpassword::read(*app), kept); // once stored hashed, read as it is
    }
};

QTEST_GUILESS_MAIN(ShellPasswordStore)
#include "shell_password_store.moc"
