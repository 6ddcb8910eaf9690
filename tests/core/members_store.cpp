// The member register's statements and the registration's write, against a real database.
#include "common/AppContext.h"
#include "common/AppError.h"
#include "members/MemberStore.h"
#include "support/TestEnvironment.h"

#include <QtTest>

Q_DECLARE_METATYPE(db::BoundSql)

namespace {

// Three members; the third numbered beyond the 16-bit range, with a two-line address.
const char* const Members = R"(
INSERT INTO RegdUsers VALUES (1, 'E&M-1', 'Asha Rao', 'Quarter 4, Colliery Road', '2026-01-05');
INSERT INTO RegdUsers VALUES (2, 'e&m-2', 'Bimal O''Neil', 'Hostel 2', '2019-11-30');
INSERT INTO RegdUsers VALUES (40000, 'E&M-40000', 'Chitra Sen', 'Block B)"
                            "\r\n"
                            R"(Works Township',
  '2026-03-01');
)";

const char* const Columns =
    "SELECT Record_ID, User_ID, User_Name, User_Address, User_RegDate FROM RegdUsers";

} // namespace

class MembersStoreTest : public QObject {
    Q_OBJECT
    TestEnvironment env;
    std::unique_ptr<AppContext> app;

    db::Connection& connection() { return TestEnvironment::libraryOf(*app); }
    MemberStore store() { return MemberStore(connection()); }

    static MemberRecord entry(const QString& id, const QString& name, const QString& address,
                              const QDate& date) {
        MemberRecord m;
        m.User_ID = id;
        m.User_Name = name;
        m.User_Address = address;
        m.User_RegDate = date;
        return m;
    }

private slots:
    void init() {
        env.clearTables();
        app = env.makeContext();
    }
    void cleanup() { app.reset(); }

    void statements_data() {
        QTest::addColumn<db::BoundSql>("statement");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("all rows, every column in table order, the register's order")
            << MemberStore::allRowsStatement()
            << "SELECT Record_ID, User_ID, User_Name, User_Address, User_RegDate FROM RegdUsers "
               "ORDER BY Record_ID"
            << QVariantList{};
        QTest::newRow("one member, the number bound")
            << MemberStore::rowByIdStatement(40000)
            << "SELECT Record_ID, User_ID, User_Name, User_Address, User_RegDate FROM RegdUsers "
               "WHERE Record_ID = ?"
            << QVariantList{40000};
        // The ID as typed: the column's collation compares.
        QTest::newRow("existence, the ID as typed")
            << MemberStore::existsStatement("e&m-7")
            << "SELECT User_ID FROM RegdUsers WHERE User_ID = ?" << QVariantList{"e&m-7"};
        QTest::newRow("existence, a quote stays in the value")
            << MemberStore::existsStatement("o'neil")
            << "SELECT User_ID FROM RegdUsers WHERE User_ID = ?" << QVariantList{"o'neil"};
    }
    void statements() {
        QFETCH(db::BoundSql, statement);
        QTEST(statement.sql, "sql");
        QTEST(statement.params, "params");
    }

    void listLinesInTheOrderReturned() {
        env.exec(Members);
        const QList<MemberStore::ListLine> lines = store().listLines();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].recordId, 1);
        QCOMPARE(lines[0].text, QString("E&M-1   Asha Rao"));
        QCOMPARE(lines[1].text, QString("e&m-2   Bimal O'Neil"));
        QCOMPARE(lines[2].recordId, 40000);
        QCOMPARE(lines[2].text, QString("E&M-40000   Chitra Sen"));
    }

    void emptyRegister() {
        QVERIFY(store().listLines().isEmpty());
        qint32 last = 17;
        store().readLastRecordId(last);
        QCOMPARE(last, 17); // kept: there is no last row
    }

    void lastRecordId() {
        env.exec(Members);
        qint32 last = 0;
        store().readLastRecordId(last);
        QCOMPARE(last, 40000);
    }

    void withoutConnectionTheLastRecordIdIsKept() {
        qint32 last = 5;
        MemberStore(app->LibConnection).readLastRecordId(last); // never opened
        QCOMPARE(last, 5);
        try {
            MemberStore(app->LibConnection).listLines();
            QFAIL("the list was read without a connection");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrorCode::ConnectionClosed);
        }
    }

    void memberByRecordNumber() {
        env.exec(Members);
        const std::optional<MemberRecord> m = store().member(40000);
        QVERIFY(m);
        QCOMPARE(m->Record_ID, 40000);
        QCOMPARE(m->User_ID, QString("E&M-40000"));
        QCOMPARE(m->User_Name, QString("Chitra Sen"));
        QCOMPARE(m->User_Address, QString("Block B\r\nWorks Township"));
        QCOMPARE(m->User_RegDate, QDate(2026, 3, 1));
        QVERIFY(!store().member(3));
    }

    void existenceIgnoresLetterCase_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("found");
        QTest::newRow("as stored") << "E&M-1" << true;
        QTest::newRow("lower case of an upper-case ID") << "e&m-1" << true;
        QTest::newRow("stored in lower case") << "E&M-2" << true;
        QTest::newRow("not registered") << "E&M-3" << false;
        QTest::newRow("a quote") << "it's" << false;
        QTest::newRow("empty") << "" << false;
    }
    void existenceIgnoresLetterCase() {
        QFETCH(QString, id);
        QFETCH(bool, found);
        env.exec(Members);
        QCOMPARE(store().exists(id), found);
    }

    // The ID is passed as typed and the column's collation decides: NOCASE (A to Z) on the file,
    // citext on the server. The member found is the one registered, as stored.
    void theDatabaseDecidesWhichMember_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("onFile");
        QTest::addColumn<bool>("onServer");
        QTest::newRow("ASCII, as stored") << "E&M-1"
                                          << "E&M-1" << true << true;
        QTest::newRow("ASCII, mixed case") << "E&M-1"
                                           << "e&M-1" << true << true;
        QTest::newRow("é as typed") << "éclair"
                                    << "éclair" << true << true;
        QTest::newRow("é against É") << "éclair"
                                     << "ÉCLAIR" << false << true;
        QTest::newRow("ü as typed") << "müller-1"
                                    << "müller-1" << true << true;
        QTest::newRow("ü against Ü") << "müller-1"
                                     << "MÜLLER-1" << false << true;
        QTest::newRow("ß as typed") << "straße"
                                    << "straße" << true << true;
        QTest::newRow("ß against SS") << "straße"
                                      << "STRASSE" << false << false;
        QTest::newRow("ﬁ as typed") << "ﬁle7"
                                    << "ﬁle7" << true << true;
        QTest::newRow("ﬁ against FI") << "ﬁle7"
                                      << "FILE7" << false << false;
        QTest::newRow("ı as typed") << "ıdris"
                                    << "ıdris" << true << true;
        QTest::newRow("ı, the ASCII letters in upper case") << "ıdris"
                                                            << "ıDRIS" << true << true;
        QTest::newRow("ı against I") << "ıdris"
                                     << "IDRIS" << false << false;
        // Registered in upper case, as IDs were typed to match the old upper-cased lookup.
        QTest::newRow("stored in upper case") << "ÉCLAIR-9"
                                              << "ÉCLAIR-9" << true << true;
        QTest::newRow("stored in upper case, typed in lower") << "ÉCLAIR-9"
                                                              << "éclair-9" << false << true;
    }
    void theDatabaseDecidesWhichMember() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, onFile);
        QFETCH(bool, onServer);
        store().add(entry(stored, "N", "A", QDate(2026, 3, 14)));
        const bool found = env.onServer() ? onServer : onFile;
        QCOMPARE(store().exists(typed), found);
        QCOMPARE(store().storedId(typed), found ? std::optional<QString>(stored) : std::nullopt);
    }

    // A second registration that the database takes as the first ID is refused; one it keeps
    // apart is registered, and each ID then finds its own member.
    void duplicatesAsTheDatabaseDecides_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("onFile");
        QTest::addColumn<bool>("onServer");
        QTest::newRow("ASCII, mixed case") << "E&M-1"
                                           << "e&M-1" << true << true;
        QTest::newRow("é and É") << "éclair"
                                 << "ÉCLAIR" << false << true;
        QTest::newRow("ü and Ü") << "müller-1"
                                 << "MÜLLER-1" << false << true;
        QTest::newRow("ß and SS") << "straße"
                                  << "STRASSE" << false << false;
        QTest::newRow("ﬁ and FI") << "ﬁle7"
                                  << "FILE7" << false << false;
        QTest::newRow("ı and I") << "ıdris"
                                 << "IDRIS" << false << false;
    }
    void duplicatesAsTheDatabaseDecides() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, onFile);
        QFETCH(bool, onServer);
        const bool refused = env.onServer() ? onServer : onFile;
        store().add(entry(first, "First", "A", QDate(2026, 3, 14)));
        try {
            store().add(entry(second, "Second", "B", QDate(2026, 3, 14)));
            QVERIFY2(!refused, "the second ID was registered");
        } catch (const AppError& e) {
            QVERIFY2(refused, qPrintable(e.description()));
            QVERIFY(MemberStore::isDuplicateId(e));
        }
        QCOMPARE(store().storedId(first), std::optional<QString>(first));
        QCOMPARE(store().storedId(second), std::optional<QString>(refused ? first : second));
    }

    void aQuoteInAnIdIsFound() {
        env.exec("INSERT INTO RegdUsers (User_ID, User_Name) VALUES ('d''souza', 'D''Souza')");
        QVERIFY(store().exists("D'Souza"));
        QCOMPARE(store().storedId("D'Souza"), std::optional<QString>("d'souza"));
    }

    void addStoresEveryColumn() {
        env.exec(Members);
        const MemberRecord saved =
            store().add(entry("e&m-41", " ", "Line one\r\nLine two", QDate(2026, 2, 28)));
        QCOMPARE(saved.Record_ID, 40001);
        QCOMPARE(saved.User_ID, QString("e&m-41"));
        QCOMPARE(saved.User_Name, QString(" "));
        const QList<QStringList> rows = env.rows(QString(Columns) + " WHERE Record_ID = 40001");
        QCOMPARE(rows, (QList<QStringList>{
                           {"40001", "e&m-41", " ", "Line one\r\nLine two", "2026-02-28"}}));
    }

    void firstMemberGetsNumberOne() {
        const MemberRecord saved = store().add(entry("", "N", "A", QDate(2026, 3, 14)));
        QCOMPARE(saved.Record_ID, 1);
        QCOMPARE(env.rows(Columns), (QList<QStringList>{{"1", "", "N", "A", "2026-03-14"}}));
    }

    void duplicateInAnotherCaseIsRefused() {
        env.exec(Members);
        try {
            store().add(entry("e&M-1", "Another", "Elsewhere", QDate(2026, 3, 14)));
            QFAIL("a second E&M-1 was added");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrorCode::IntegrityViolation);
            QVERIFY(MemberStore::isDuplicateId(e));
        }
        QCOMPARE(env.rows("SELECT count(*) FROM RegdUsers").at(0).at(0), QString("3"));
    }

    void otherFailuresAreNoDuplicate() {
        try {
            MemberStore(app->LibConnection).add(entry("X", "N", "A", QDate(2026, 3, 14)));
            QFAIL("added without a connection");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrorCode::ConnectionClosed);
            QVERIFY(!MemberStore::isDuplicateId(e));
        }
    }
};

QTEST_GUILESS_MAIN(MembersStoreTest)
#include "members_store.moc"
