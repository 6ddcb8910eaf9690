// The catalogue store on a real database: the same rows in the same order as the whole-table
// statements, the last record number without a walk, the rules of its writes, two desks
// appending at once, and the upgrade of an older library.
#include "catalogue/CatalogueSchema.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/CatalogueStore.h"
#include "common/AppContext.h"
#include "common/AppError.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/SchemaVersion.h"
#include "db/Statement.h"
#include "support/TestEnvironment.h"

#include <QtTest>
#include <atomic>
#include <thread>

namespace {

const char* const Rows = R"(
INSERT INTO Libenm (Record_No, Document_ID, Date_Published, Title_Descript, Date_Recorded,
  Database_ID) VALUES
  (3, '3/LIB', '1999-03-01', 'Incline haulage', '2004-05-12', 'R//3'),
  (7, '7/LIB', NULL, 'Shaft survey and report', '2004-06-01', 'R//7'),
  (9, '9/LIB', '2001-06-01', 'Washery report', '2005-01-20', 'R//9');
)";

int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

class CatalogueStoreTest : public QObject {
    Q_OBJECT
    TestEnvironment env;
    std::unique_ptr<AppContext> app;
    std::unique_ptr<catalogue::CatalogueStore> store;

    // The record numbers the whole-table form of a statement gives, in its order.
    QList<qint64> wholeTable(const db::BoundSql& sql) {
        db::Recordset rs;
        rs.open(sql.sql, sql.params, app->LibConnection);
        QList<qint64> numbers;
        for (; !rs.eof(); rs.moveNext())
            numbers << rs.integer(0);
        return numbers;
    }
    static QList<qint64> numbersOf(const QList<catalogue::SearchHit>& hits) {
        QList<qint64> numbers;
        for (const catalogue::SearchHit& hit : hits)
            numbers << hit.recordNo;
        return numbers;
    }
    EntryRecord entry(const QString& documentId) {
        EntryRecord r;
        r.databaseId = "R//" + documentId; // one row per Database ID
        r.documentId = documentId;
        r.titleDescript = "New title";
        r.datePublished = QDate(2003, 2, 1);
        r.dateRecorded = "14/03/26";
        return r;
    }

    bool hasDatabaseIdIndex() {
        return !env.rows(env.onServer() ? "SELECT indexname FROM pg_indexes WHERE indexname = "
                                          "'libenm_database_id'"
                                        : "SELECT name FROM sqlite_master WHERE type = 'index' "
                                          "AND name = 'Libenm_Database_ID'")
                    .isEmpty();
    }
    // The library as the release before made it: schema version 2, no index on Database_ID.
    void makeOlderLibrary() {
        env.exec(env.onServer() ? "DROP INDEX libenm_database_id; DROP TABLE member_pictures; "
                                  "UPDATE schema_version SET user_version = 2"
                                : "DROP INDEX Libenm_Database_ID; PRAGMA user_version = 2");
    }

private slots:
    // A new library holds the index from the start.
    void initTestCase() { QVERIFY(hasDatabaseIdIndex()); }

    void init() {
        env.clearTables();
        // The schema as shipped, whatever an upgrade case left.
        env.exec(env.onServer() ? "CREATE UNIQUE INDEX IF NOT EXISTS libenm_database_id ON "
                                  "libenm (database_id); UPDATE schema_version SET user_version = 3"
                                : "CREATE UNIQUE INDEX IF NOT EXISTS Libenm_Database_ID ON Libenm "
                                  "(Database_ID COLLATE NOCASE); PRAGMA user_version = 3");
        env.exec(Rows);
        app = env.makeContext();
        TestEnvironment::libraryOf(*app);
        store = std::make_unique<catalogue::CatalogueStore>(app->LibConnection);
    }
    void cleanup() {
        store.reset();
        app.reset();
    }

    void countAndLastRecordNumber() {
        QCOMPARE(store->count(), 3);
        QCOMPARE(store->lastRecordNo(), 9);
        env.clearTables();
        QCOMPARE(store->count(), 0);
        QCOMPARE(store->lastRecordNo(), 0);
    }

    void rowsByPositionAndNumber() {
        QCOMPARE(store->rowAt(0)->Record_No, 3);
        QCOMPARE(store->rowAt(2)->Record_No, 9);
        QVERIFY(!store->rowAt(3));
        QVERIFY(!store->rowAt(-1));
        const std::optional<DocumentRecord> row = store->row(7);
        QVERIFY(row);
        QCOMPARE(row->Title_Descript, QString("Shaft survey and report"));
        QVERIFY(!row->Date_Published.isValid());
        QCOMPARE(row->Date_Recorded, QDate(2004, 6, 1));
        QVERIFY(!store->row(8));
    }

    void searchesGiveTheWholeTableStatementsRows() {
        const catalogue::WordSearch search = catalogue::ParseWords("report", "Title_Descript");
        const QList<catalogue::SearchHit> words = store->wordSearch(search);
        QCOMPARE(numbersOf(words), wholeTable(catalogue::wordSearchStatement(search)));
        QCOMPARE(numbersOf(words), (QList<qint64>{7, 9}));
        QCOMPARE(words[0].documentId, QString("7/LIB"));
        QCOMPARE(words[0].title, QString("Shaft survey and report"));

        const QDate from(1999, 1, 1), to(2001, 12, 1);
        const QList<catalogue::SearchHit> dates = store->dateSearch("Date_Published", from, to);
        QCOMPARE(numbersOf(dates),
                 wholeTable(catalogue::dateRangeStatement("Date_Published", from, to)));
        QCOMPARE(numbersOf(dates), (QList<qint64>{3, 9}));
        QCOMPARE(dates[1].published, QDate(2001, 6, 1));
    }

    // On the server a word search in any text column can be answered from that column's trigram
    // index: the statement as the layer sends it matches the index's expression (the plan is
    // asked for with table scans ruled out, as a large catalogue would plan it).
    void wordSearchesCanUseTheServersTrigramIndexes() {
        if (!env.onServer()) QSKIP("the file's word index has its own tests");
        const QList<QStringList> indexes =
            env.rows("SELECT indexname FROM pg_indexes WHERE tablename = 'libenm' AND indexname "
                     "LIKE '%\\_words' ORDER BY indexname");
        QCOMPARE(indexes.size(), 15);
        db::Connection& connection = app->LibConnection;
        connection.run("SET enable_seqscan = off", {}).end();
        for (const QString& column : catalogue::SearchTexts()) {
            const QString index = "libenm_" + column.toLower() + "_words";
            if (!indexes.contains(QStringList{index})) continue; // a date column
            const db::BoundSql sql =
                catalogue::wordSearchStatement(catalogue::ParseWords("report survey", column));
            db::Statement plan = connection.run("EXPLAIN " + sql.sql, sql.params);
            QString lines;
            while (plan.next())
                lines += plan.text(0) + "\n";
            plan.end();
            QVERIFY2(lines.contains("Bitmap Index Scan on " + index), qPrintable(lines));
        }
        connection.run("RESET enable_seqscan", {}).end();
    }

    void dateSearchTakesOnlyTheTablesColumns() {
        QVERIFY(errorOf([&] {
                    store->dateSearch("Date_Published OR 1=1", QDate(1999, 1, 1),
                                      QDate(2001, 1, 1));
                }) != 0);
    }

    void writes() {
        store->append(entry("10/lib"));
        QCOMPARE(env.rows("SELECT Document_ID, Date_Recorded FROM Libenm WHERE Record_No = 10"),
                 (QList<QStringList>{{"10/LIB", "2026-03-14"}}));
        // An edit with no publication date leaves the stored one.
        EntryRecord edit = entry("3/lib");
        edit.datePublished = QDate();
        edit.titleDescript = "Edited title";
        store->update(3, edit);
        QCOMPARE(env.rows("SELECT Title_Descript, Date_Published FROM Libenm WHERE Record_No = 3"),
                 (QList<QStringList>{{"Edited title", "1999-03-01"}}));
        edit.dateRecorded = "31/02/26";
        QCOMPARE(errorOf([&] { store->update(3, edit); }), ErrorCode::TypeMismatch);
        QCOMPARE(errorOf([&] { store->update(8, edit); }), ErrorCode::NoCurrentRow);
        QCOMPARE(errorOf([&] { store->append(entry("7/LIB")); }), ErrorCode::IntegrityViolation);
        store->remove(9);
        QCOMPARE(store->count(), 3);
        QVERIFY(errorOf([&] { store->remove(9); }) != 0);
    }

    // A Database ID a row holds (another desk stored that serial number meanwhile) is refused
    // before anything is written, whatever Document ID comes with it.
    void databaseIdInUseIsRefused_data() {
        QTest::addColumn<QString>("databaseId");
        QTest::newRow("as stored") << "R//7";
        QTest::newRow("other letter case") << "r//7";
    }
    void databaseIdInUseIsRefused() {
        QFETCH(QString, databaseId);
        EntryRecord record = entry("10/LIB");
        record.databaseId = databaseId;
        QCOMPARE(errorOf([&] { store->append(record); }), entryappend::DatabaseIdInUse);
        QCOMPARE(store->count(), 3);
        QCOMPARE(store->lastRecordNo(), 9);
    }

    // Two desks that proposed the same serial number store it at the same moment: one row, and
    // the other desk hears that its Database ID is in use.
    void twoDesksAtOnce() {
        constexpr int Serials = 8;
        db::Connection other;
        other.setConnectionString(app->config.connectionString());
        other.open();
        catalogue::CatalogueStore storeB(other);
        for (int serial = 10; serial < 10 + Serials; ++serial) {
            std::atomic<int> ready{0};
            int failureA = 0, failureB = 0;
            auto desk = [&](catalogue::CatalogueStore& desk, const QString& documentId,
                            int& failure) {
                EntryRecord record = entry(documentId);
                record.databaseId = QString("R//%1").arg(serial);
                ++ready;
                while (ready.load() < 2) {
                }
                failure = errorOf([&] { desk.append(record); });
            };
            std::thread b([&] { desk(storeB, QString("%1/B").arg(serial), failureB); });
            desk(*store, QString("%1/A").arg(serial), failureA);
            b.join();
            QCOMPARE(QList<int>({failureA, failureB}).count(0), 1);
            QCOMPARE(failureA + failureB, entryappend::DatabaseIdInUse);
        }
        QCOMPARE(
            env.rows("SELECT count(*), count(DISTINCT Database_ID) FROM Libenm"),
            (QList<QStringList>{{QString::number(3 + Serials), QString::number(3 + Serials)}}));
    }

    // An older library gets the index on Database_ID at its upgrade, unless two of its rows share
    // one; then it keeps working without it. Either way the upgrade runs once.
    void upgradeOfAnOlderLibrary_data() {
        QTest::addColumn<QString>("moreRows");
        QTest::addColumn<bool>("indexed");
        QTest::newRow("every Database ID once") << "" << true;
        QTest::newRow("two rows without a Database ID")
            << "INSERT INTO Libenm (Document_ID) VALUES ('N1'), ('N2')" << true;
        QTest::newRow("a Database ID twice, in two letter cases")
            << "INSERT INTO Libenm (Document_ID, Database_ID) VALUES ('7/LIB-2', 'r//7')" << false;
    }
    void upgradeOfAnOlderLibrary() {
        QFETCH(QString, moreRows);
        QFETCH(bool, indexed);
        makeOlderLibrary();
        if (!moreRows.isEmpty()) env.exec(moreRows);
        QVERIFY(!hasDatabaseIdIndex());
        QCOMPARE(catalogue::upgradeCatalogueSchema(app->LibConnection), 3);
        QCOMPARE(db::schemaVersion(app->LibConnection), 3);
        QCOMPARE(hasDatabaseIdIndex(), indexed);
        // A server library of the version keeps the members' pictures in the database.
        if (env.onServer())
            QCOMPARE(env.rows("SELECT count(*) FROM member_pictures"), QList<QStringList>{{"0"}});
        QCOMPARE(catalogue::upgradeCatalogueSchema(app->LibConnection), 3); // once only

        const int rows = store->count();
        store->append(entry("20/LIB"));
        QCOMPARE(store->count(), rows + 1);
        EntryRecord record = entry("21/LIB");
        record.databaseId = "R//3";
        QCOMPARE(errorOf([&] { store->append(record); }), entryappend::DatabaseIdInUse);
        QCOMPARE(store->count(), rows + 1);
    }

    // A file of the first release gets the ledger's step of version 2 before this one.
    void upgradeOfAFirstReleaseFile() {
        if (env.onServer()) QSKIP("a library file; the server's schema begins at version 2");
        makeOlderLibrary();
        env.exec("DROP INDEX IssueRet_Doc_Open; DROP INDEX IssueRet_One_Open; "
                 "PRAGMA user_version = 1");
        QCOMPARE(catalogue::upgradeCatalogueSchema(app->LibConnection), 3);
        QCOMPARE(env.rows("SELECT name FROM sqlite_master WHERE name IN ('IssueRet_Doc_Open', "
                          "'IssueRet_One_Open', 'Libenm_Database_ID') ORDER BY name"),
                 (QList<QStringList>{
                     {"IssueRet_Doc_Open"}, {"IssueRet_One_Open"}, {"Libenm_Database_ID"}}));
    }

    void aClosedConnectionRaises() {
        app->LibConnection.close();
        QCOMPARE(errorOf([&] { store->count(); }), ErrorCode::ConnectionClosed);
        QCOMPARE(errorOf([&] { store->rowAt(0); }), ErrorCode::ConnectionClosed);
        QCOMPARE(errorOf([&] { store->wordSearch(catalogue::ParseWords("a", "Title_Descript")); }),
                 ErrorCode::ConnectionClosed);
    }
};

QTEST_GUILESS_MAIN(CatalogueStoreTest)
#include "catalogue_store.moc"
