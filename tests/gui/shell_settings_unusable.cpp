// A settings store that cannot be used: the run goes on with the shipped connection, the
// librarian is told which file is at fault, and every action guarded by the access password
// is refused meanwhile (neither the default nor the empty password opens it). The first-run
// flow is not started.
#include "app/Desk.h"
#include "app/Startup.h"
#include "catalogue/Navigatez.h"
#include "common/AccessPassword.h"
#include "shell/Main.h"
#include "shell/StoredPassword.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class ShellSettingsUnusable : public QObject {
    Q_OBJECT

    TestEnvironment env;
    QString settingsFile;

    // What stands in the way of the store: the file is a folder (cannot be read), or its folder
    // is a file (cannot be written at the first start).
    void obstruct(const QString& how) {
        QFile::remove(settingsFile);
        QDir(settingsFile).removeRecursively();
        const QString folder = QFileInfo(settingsFile).path();
        if (how == "unreadable") {
            QVERIFY(QDir().mkpath(settingsFile));
        } else {
            QVERIFY(QDir(folder).removeRecursively());
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
    }
    void clear() {
        const QString folder = QFileInfo(settingsFile).path();
        if (QFileInfo(folder).isFile()) QFile::remove(folder);
        QDir(settingsFile).removeRecursively();
        QFile::remove(settingsFile);
    }
    QString unusable() const {
        return "The settings file\r\n" + settingsFile +
               "\r\ncannot be read or written. Actions that need the access password are "
               "refused until it can be used.";
    }

private slots:
    void initTestCase() { settingsFile = env.settings.location("Quirelle"); }
    void cleanup() { clear(); }

    void cases_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("settings file cannot be read") << "unreadable";
        QTest::newRow("settings cannot be written at the first start") << "unwritable";
    }
    void cases() {
        QFETCH(QString, how);
        obstruct(how);
        env.messages.shown.clear();
        auto app = env.makeContext();
        Desk desk(*app);

        // The run goes on, connected through the shipped connection string.
        QVERIFY(Startup(*app, desk).init());
        QVERIFY(!app->ended);
        QVERIFY(app->LibConnection.isOpen());
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text, unusable());
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Exclamation);
        QVERIFY(!QApplication::overrideCursor());

        // Nothing opens what the password guards: not the default, not the empty text.
        for (const QString& typed : {QString("pelmo"), QString()})
            QCOMPARE(storedpassword::verify(*app, typed), storedpassword::Verdict::StoreUnusable);
        QVERIFY(!password::matches("", app->CurrentPassword));
        QVERIFY(!password::matches("pelmo", app->CurrentPassword));

        // The catalogue's edit and delete refuse with the message.
        Navigatez& nav = desk.navigatez();
        nav.show();
        struct Guarded {
            const char* start;
            const char* box;
            const char* ok;
        };
        for (const Guarded& names :
             {Guarded{"EditRecord", "Text6", "PasswordOK"}, Guarded{"Deletez", "Text5", "Okay"}}) {
            for (const QString& typed : {QString("pelmo"), QString()}) {
                env.messages.shown.clear();
                nav.findChild<QPushButton*>(names.start)->click();
                nav.findChild<QLineEdit*>(names.box)->setText(typed);
                nav.findChild<QPushButton*>(names.ok)->click();
                QCOMPARE(env.messages.shown.size(), 2);
                QCOMPARE(env.messages.shown[1].text, unusable());
                QCOMPARE(nav.findChild<QPushButton*>("EditRecord")->text(), QString("&Edit"));
                QVERIFY(nav.findChild<QLineEdit*>("Text1_8")->isReadOnly());
            }
        }
        nav.hide();

        // The main window's password panel says the same after its own words.
        Main& main = desk.main();
        for (const QString& typed : {QString("pelmo"), QString()}) {
            env.messages.shown.clear();
            main.findChild<QLineEdit*>("Text2")->setText(typed);
            main.findChild<QPushButton*>("PasswordOK")->click();
            QCOMPARE(env.messages.shown.size(), 1);
            QCOMPARE(env.messages.shown[0].text, "Error while changing password\r\n" + unusable());
        }

        // The member window stays behind its password panel; the issue desk writes nothing.
        QWidget& members = desk.window(WindowId::NewUser);
        members.show();
        for (const QString& typed : {QString("pelmo"), QString()}) {
            env.messages.shown.clear();
            members.findChild<QLineEdit*>("Text6")->setText(typed);
            members.findChild<QPushButton*>("PasswordOK")->click();
            QCOMPARE(env.messages.shown.size(), 1);
            QCOMPARE(env.messages.shown[0].text, unusable());
            QVERIFY(!members.findChild<QWidget*>("Text1_0")->isVisible());
        }
        members.hide();
        QWidget& issueDesk = desk.window(WindowId::frmIssued);
        env.messages.shown.clear();
        issueDesk.findChild<QLineEdit*>("Text3")->setText("pelmo");
        issueDesk.findChild<QAbstractButton*>("Okay")->click();
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text, unusable());
        QCOMPARE(env.rows("SELECT count(*) FROM IssueRet").at(0).at(0), QString("0"));

        // Once the file can be used again, the default of the first start is in force.
        clear();
        QCOMPARE(storedpassword::verify(*app, "pelmo"), storedpassword::Verdict::Match);
        QCOMPARE(storedpassword::verify(*app, ""), storedpassword::Verdict::Mismatch);
        QVERIFY(password::isHash(env.settings.value("Quirelle", "Version", "LibPwd")));
    }
};

QTEST_MAIN(ShellSettingsUnusable)
#include "shell_settings_unusable.moc"
