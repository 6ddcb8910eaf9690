// The catalogue's trigram index of words on a real library file: a word search through it gives
// the scan's rows in the scan's order for every kind of word, letters that like() folds
// otherwise than the index go to the scan, the triggers keep the index right whoever writes the
// file (the SQLite3 ODBC driver included), and an older file gets the index once.
#include "catalogue/CatalogueSchema.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/WordIndex.h"
#include "common/AppContext.h"
#include "db/Recordset.h"
#include "db/SchemaVersion.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <sqlite3.h>

// The folding table of like() itself (src/sqlite_ext), as the extension is built with it.
#include "casefold_table.h"

namespace {

// Titles and authors where letter case, accents and alphabets differ.
const char* const Rows = R"(
INSERT INTO Libenm (Record_No, Document_ID, Title_Descript, Authors, Date_Published) VALUES
  (1, '1/LIB', 'Zircon mining in the Urals', 'Фёдор Достоевский', '2001-02-03'),
  (2, '2/LIB', 'ЗИРКОН и кварц', 'ФЁДОР ДОСТОЕВСКИЙ', NULL),
  (3, '3/LIB', 'ΣΊΣΥΦΟΣ και οδός σοφίας', 'Σωκράτης', NULL),
  (4, '4/LIB', 'Straße und STRASSE, ẞ groß', 'Groß', NULL),
  (5, '5/LIB', 'İstanbul Istanbul ıslak IŞIK', 'Işık', NULL),
  (6, '6/LIB', '東京大学の図書館', '夏目漱石', NULL),
  (7, '7/LIB', 'Café résumé naïve CAFÉ', 'Zoë', NULL),
  (8, '8/LIB', '50% off_the shelf [draft]', 'O''Neil "Jr"', NULL),
  (9, '9/LIB', 'KKK Kelvin scale', 'ǄEMAL ǅemal', NULL),
  (10, '10/LIB', '𐐀𐐁𐐂 Deseret', 'ﬃ ligature', NULL),
  (11, '11/LIB', NULL, NULL, NULL),
  (12, '12/LIB', 'zircon again, URALS', 'σίσυφος', '2001-05-06'),
  (13, '13/LIB', 'cafe without accent', 'Fedor Dostoevsky', NULL);
)";

} // namespace

class CatalogueWordIndexTest : public QObject {
    Q_OBJECT
    TestEnvironment env;
    std::unique_ptr<AppContext> app;
    std::unique_ptr<catalogue::CatalogueStore> store;

    // The record numbers of the scan: the whole-table statement of the search, row by row.
    QList<qint64> scan(const catalogue::WordSearch& words) {
        db::Recordset rs;
        const db::BoundSql statement = catalogue::wordSearchStatement(words);
        rs.open(statement.sql, statement.params, app->LibConnection);
        QList<qint64> numbers;
        for (; !rs.eof(); rs.moveNext())
            numbers << rs.integer(0);
        return numbers;
    }
    QList<qint64> search(const catalogue::WordSearch& words) {
        QList<qint64> numbers;
        for (const catalogue::SearchHit& hit : store->wordSearch(words))
            numbers << hit.recordNo;
        return numbers;
    }
    bool throughIndex(const catalogue::WordSearch& words) {
        return catalogue::wordindex::narrowed(app->LibConnection, words)
            .condition.contains("Libenm_Words");
    }
    void openLibrary() {
        app = env.makeContext();
        TestEnvironment::libraryOf(*app);
        store = std::make_unique<catalogue::CatalogueStore>(app->LibConnection);
    }
    // Record numbers whose column the index finds holding the text.
    QList<QStringList> indexed(const QString& column, const QString& text) {
        return env.rows(QStringLiteral("SELECT rowid FROM Libenm_Words WHERE Libenm_Words MATCH "
                                       "'%1 : (\"%2\")' ORDER BY rowid")
                            .arg(column, text));
    }
    void indexIsWhole() {
        env.exec("INSERT INTO Libenm_Words (Libenm_Words, rank) VALUES ('integrity-check', 1)");
    }
    // The file as the release before left it: version 3, no word index.
    void makeVersion3File() {
        env.exec("DROP TRIGGER Libenm_Words_Insert; DROP TRIGGER Libenm_Words_Delete; "
                 "DROP TRIGGER Libenm_Words_Update; DROP TABLE Libenm_Words; "
                 "PRAGMA user_version = 3");
    }

private slots:
    void init() {
        env.createDatabase(env.databasePath());
        env.exec(Rows);
        openLibrary();
    }
    void cleanup() {
        store.reset();
        app.reset();
    }

    // Every pair of like()'s folding table, and A to Z: a word of three of one letter of the pair
    // is looked up in the index and finds the row of the other letter, both ways, so the index
    // cannot miss a row that like() takes. Most letters fold alike in the index; some need a
    // second spelling.
    void everyFoldingPairIsFoundThroughTheIndex() {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db,
                              "CREATE VIRTUAL TABLE w USING fts5(t, tokenize = 'trigram "
                              "case_sensitive 0', detail = column); BEGIN",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        QList<std::pair<char32_t, char32_t>> pairs;
        for (char32_t c = 'A'; c <= 'Z'; ++c)
            pairs.append({c, c + 32});
        for (int i = 0; i < casefold_count; ++i)
            pairs.append({casefold_pairs[i].from, casefold_pairs[i].to});
        const auto thrice = [](char32_t c) { return QString::fromUcs4(&c, 1).repeated(3); };
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO w (rowid, t) VALUES (?, ?)", -1, &insert, nullptr);
        for (int i = 0; i < pairs.size(); ++i) {
            // Row 2i holds the letter, row 2i+1 what like() folds it to.
            for (int side = 0; side < 2; ++side) {
                const QByteArray text = thrice(side ? pairs[i].second : pairs[i].first).toUtf8();
                sqlite3_bind_int(insert, 1, 2 * i + side);
                sqlite3_bind_text(insert, 2, text.constData(), -1, SQLITE_TRANSIENT);
                QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
                sqlite3_reset(insert);
            }
        }
        sqlite3_finalize(insert);
        sqlite3_stmt* found = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM w WHERE w MATCH ? AND rowid = ?", -1, &found,
                           nullptr);
        int spelledOtherwise = 0;
        for (int i = 0; i < pairs.size(); ++i) {
            for (int side = 0; side < 2; ++side) {
                const char32_t letter = side ? pairs[i].second : pairs[i].first;
                const char32_t other = side ? pairs[i].first : pairs[i].second;
                const QString word = thrice(letter);
                const QString name = QString("U+%1 for U+%2")
                                         .arg(uint(letter), 4, 16, QChar('0'))
                                         .arg(uint(other), 4, 16, QChar('0'));
                QVERIFY2(catalogue::wordindex::usesIndex(word), qPrintable(name));
                if (!catalogue::wordindex::foldsAlike(letter)) ++spelledOtherwise;
                const QByteArray query =
                    catalogue::wordindex::matchExpression("t", {word}).toUtf8();
                sqlite3_bind_text(found, 1, query.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(found, 2, 2 * i + (1 - side)); // the other letter's row
                QCOMPARE(sqlite3_step(found), SQLITE_ROW);
                QVERIFY2(sqlite3_column_int(found, 0) == 1, qPrintable(name));
                sqlite3_reset(found);
            }
        }
        sqlite3_finalize(found);
        sqlite3_close(db);
        QVERIFY(spelledOtherwise > 0);
        QVERIFY(!catalogue::wordindex::foldsAlike(U'\u043E')); // о, beside the rounded ᲂ
    }

    // The index's answer is the scan's, row for row in the same order, and the index is asked
    // exactly where the rule allows.
    void sameRowsAsTheScan_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("indexed");
        QTest::addColumn<QList<qint64>>("rows");
        using L = QList<qint64>;
        QTest::newRow("ASCII, other case") << "ZIRCON"
                                           << "Title_Descript" << true << L{1, 12};
        QTest::newRow("two words") << "zircon urals"
                                   << "Title_Descript" << true << L{1, 12};
        QTest::newRow("a word and a short one") << "zircon in"
                                                << "Title_Descript" << true << L{1, 12};
        QTest::newRow("Cyrillic, other case") << "зиркон"
                                              << "Title_Descript" << true << L{2};
        QTest::newRow("Cyrillic ё") << "фёдор"
                                    << "Authors" << true << L{1, 2};
        QTest::newRow("Cyrillic without ё") << "федор"
                                            << "Authors" << true << L{};
        QTest::newRow("Greek capital and final sigma") << "σίσυφος"
                                                       << "Title_Descript" << true << L{3};
        QTest::newRow("Greek, other column") << "ΣΊΣΥΦΟΣ"
                                             << "Authors" << true << L{12};
        QTest::newRow("Greek accent kept") << "οδός"
                                           << "Title_Descript" << true << L{3};
        QTest::newRow("German ß") << "straße"
                                  << "Title_Descript" << true << L{4};
        QTest::newRow("ß is no ss") << "strasse"
                                    << "Title_Descript" << true << L{4};
        QTest::newRow("capital ẞ") << "GROẞ"
                                   << "Title_Descript" << true << L{4};
        QTest::newRow("dotless ı") << "ıslak"
                                   << "Title_Descript" << true << L{5};
        QTest::newRow("dotted İ") << "İstanbul"
                                  << "Title_Descript" << true << L{5};
        QTest::newRow("plain istanbul") << "istanbul"
                                        << "Title_Descript" << true << L{5};
        QTest::newRow("IŞIK") << "işık"
                              << "Authors" << true << L{5};
        QTest::newRow("CJK") << "大学の"
                             << "Title_Descript" << true << L{6};
        QTest::newRow("CJK, two letters") << "東京"
                                          << "Title_Descript" << false << L{6};
        QTest::newRow("accents, other case") << "café"
                                             << "Title_Descript" << true << L{7};
        QTest::newRow("no accent") << "CAFE"
                                   << "Title_Descript" << true << L{13};
        QTest::newRow("percent inside") << "50%"
                                        << "Title_Descript" << true << L{8};
        QTest::newRow("underscore inside") << "off_the"
                                           << "Title_Descript" << true << L{8};
        QTest::newRow("bracket") << "[draft]"
                                 << "Title_Descript" << true << L{8};
        QTest::newRow("percent alone") << "%"
                                       << "Title_Descript" << false << L{8};
        QTest::newRow("underscore alone") << "_"
                                          << "Title_Descript" << false << L{8};
        QTest::newRow("quote") << "o'neil"
                               << "Authors" << true << L{8};
        QTest::newRow("double quotes") << "\"jr\""
                                       << "Authors" << true << L{8};
        QTest::newRow("Kelvin signs") << "kkk"
                                      << "Title_Descript" << true << L{9};
        QTest::newRow("titlecase digraph") << "ǆemal"
                                           << "Authors" << true << L{9};
        QTest::newRow("beyond the first 65,536 letters") << "𐐨𐐩𐐪"
                                                         << "Title_Descript" << true << L{10};
        QTest::newRow("ligature") << "ﬃ"
                                  << "Authors" << false << L{10};
        QTest::newRow("one letter") << "z"
                                    << "Title_Descript" << false << L{1, 12};
        QTest::newRow("two letters") << "ur"
                                     << "Title_Descript" << false << L{1, 12};
        QTest::newRow("nowhere") << "quartzite"
                                 << "Title_Descript" << true << L{};
        QTest::newRow("a column the index holds") << "11/lib"
                                                  << "Document_ID" << true << L{11};
        QTest::newRow("a date column") << "2001"
                                       << "Date_Published" << false << L{1, 12};
        const QStringList parts = {"zircon", "ircon", "zirc", "rcon"};
        QStringList thousand;
        for (int i = 0; i < 1000; ++i)
            thousand << parts.at(i % parts.size());
        QTest::newRow("a thousand words")
            << thousand.join(' ') << "Title_Descript" << true << L{1, 12};
    }
    void sameRowsAsTheScan() {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(bool, indexed);
        QFETCH(QList<qint64>, rows);
        const catalogue::WordSearch words = catalogue::ParseWords(text, field);
        QCOMPARE(search(words), rows);
        // The scan's rows: of the whole statement, or, for more words than SQLite takes in one
        // row of ANDs, the rows of every word, in table order.
        if (words.words.size() < 500) {
            QCOMPARE(scan(words), rows);
        } else {
            QList<qint64> everyWord = scan(catalogue::ParseWords(words.words.first(), field));
            for (const QString& word : words.words) {
                const QList<qint64> rowsOfWord = scan(catalogue::ParseWords(word, field));
                everyWord.removeIf([&](qint64 n) { return !rowsOfWord.contains(n); });
            }
            QCOMPARE(everyWord, rows);
        }
        QCOMPARE(throughIndex(words), indexed);
    }

    // A word in more rows than the index is worth is searched by the scan.
    void aCommonWordScans() {
        env.exec("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < "
                 "12100) INSERT INTO Libenm (Record_No, Title_Descript) SELECT i, 'common ' || "
                 "CASE WHEN i = 5000 THEN 'rarest' ELSE '' END FROM n");
        const catalogue::WordSearch common = catalogue::ParseWords("common", "Title_Descript");
        const catalogue::WordSearch rare = catalogue::ParseWords("rarest", "Title_Descript");
        QVERIFY(!throughIndex(common));
        QVERIFY(throughIndex(rare));
        QCOMPARE(search(rare), QList<qint64>{5000});
        QCOMPARE(search(common).size(), 12001);
        // A thousand words on the scan as well.
        const catalogue::WordSearch thousand =
            catalogue::ParseWords(QStringList(1000, "common").join(' '), "Title_Descript");
        QVERIFY(!throughIndex(thousand));
        QCOMPARE(search(thousand).size(), 12001);
    }

    // Rows written, changed and removed by another SQLite client (here unixODBC's isql through
    // the SQLite3 driver) are found, found anew and no longer found.
    void theTriggersKeepTheIndexForAnyClient() {
        const QString isql = QStandardPaths::findExecutable("isql");
        if (isql.isEmpty()) QFAIL("isql (package unixodbc) is not installed");
        auto run = [&](const QString& sql) {
            QProcess process;
            process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
            process.start(isql, {"TarvonixLib", "sa", "kqv", "-b"});
            QVERIFY(process.waitForStarted());
            process.write(sql.toUtf8() + "\n");
            process.closeWriteChannel();
            QVERIFY(process.waitForFinished());
            QCOMPARE(process.exitCode(), 0);
        };
        run("INSERT INTO Libenm (Record_No, Title_Descript) VALUES (40, 'Obsidian flakes')");
        QCOMPARE(indexed("Title_Descript", "sid"), (QList<QStringList>{{"40"}}));
        run("UPDATE Libenm SET Title_Descript = 'Basalt columns' WHERE Record_No = 40");
        QCOMPARE(indexed("Title_Descript", "sid"), QList<QStringList>{});
        QCOMPARE(indexed("Title_Descript", "sal"), (QList<QStringList>{{"40"}}));
        run("UPDATE Libenm SET Date_Issued = '2020-01-01' WHERE Record_No = 40");
        run("DELETE FROM Libenm WHERE Record_No = 40");
        QCOMPARE(indexed("Title_Descript", "sal"), QList<QStringList>{});
        indexIsWhole();
        // Through the program's own writes too.
        EntryRecord record;
        record.databaseId = "R//41";
        record.documentId = "41/LIB";
        record.titleDescript = "Pumice";
        record.dateRecorded = "14/03/26";
        store->append(record);
        QCOMPARE(search(catalogue::ParseWords("UMIC", "Title_Descript")).size(), 1);
        indexIsWhole();
    }

    // A file of the release before gets the index and its triggers once, holding every row;
    // one of the first release gets the earlier steps first.
    void upgradeOfAnOlderFile_data() {
        QTest::addColumn<int>("from");
        QTest::newRow("version 3") << 3;
        QTest::newRow("version 1") << 1;
    }
    void upgradeOfAnOlderFile() {
        QFETCH(int, from);
        cleanup();
        makeVersion3File();
        if (from == 1)
            env.exec("DROP INDEX Libenm_Database_ID; DROP INDEX IssueRet_Doc_Open; "
                     "DROP INDEX IssueRet_One_Open; PRAGMA user_version = 1");
        openLibrary();
        QVERIFY(catalogue::fileLacksWordIndex(app->LibConnection));
        const catalogue::WordSearch condition = catalogue::ParseWords("zircon", "Title_Descript");
        QVERIFY(!throughIndex(condition));
        QCOMPARE(search(condition), (QList<qint64>{1, 12}));

        QCOMPARE(catalogue::upgradeToWordIndex(app->LibConnection), 4);
        QCOMPARE(db::schemaVersion(app->LibConnection), 4);
        QVERIFY(!catalogue::fileLacksWordIndex(app->LibConnection));
        QCOMPARE(env.rows("SELECT count(*) FROM sqlite_master WHERE name IN "
                          "('Libenm_Database_ID', 'IssueRet_One_Open', 'Libenm_Words_Insert', "
                          "'Libenm_Words_Delete', 'Libenm_Words_Update')"),
                 QList<QStringList>{{"5"}});
        QCOMPARE(indexed("Title_Descript", "zir"), (QList<QStringList>{{"1"}, {"12"}}));
        QVERIFY(throughIndex(condition));
        QCOMPARE(catalogue::upgradeToWordIndex(app->LibConnection), 4); // once only
        env.exec("UPDATE Libenm SET Title_Descript = 'Quartz' WHERE Record_No = 12");
        QCOMPARE(search(condition), QList<qint64>{1});
        indexIsWhole();
    }

    // The upgrade's index is the schema's: the same columns, in the same order.
    void theUpgradeMakesTheSchemasIndex() {
        QStringList columns;
        for (const QStringList& row :
             env.rows("SELECT name FROM pragma_table_info('Libenm_Words')"))
            columns << row.first();
        QCOMPARE(columns, catalogue::wordindex::indexedColumns());
        const auto shipped =
            env.rows("SELECT name FROM sqlite_master WHERE name LIKE "
                     "'Libenm_Words%' AND type IN ('table', 'trigger') ORDER BY 1");
        cleanup();
        makeVersion3File();
        openLibrary();
        catalogue::upgradeToWordIndex(app->LibConnection);
        QCOMPARE(env.rows("SELECT name FROM sqlite_master WHERE name LIKE 'Libenm_Words%' AND type "
                          "IN ('table', 'trigger') ORDER BY 1"),
                 shipped);
    }
};

QTEST_MAIN(CatalogueWordIndexTest)
#include "catalogue_word_index.moc"
