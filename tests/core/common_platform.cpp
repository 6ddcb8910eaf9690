#include "common/AccessPassword.h"
#include "common/AppError.h"
#include "common/AppPaths.h"
#include "common/FileChooser.h"
#include "common/QtSettingsStore.h"
#include "common/ShellService.h"
#include "common/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// The helpers that reach the user's folders and settings, each under its own temporary HOME.
class CommonPlatform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void documentsFolderIsCreated();
    void unknownFolderNumber_data();
    void unknownFolderNumber();

    void settingsRoundTrip();
    void settingsThatCannotBeSavedRaise();

    void joinPaths_data();
    void joinPaths();
    void safeFileNames_data();
    void safeFileNames();
    void buildFolderIsTheApplicationFolder();

    void passwordMatches_data();
    void passwordMatches();
    void passwordHashIsSaltedAndNotPlain();

    void fileFilter_data();
    void fileFilter();
    void siblingNames_data();
    void siblingNames();

private:
    QTemporaryDir m_home;
};

void CommonPlatform::initTestCase() {
    QVERIFY(m_home.isValid());
    qputenv("HOME", m_home.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    QStandardPaths::setTestModeEnabled(false);
}

void CommonPlatform::documentsFolderIsCreated() {
    const QString expected = m_home.filePath("Documents");
    QVERIFY(!QFileInfo::exists(expected));
    QCOMPARE(SpecialFolderPath(5), expected);
    QVERIFY(QFileInfo(expected).isDir());
    QCOMPARE(SpecialFolderPath(5), expected); // a second call finds it
}

void CommonPlatform::unknownFolderNumber_data() {
    QTest::addColumn<int>("folder");
    QTest::newRow("desktop") << 0;
    QTest::newRow("favorites") << 6;
    QTest::newRow("negative") << -1;
}

void CommonPlatform::unknownFolderNumber() {
    QFETCH(int, folder);
    try {
        SpecialFolderPath(folder);
        QFAIL("no error raised");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), 513);
        QCOMPARE(e.source(), QStringLiteral("SpecialFolder"));
        QCOMPARE(e.description(), QStringLiteral("The folder path could not be detected"));
    }
}

void CommonPlatform::settingsRoundTrip() {
    QtSettingsStore store;
    QVERIFY(!store.contains("Quirelle", "Version", "LibPwd"));
    QCOMPARE(store.value("Quirelle", "Version", "LibPwd"), QString());
    store.setValue("Quirelle", "Version", "LibPwd", "stored");
    QVERIFY(store.contains("Quirelle", "Version", "LibPwd"));
    QCOMPARE(QtSettingsStore().value("Quirelle", "Version", "LibPwd"), QStringLiteral("stored"));
    QVERIFY(!store.contains("Quirelle Reports", "Version", "LibPwd"));
    QVERIFY(QFileInfo(m_home.filePath(".config/Quirelle/Quirelle.conf")).isFile());
}

void CommonPlatform::settingsThatCannotBeSavedRaise() {
    QVERIFY(QDir().mkpath(m_home.filePath(".config/Blocked/Blocked.conf")));
    QtSettingsStore store;
    try {
        store.setValue("Blocked", "Version", "LibPwd", "x");
        QFAIL("no error raised");
    } catch (const AppError& e) {
        QCOMPARE(e.number(), ErrorCode::PathFileAccess);
    }
}

void CommonPlatform::joinPaths_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("joined");
    QTest::newRow("plain") << "/home/u/Documents"
                           << "Quirelle"
                           << "/home/u/Documents/Quirelle";
    QTest::newRow("trailing separator") << "/home/u/"
                                        << "Results"
                                        << "/home/u/Results";
    QTest::newRow("leading separator") << "/home/u"
                                       << "/Results"
                                       << "/home/u/Results";
    QTest::newRow("blank in a name") << "/d"
                                     << "Quirelle Reports"
                                     << "/d/Quirelle Reports";
    QTest::newRow("no folder") << ""
                               << "LibSets.txt"
                               << "LibSets.txt";
}

void CommonPlatform::joinPaths() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QTEST(paths::join(a, b), "joined");
    QCOMPARE(paths::join("/x", "y", "z.txt"), QStringLiteral("/x/y/z.txt"));
}

void CommonPlatform::safeFileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("kept as is") << "05-03-2024-A. Member (M17)"
                                << "05-03-2024-A. Member (M17)";
    QTest::newRow("slash") << "Issued to ../M/1"
                           << "Issued to .._M_1";
    QTest::newRow("backslash") << "a\\b"
                               << "a_b";
    QTest::newRow("NUL and controls") << QString("a") + QChar(0) + "b\tc"
                                      << "a_b_c";
    QTest::newRow("dot dot") << ".."
                             << "__";
    QTest::newRow("refused elsewhere") << "a:b*c?d\"e<f>g|h"
                                       << "a_b_c_d_e_f_g_h";
}

void CommonPlatform::safeFileNames() {
    QFETCH(QString, name);
    QTEST(paths::safeFileName(name), "safe");
}

void CommonPlatform::buildFolderIsTheApplicationFolder() {
    // Programs of a build keep the library in the user's data folder, never in the build tree.
    QCOMPARE(paths::applicationFolder(), m_home.filePath(".local/share/Quirelle"));
    QVERIFY(!paths::applicationFolder().startsWith(QCoreApplication::applicationDirPath()));
}

void CommonPlatform::passwordMatches_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("exact") << "pelmo"
                           << "pelmo" << true;
    QTest::newRow("letter case counts") << "pelmo"
                                        << "Pelmo" << false;
    QTest::newRow("trailing blank counts") << "pelmo"
                                           << "pelmo " << false;
    QTest::newRow("prefix") << "pelmo"
                            << "pelm" << false;
    QTest::newRow("empty typed") << "pelmo"
                                 << "" << false;
    QTest::newRow("hashed empty") << ""
                                  << "" << true;
    QTest::newRow("beyond latin") << QString::fromUtf8("ключ€") << QString::fromUtf8("ключ€")
                                  << true;
}

void CommonPlatform::passwordMatches() {
    QFETCH(QString, password);
    QFETCH(QString, typed);
    QTEST(password::matches(typed, password::hash(password)), "matches");
}

void CommonPlatform::passwordHashIsSaltedAndNotPlain() {
    const QString a = password::hash("pelmo");
    const QString b = password::hash("pelmo");
    QVERIFY(a != b);
    QVERIFY(!a.contains("pelmo"));
    QVERIFY(password::matches("", QString())); // no key: the empty password
    QVERIFY(!password::matches("x", QString()));
    QVERIFY(!password::matches("pelmo", "pelmo")); // a stored text in the clear is no hash
    QVERIFY(!password::matches("pelmo", a.left(a.size() - 4)));
}

void CommonPlatform::fileFilter_data() {
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("qt");
    QTest::newRow("database") << "MS Access file (*.mdb,*.mde)|*.mdb;*.mde"
                              << "MS Access file (*.mdb,*.mde) (*.mdb *.mde)";
    QTest::newRow("two pairs") << "Pictures|*.jpg;*.gif|All files|*.*"
                               << "Pictures (*.jpg *.gif);;All files (*.*)";
    QTest::newRow("empty") << ""
                           << "";
}

void CommonPlatform::fileFilter() {
    QFETCH(QString, pipe);
    QTEST(qtFileFilter(pipe), "qt");
}

void CommonPlatform::siblingNames_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("executable");
    QTest::newRow("main") << "Quirelle.exe"
                          << "quirelle";
    QTest::newRow("reports") << "Quirelle Reports.exe"
                             << "quirelle-reports";
    QTest::newRow("letter case") << "QUIRELLE REPORTS.EXE"
                                 << "quirelle-reports";
    QTest::newRow("a report file") << "/home/x/LibReport.txt"
                                   << "";
    QTest::newRow("another program") << "notepad.exe"
                                     << "";
}

void CommonPlatform::siblingNames() {
    QFETCH(QString, file);
    QTEST(siblingExecutableName(file), "executable");
}

QTEST_GUILESS_MAIN(CommonPlatform)
#include "common_platform.moc"
