#include "app/Desk.h"
#include "app/Startup.h"
#include "common/TextFiles.h"
#include "shell/DSN_Create.h"
#include "shell/Main.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Attaching another database file to the data source. Its own executable: it registers the
// data source anew.
class ShellDsnCreate : public QObject {
    Q_OBJECT

    TestEnvironment env;
    std::unique_ptr<AppContext> m_app;
    std::unique_ptr<Desk> m_desk;

    QString logPath() const { return env.appFolder() + "/populib.ppl"; }
    QString odbcIni() const { return QString::fromLocal8Bit(qgetenv("ODBCINI")); }
    DSN_Create& window() { return m_desk->dsnCreate(); }
    QLineEdit* box(const char* name) { return window().findChild<QLineEdit*>(name); }
    void click(const char* name) {
        QTest::mouseClick(window().findChild<QPushButton*>(name), Qt::LeftButton);
    }

    // A normal start, then the database picture and Yes.
    void openFromMain() {
        m_app = env.makeContext();
        m_desk = std::make_unique<Desk>(*m_app);
        Startup(*m_app, *m_desk).init();
        m_desk->main().show();
        env.messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(m_desk->main().findChild<QWidget*>("Image14"), Qt::LeftButton);
        QVERIFY(window().isVisible());
        env.messages.shown.clear();
    }
    QString chosenCopy(const QString& name) {
        const QString path = env.appFolder() + "/" + name;
        QFile::remove(path);
        QFile::copy(env.databasePath(), path);
        return path;
    }

private slots:
    void init() {
        env.messages.shown.clear();
        env.files.requests.clear();
        QFile::remove(logPath());
    }
    void cleanup() {
        m_desk.reset();
        m_app.reset();
    }

    void controls() {
        openFromMain();
        QCOMPARE(window().windowTitle(), QString("Create_DSN"));
        QCOMPARE(window().findChild<QLabel*>("Label3")->text(),
                 QString("CREATE/ CONFIGURE YOUR DATA SOURCE"));
        QCOMPARE(window().findChild<QLabel*>("Label2")->text(), QString("Name User DSN"));
        QCOMPARE(window().findChild<QLabel*>("Label1")->text(), QString("Select Database File"));
        QCOMPARE(box("Text2")->text(), QString("TarvonixLib"));
        QVERIFY(!box("Text2")->isEnabled());
        QCOMPARE(box("Text1")->text(), QString());
        QVERIFY(box("Text1")->isReadOnly());
        QCOMPARE(window().findChild<QPushButton*>("LocateDB")->text(), QString("Browse"));
        QCOMPARE(window().findChild<QPushButton*>("CreateUserDSN")->text(),
                 QString("Create User DSN"));
    }

    void noFileChosen() {
        openFromMain();
        click("CreateUserDSN");
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text,
                 QString("Please select MS Access database file for the 'Quirelle' application "
                         "program."));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Critical);
        QVERIFY(!m_app->ended);
        QVERIFY(window().isVisible());
    }

    void browsing() {
        openFromMain();
        const QString first = chosenCopy("branch.mde");
        env.files.answer(first);
        click("LocateDB");
        QCOMPARE(box("Text1")->text(), first);
        QCOMPARE(env.files.requests.size(), 1);
        QCOMPARE(env.files.requests[0].initialFolder, env.appFolder());
        QCOMPARE(env.files.requests[0].filter, QString("MS Access file (*.mdb,*.mde)|*.mdb;*.mde"));
        env.files.answer(std::nullopt);
        click("LocateDB");
        QCOMPARE(box("Text1")->text(), first); // a cancelled dialog keeps the path
    }

    void registrationFails() {
        openFromMain();
        env.files.answer(chosenCopy("branch.mdb"));
        click("LocateDB");
        // The user's odbc.ini cannot be written: it is a folder now.
        const QString ini = odbcIni();
        QVERIFY(QFile::rename(ini, ini + ".kept"));
        QVERIFY(QDir().mkpath(ini));
        click("CreateUserDSN");
        QDir(ini).removeRecursively();
        QVERIFY(QFile::rename(ini + ".kept", ini));
        QCOMPARE(env.messages.shown.size(), 1);
        QVERIFY2(env.messages.shown[0].text.startsWith("Failed to Create DSN... \r\n"),
                 qPrintable(env.messages.shown[0].text));
        QVERIFY(env.messages.shown[0].text.size() > QString("Failed to Create DSN... \r\n").size());
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::None);
        QVERIFY(m_app->ended);
        QCOMPARE(textfiles::readLines(logPath()).size(), 1);
    }

    // Runs last: the data source then points to another file.
    void attachesTheChosenFile() {
        openFromMain();
        const QString chosen = chosenCopy("branch.mde");
        env.files.answer(chosen);
        click("LocateDB");
        const int ends = env.exit.count;
        click("CreateUserDSN");
        QCOMPARE(env.messages.shown.size(), 1);
        QCOMPARE(env.messages.shown[0].text,
                 QString("User DSN 'TarvonixLib' created/ configured successfully."));
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Information);
        QVERIFY(m_app->ended);
        QCOMPARE(env.exit.count, ends + 1);
        QCOMPARE(textfiles::readLines(logPath()).size(), 1);
        const QString ini = textfiles::readText(odbcIni());
        QVERIFY2(ini.contains(chosen), qPrintable(ini));
    }
};

QTEST_MAIN(ShellDsnCreate)
#include "shell_dsn_create.moc"
