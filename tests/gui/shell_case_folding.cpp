#include "app/Desk.h"
#include "app/Startup.h"
#include "common/AppContext.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QtTest>

// Whether searches fold letter case for every alphabet is told at start-up when they cannot.
class ShellCaseFolding : public QObject {
    Q_OBJECT

    TestEnvironment env;

    QStringList startWithModule(const QString& module) {
        env.messages.shown.clear();
        auto app = env.makeContext();
        if (!module.isNull()) app->LibConnection.setCaseFoldingModule(module);
        Desk desk(*app);
        if (!Startup(*app, desk).init()) return {"ended"};
        QStringList texts;
        for (const ShownMessage& m : env.messages.shown)
            texts << m.text;
        return texts;
    }

private slots:
    void foldingInForceIsNotMentioned() { QCOMPARE(startWithModule(QString()), QStringList()); }

    void missingModuleIsTold() {
        const QString missing = env.home() + "/no-such-module.so";
        const QStringList shown = startWithModule(missing);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0], "Searches will ignore letter case only for the letters A to Z: the "
                           "module '" +
                               missing +
                               "' that folds the letters of every alphabet could not be loaded.");
        QCOMPARE(env.messages.shown[0].icon, MsgIcon::Exclamation);
        QVERIFY(!QApplication::overrideCursor()); // the run goes on with the normal pointer
    }
};

QTEST_MAIN(ShellCaseFolding)
#include "shell_case_folding.moc"
