#include "app/Desk.h"
#include "app/Startup.h"
#include "common/AppContext.h"
#include "shell/Main.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

// The exit label appears when the pointer is over the exit picture and stays while the
// pointer goes down onto the label itself.
class ShellExitLabel : public QObject {
    Q_OBJECT

    TestEnvironment env;

private slots:
    void pointerReachesTheLabelFromThePicture() {
        auto app = env.makeContext();
        Desk desk(*app);
        Startup(*app, desk).init();
        Main& main = desk.main();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QWidget* frame = main.findChild<QWidget*>("Frame1");
        QWidget* picture = main.findChild<QWidget*>("Image5");
        QWidget* label = main.findChild<QWidget*>("Label4");
        QVERIFY(frame && picture && label);

        // Straight down from the picture's centre to the label's centre, one pixel at a time,
        // each move delivered to whatever lies under the pointer.
        const int x = picture->geometry().center().x();
        for (int y = picture->geometry().center().y(); y <= label->geometry().center().y(); ++y) {
            const QPoint at(x, y);
            QWidget* under = frame->childAt(at);
            if (!under || !under->isVisible()) under = frame;
            const QPointF local = under->mapFrom(frame, QPointF(at));
            QMouseEvent move(QEvent::MouseMove, local, under->mapToGlobal(local), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(under, &move);
            QVERIFY2(label->isVisible(), qPrintable(QString("label hidden at y = %1").arg(y)));
        }
    }
};

QTEST_MAIN(ShellExitLabel)
#include "shell_exit_label.moc"
