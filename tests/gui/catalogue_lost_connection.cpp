// The server stops while the catalogue window browses: the lost connection is said once, in the
// one text both programs use, and the next action connects again (or says once more that it
// cannot).
#include "app/Desk.h"
#include "catalogue/Navigatez.h"
#include "common/AppContext.h"
#include "common/LostConnectionNotice.h"
#include "db/ServerErrors.h"
#include "support/ServerCluster.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

TestEnvironment::Options onTheServer() {
    TestEnvironment::Options options;
    options.server = true;
    return options;
}

} // namespace

class CatalogueLostConnection : public QObject {
    Q_OBJECT

    TestEnvironment env{onTheServer()};
    std::unique_ptr<AppContext> app;
    std::unique_ptr<Desk> desk;
    Navigatez* window = nullptr;

    void next() {
        QTest::mouseClick(window->findChild<QPushButton*>("Nextz"), Qt::LeftButton);
        QCoreApplication::processEvents(); // the action is over
    }
    QString shownTitle() { return window->findChild<QLineEdit*>("Text1_8")->text(); }
    QStringList boxTexts() const {
        QStringList texts;
        for (const ShownMessage& m : env.messages.shown)
            texts << m.text;
        return texts;
    }
    void serverReachable(bool reachable) {
        env.server()->exec("postgres", QString("ALTER DATABASE library ALLOW_CONNECTIONS %1")
                                           .arg(reachable ? "true" : "false"));
        if (!reachable)
            env.server()->rows("postgres", "SELECT pg_terminate_backend(pid, 10000) FROM "
                                           "pg_stat_activity WHERE datname = 'library'");
    }

private slots:
    void init() {
        env.clearTables();
        env.exec("INSERT INTO Libenm (Document_ID, Title_Descript) VALUES ('D1', 'Haulage'), "
                 "('D2', 'Shafts'), ('D3', 'Pumps'), ('D4', 'Washery')");
        app = env.makeContext();
        // As start-up wires the program's connection.
        app->LibConnection.setConnectionString(app->config.connectionString());
        sayLostConnectionOnce(app->LibConnection, env.messages);
        app->LibConnection.open();
        app->state.setCatalogueCount(4);
        desk = std::make_unique<Desk>(*app);
        window = &desk->navigatez();
        window->ShowCount(4);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        env.messages.shown.clear();
    }
    void cleanup() {
        serverReachable(true);
        desk.reset();
        app.reset();
    }

    void saidOnceAndConnectedAgain() {
        next();
        QCOMPARE(shownTitle(), QString("Shafts"));
        serverReachable(false);
        next();
        QCOMPARE(boxTexts(), QStringList{db::lostConnectionText()});
        QCOMPARE(env.messages.shown.at(0).icon, MsgIcon::Exclamation);
        // Still down: the next action tries again and says so once more.
        next();
        QCOMPARE(boxTexts().size(), 2);
        QCOMPARE(boxTexts().at(1), db::lostConnectionText());
        serverReachable(true);
        window->findChild<QLineEdit*>("Text2")->setText("1");
        QCoreApplication::processEvents();
        QCOMPARE(shownTitle(), QString("Haulage"));
        QCOMPARE(boxTexts().size(), 2);
    }
};

QTEST_MAIN(CatalogueLostConnection)
#include "catalogue_lost_connection.moc"
