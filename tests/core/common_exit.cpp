#include "common/ProcessExit.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>
#include <cstdio>

// The production exit, watched from outside: this executable runs itself as the child.
class CommonExit : public QObject {
    Q_OBJECT
private slots:
    void endsAtOnceWithPendingOutputWritten();
};

void CommonExit::endsAtOnceWithPendingOutputWritten() {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("COMMON_EXIT_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardOutput(), QByteArray("written before the end"));
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("COMMON_EXIT_CHILD")) {
        std::fputs("written before the end", stdout); // still in the stream's buffer
        ProcessExit().end();
        std::fputs(" and after it", stdout);
        return 3;
    }
    QCoreApplication app(argc, argv);
    CommonExit test;
    return QTest::qExec(&test, argc, argv);
}

#include "common_exit.moc"
