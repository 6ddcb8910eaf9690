// When two IDs are one: the engine's own collation decides, and the program's rule agrees with
// what the database's unique index and "=" do with the same two IDs.
#include "common/AppContext.h"
#include "common/AppError.h"
#include "db/IdRule.h"
#include "support/TestEnvironment.h"

#include <QtTest>

class DbIdRuleTest : public QObject {
    Q_OBJECT
    TestEnvironment env;
    std::unique_ptr<AppContext> app;

    db::Connection& connection() { return TestEnvironment::libraryOf(*app); }

private slots:
    void init() {
        env.clearTables();
        app = env.makeContext();
    }
    void cleanup() { app.reset(); }

    void sameAsTheDatabase_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("onFile");
        QTest::addColumn<bool>("onServer");
        QTest::newRow("ASCII, mixed case") << "e&m-5" << "E&M-5" << true << true;
        QTest::newRow("ASCII, other ID") << "E&M-5" << "E&M-6" << false << false;
        QTest::newRow("letter for letter") << "café-2" << "café-2" << true << true;
        QTest::newRow("é against É") << "café-2" << "CAFÉ-2" << false << true;
        QTest::newRow("ASCII part folds, é stays") << "CAFé-2" << "café-2" << true << true;
        QTest::newRow("ü against Ü") << "müller-1" << "MÜLLER-1" << false << true;
        QTest::newRow("ß against SS") << "straße" << "STRASSE" << false << false;
        QTest::newRow("ß, ASCII folded") << "straße" << "STRAßE" << true << true;
        QTest::newRow("ligature fi against FI") << "ﬁle7" << "FILE7" << false << false;
        QTest::newRow("dotless ı against I") << "ıdris" << "IDRIS" << false << false;
        QTest::newRow("dotless ı, ASCII folded") << "ıdris" << "ıDRIS" << true << true;
    }
    void sameAsTheDatabase() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, onFile);
        QFETCH(bool, onServer);
        const bool expected = env.onServer() ? onServer : onFile;
        QCOMPARE(db::idrule::same(connection(), a, b), expected);
        if (!env.onServer()) QCOMPARE(db::idrule::sameOnFile(a, b), onFile);

        // The unique index on User_ID takes the two as one exactly when the rule does.
        env.exec(QStringLiteral("INSERT INTO RegdUsers (Record_ID, User_ID, User_Name) "
                                "VALUES (1, '%1', 'First')")
                     .arg(a));
        bool refused = false;
        try {
            env.exec(QStringLiteral("INSERT INTO RegdUsers (Record_ID, User_ID, User_Name) "
                                    "VALUES (2, '%1', 'Second')")
                         .arg(b));
        } catch (...) {
            refused = true;
        }
        QCOMPARE(refused, expected);
    }

    void controlCharacters_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "AB-12" << false;
        QTest::newRow("letters of other alphabets") << "Ольга-ß-ı" << false;
        QTest::newRow("no-break space") << QString("A\u00A0B") << false;
        QTest::newRow("NUL") << QString::fromUtf16(u"AB\u0000CD", 5) << true;
        QTest::newRow("tab") << "A\tB" << true;
        QTest::newRow("line break") << "A\nB" << true;
        QTest::newRow("DEL") << "A\x7F" << true;
        QTest::newRow("C1 control") << QString("A\u0085B") << true;
        QTest::newRow("last C1 control") << QString("A\u009F") << true;
    }
    void controlCharacters() {
        QFETCH(QString, id);
        QFETCH(bool, refused);
        QCOMPARE(db::idrule::hasControlCharacter(id), refused);
    }
};

QTEST_GUILESS_MAIN(DbIdRuleTest)
#include "db_idrule_test.moc"
