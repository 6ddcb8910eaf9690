#include "app/Desk.h"
#include "common/AppContext.h"
#include "shell/prginfo.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

// The program information window leads to the user guide that ships with the programs.
class ShellProgramInfo : public QObject {
    Q_OBJECT

    TestEnvironment env;

private slots:
    void guideOpensThroughTheShell() {
        auto app = env.makeContext();
        Desk desk(*app);
        prginfo& info = desk.programInfo();
        info.show();
        auto* guide = info.findChild<QPushButton*>("Guide");
        QVERIFY(guide);
        QCOMPARE(guide->text(), QStringLiteral("User &Guide"));
        QVERIFY(guide->isEnabled());

        QTest::mouseClick(guide, Qt::LeftButton);
        // The guide of this build, beside its empty database: build/share/quirelle/guide.
        const QString expected =
            QDir::cleanPath(QStringLiteral(QUIRELLE_BIN_DIR "/../share/quirelle/guide/index.html"));
        QVERIFY(QFileInfo(expected).isFile());
        QCOMPARE(env.shell.requests.size(), 1);
        QCOMPARE(env.shell.requests[0].verb, QStringLiteral("open"));
        QCOMPARE(env.shell.requests[0].file, expected);
        QCOMPARE(env.shell.requests[0].parameters, QString());
        QCOMPARE(env.messages.shown.size(), 0);
        // The window stays open beside the guide.
        QVERIFY(info.isVisible());
    }

    void guideAccessibleByItsCaption() {
        auto app = env.makeContext();
        Desk desk(*app);
        prginfo& info = desk.programInfo();
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        auto* guide = info.findChild<QPushButton*>("Guide");
        QVERIFY(guide);
        const int before = env.shell.requests.size();
        info.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&info));
        QTest::keyClick(&info, Qt::Key_G, Qt::AltModifier);
        QTRY_COMPARE(env.shell.requests.size(), before + 1);
    }
};

QTEST_MAIN(ShellProgramInfo)
#include "shell_program_info.moc"
