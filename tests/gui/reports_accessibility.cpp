#include "reports_fixture.h"
#include "support/Accessibility.h"

// Every control of the report window and its information window is named for assistive
// technology.
class ReportsAccessibility : public QObject {
    Q_OBJECT
    ReportsFixture f;

private slots:
    void everyControlIsNamed() {
        f.open();
        QStringList unnamed = accessibility::unnamedControls(f.window.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        f.click("Products");
        QWidget* info = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == "prginfo") info = w;
        QVERIFY(info);
        unnamed = accessibility::unnamedControls(info);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        info->close();
        f.close();
    }
};

QTEST_MAIN(ReportsAccessibility)
#include "reports_accessibility.moc"
