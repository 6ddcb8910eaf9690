#include "app/Desk.h"
#include "app/Startup.h"
#include "common/AppContext.h"
#include "shell/Main.h"
#include "support/Accessibility.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// Every control of the shell's windows that a user acts on is named for assistive technology.
class ShellAccessibility : public QObject {
    Q_OBJECT

    TestEnvironment env;

private slots:
    void everyControlIsNamed_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("Main") << int(WindowId::Main);
        QTest::newRow("Navigatez") << int(WindowId::Navigatez);
        QTest::newRow("NewEntry") << int(WindowId::NewEntry);
        QTest::newRow("Presets") << int(WindowId::Presets);
        QTest::newRow("NewUser") << int(WindowId::NewUser);
        QTest::newRow("frmIssued") << int(WindowId::frmIssued);
        QTest::newRow("Session") << int(WindowId::Session);
        QTest::newRow("DSN_Create") << int(WindowId::DSN_Create);
        QTest::newRow("prginfo") << int(WindowId::prginfo);
    }
    void everyControlIsNamed() {
        QFETCH(int, window);
        auto app = env.makeContext();
        Desk desk(*app);
        Startup(*app, desk).init();
        QWidget& w = desk.window(WindowId(window));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList unnamed = accessibility::unnamedControls(&w);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }
};

QTEST_MAIN(ShellAccessibility)
#include "shell_accessibility.moc"
