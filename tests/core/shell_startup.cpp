#include "common/AccessPassword.h"
#include "common/AppError.h"
#include "shell/StartupSteps.h"
#include "shell/StoredPassword.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <stdexcept>

using startup::StepResult;

class ShellStartup : public QObject {
    Q_OBJECT

    TestEnvironment env{TestEnvironment::Options{false, false}};

    QString settingsFile() const { return env.home() + "/.config/Quirelle/Quirelle.conf"; }

private slots:
    void runTrapped_data() {
        QTest::addColumn<int>("error"); // 0: the step succeeds, -1: a failure of another kind
        QTest::addColumn<StepResult>("result");
        QTest::newRow("succeeds") << 0 << StepResult::Done;
        QTest::newRow("folder exists") << int(ErrorCode::PathFileAccess) << StepResult::Skipped;
        QTest::newRow("path not found") << int(ErrorCode::PathNotFound) << StepResult::Skipped;
        QTest::newRow("no documents folder")
            << int(ErrorCode::FolderNotDetected) << StepResult::Ended;
        QTest::newRow("file not found") << int(ErrorCode::FileNotFound) << StepResult::Ended;
        QTest::newRow("not connected") << int(ErrorCode::ConnectionClosed) << StepResult::Ended;
        QTest::newRow("other kind of failure") << -1 << StepResult::Ended;
    }
    void runTrapped() {
        QFETCH(int, error);
        QFETCH(StepResult, result);
        QCOMPARE(startup::runTrapped([error] {
                     if (error == -1) throw std::runtime_error("broken");
                     if (error != 0) throw AppError(error, "failed");
                 }),
                 result);
    }

    void folderErrors() {
        const QString base = env.home() + "/folders";
        QDir().mkpath(base);
        const auto errorOf = [](const std::function<void()>& step) {
            try {
                step();
            } catch (const AppError& e) {
                return e.number();
            }
            return 0;
        };
        QCOMPARE(errorOf([&] { startup::MkDir(base + "/new"); }), 0);
        QCOMPARE(errorOf([&] { startup::MkDir(base + "/new"); }), int(ErrorCode::PathFileAccess));
        QCOMPARE(errorOf([&] { startup::MkDir(base + "/missing/new"); }),
                 int(ErrorCode::PathNotFound));
        QCOMPARE(errorOf([&] { startup::ChDir(base + "/missing"); }), int(ErrorCode::PathNotFound));
    }

    void prepareFolders_firstAndLaterStarts() {
        QDir(env.documentsFolder() + "/Quirelle").removeRecursively();
        for (int start = 1; start <= 2; ++start) {
            auto app = env.makeContext();
            QVERIFY(startup::prepareFolders(*app));
            QCOMPARE(app->ResultsFolder, env.documentsFolder() + "/Quirelle/Results");
            QVERIFY(QFileInfo(app->ResultsFolder).isDir());
            QCOMPARE(QDir::currentPath(), env.documentsFolder() + "/Quirelle");
        }
    }

    void prepareFolders_endsWithoutDocumentsFolder() {
        // A plain file where the documents folder should be: there is no usable folder.
        QDir(env.documentsFolder()).removeRecursively();
        QFile blocker(env.documentsFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto app = env.makeContext();
        QVERIFY(!startup::prepareFolders(*app));
        QVERIFY(app->ResultsFolder.isEmpty());
        QFile::remove(env.documentsFolder());
        QDir().mkpath(env.documentsFolder());
    }

    void defaultPasswordIsStoredOnceAndHashed() {
        QFile::remove(settingsFile());
        auto app = env.makeContext();
        QVERIFY(storedpassword::storeDefaultOnce(*app));
        const QString stored = storedpassword::read(*app);
        QVERIFY(!stored.contains("pelmo"));
        QVERIFY(password::matches("pelmo", stored));
        QVERIFY(!password::matches("Pelmo", stored));

        QVERIFY(!storedpassword::storeDefaultOnce(*app));
        QCOMPARE(storedpassword::read(*app), stored);

        storedpassword::write(*app, "");
        QVERIFY(!storedpassword::storeDefaultOnce(*app)); // an empty password is the user's too
        QVERIFY(password::matches("", storedpassword::read(*app)));
        QVERIFY(!password::matches("pelmo", storedpassword::read(*app)));
    }
};

QTEST_GUILESS_MAIN(ShellStartup)
#include "shell_startup.moc"
