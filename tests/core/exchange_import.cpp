// Spreadsheet import and export on a real database: a messy file reports exactly its bad lines
// and stores exactly its good ones, an export read back gives the same rows, a cancelled import
// writes nothing, and the columns matched are remembered for the next file of that header.
#include "catalogue/CatalogueStore.h"
#include "common/AppContext.h"
#include "db/IdRule.h"
#include "exchange/ImportCheck.h"
#include "exchange/ImportRun.h"
#include "exchange/TableExport.h"
#include "members/MemberStore.h"
#include "support/TestEnvironment.h"

#include <QStringEncoder>
#include <QtTest>

using importfields::Kind;

namespace {

const importcheck::Numbering Numbering{41, "R7/Lib/E&M/", "EM"};
const QDate Today(2026, 3, 14);

// Quotes, a separator and a line break inside fields, letters beyond ASCII, and one row for
// each problem. The header is line 1.
const QString Documents =
    "Document ID;Title;Published in;Date recorded;Authors\r\n"
    "d-1;\"Pumps; and valves\";March 2004;05/01/2026;\"Rao, A.\"\r\n"                 // 2
    "D-2;\"Café line one\r\nline two\";2019-11;2026-01-06;\"He said \"\"hi\"\"\"\r\n" // 3-4
    "exist-1;Old copy;;;\r\n"                                                         // 5
    "D-1;Again;;;\r\n"                                                                // 6
    "\"D\tX\";Tab in the ID;;;\r\n"                                                   // 7
    "D-5;Bad month;Smarch 2004;;\r\n"                                                 // 8
    "D-6;Bad day;;31/02/2026;\r\n"                                                    // 9
    ";Numbered as appended;12/1998;;Müller\r\n";                                      // 10

QByteArray encoded(const QString& text, const QString& encoding) {
    if (encoding == "Windows-1252") {
        QStringEncoder to("windows-1252");
        return QByteArray(to.encode(text));
    }
    return "\xEF\xBB\xBF" + text.toUtf8();
}

} // namespace

class ExchangeImportTest : public QObject {
    Q_OBJECT
    TestEnvironment env;
    std::unique_ptr<AppContext> app;

    db::Connection& connection() { return TestEnvironment::libraryOf(*app); }
    importcheck::Outcome check(Kind kind, const csv::Table& table,
                               const importcheck::Progress& progress = {}) {
        const QStringList header = table.records.value(0).fields;
        return importcheck::check(connection(), kind, table, importfields::suggested(kind, header),
                                  Numbering, Today, progress);
    }
    static QStringList problemLines(const importcheck::Outcome& outcome) {
        QStringList out;
        for (const importcheck::Problem& p : outcome.problems)
            out << QString::number(p.line) + ": " + p.reason;
        return out;
    }

private slots:
    void init() {
        env.clearTables();
        app = env.makeContext();
    }
    void cleanup() { app.reset(); }

    void messyDocuments_data() {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("UTF-8 with a byte-order mark") << "UTF-8 with byte-order mark";
        QTest::newRow("Windows-1252") << "Windows-1252";
    }
    void messyDocuments() {
        QFETCH(QString, encoding);
        env.exec("INSERT INTO Libenm (Record_No, Document_ID, Title_Descript, Database_ID) "
                 "VALUES (41, 'EXIST-1', 'Existing', 'R7/Lib/E&M//0041')");
        const csv::Table table = csv::read(encoded(Documents, encoding));
        QCOMPARE(csv::encodingName(table.encoding), encoding);
        QCOMPARE(table.separator, QChar(u';'));

        const importcheck::Outcome outcome = check(Kind::Documents, table);
        const QString control = db::idrule::controlCharacterMessage();
        QCOMPARE(problemLines(outcome),
                 QStringList({"5: The Document ID EXIST-1 is already in the catalogue.",
                              "6: The Document ID D-1 is also on line 2.", "7: " + control,
                              "8: The Published in date \"Smarch 2004\" is not a month and year.",
                              "9: The Date recorded \"31/02/2026\" is not a date."}));

        QCOMPARE(importrun::write(connection(), Kind::Documents, outcome.rows).written, 3);
        QCOMPARE(env.rows("SELECT Record_No, Document_ID, Database_ID, Title_Descript, "
                          "Date_Published, Date_Recorded, Authors, Issued_To FROM Libenm "
                          "ORDER BY Record_No"),
                 QList<QStringList>({{"41", "EXIST-1", "R7/Lib/E&M//0041", "Existing", "<null>",
                                      "<null>", "<null>", "<null>"},
                                     {"42", "D-1", "R7/Lib/E&M//0042", "Pumps; and valves",
                                      "2004-03-01", "2026-01-05", "Rao, A.", "<null>"},
                                     {"43", "D-2", "R7/Lib/E&M//0043", "Café line one\r\nline two",
                                      "2019-11-01", "2026-01-06", "He said \"hi\"", "<null>"},
                                     {"44", "44EM", "R7/Lib/E&M//0044", "Numbered as appended",
                                      "1998-12-01", "<null>", "Müller", "<null>"}}));
    }

    // A row without a Document ID gets the serial and prefix; when that ID is taken, the row is
    // refused and the rows after it are numbered on from where it stood.
    void numberingTaken() {
        const importcheck::Outcome outcome =
            check(Kind::Documents, csv::read("Document ID,Title\r\n,First\r\n42em,Given\r\n"
                                             ",Third\r\n"));
        QCOMPARE(problemLines(outcome),
                 QStringList({"2: The Document ID 42EM that this row would be given is already "
                              "in use."}));
        importrun::write(connection(), Kind::Documents, outcome.rows);
        QCOMPARE(env.rows("SELECT Document_ID, Database_ID, Title_Descript FROM Libenm ORDER BY "
                          "Record_No"),
                 QList<QStringList>({{"42EM", "R7/Lib/E&M//0042", "Given"},
                                     {"43EM", "R7/Lib/E&M//0043", "Third"}}));
    }

    // The problems saved as a file to fix: the bad rows as read, and why.
    void problemsSaved() {
        const csv::Table table = csv::read(encoded(Documents, "UTF-8 with byte-order mark"));
        const importcheck::Outcome outcome = check(Kind::Documents, table);
        const csv::Table saved = csv::read(importcheck::problemFile(table, outcome.problems));
        QCOMPARE(saved.records.size(), 5);
        QCOMPARE(saved.records[0].fields, QStringList({"Document ID", "Title", "Published in",
                                                       "Date recorded", "Authors", "Problem"}));
        QCOMPARE(saved.records[1].fields, QStringList({"D-1", "Again", "", "", "",
                                                       "The Document ID D-1 is also on line 2."}));
        QCOMPARE(saved.records[2].fields.value(0), QString("D\tX"));
    }

    void members_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QList<QStringList>>("stored");
        const QString header = "Member ID,Name,Address,Date registered\r\n";
        QTest::newRow("ID missing, a duplicate, a bad date; today when none")
            << header + "m-1,Asha Rao,\"Quarter 4\r\nColliery Road\",05/01/26\r\n"
                        ",No ID,,\r\n"
                        "M-1,Again,,\r\n"
                        "m-3,Bad date,,2026-13-01\r\n"
                        "m-4,No date,,\r\n"
            << QStringList({"4: The member ID is missing.",
                            "5: The member ID M-1 is also on line 2.",
                            "6: The Date registered \"2026-13-01\" is not a date."})
            << QList<QStringList>({{"e&m-1", "Registered", "", "2020-01-01"},
                                   {"m-1", "Asha Rao", "Quarter 4\r\nColliery Road", "2026-01-05"},
                                   {"m-4", "No date", "", "2026-03-14"}});
        QTest::newRow("a quote left open: the rest of the file is one bad row")
            << header + "m-1,Asha,,\r\nm-9,\"Open,,\r\nm-10,Never read,,\r\n"
            << QStringList({"3: The quote opened on line 3 is not closed."})
            << QList<QStringList>(
                   {{"e&m-1", "Registered", "", "2020-01-01"}, {"m-1", "Asha", "", "2026-03-14"}});
        QTest::newRow("registered already, letter case aside")
            << header + "E&M-1,Asha,,\r\ne&m-2,Bimal,,\r\n"
            << QStringList({"2: The member ID E&M-1 is already registered."})
            << QList<QStringList>({{"e&m-1", "Registered", "", "2020-01-01"},
                                   {"e&m-2", "Bimal", "", "2026-03-14"}});
    }
    void members() {
        QFETCH(QString, file);
        QFETCH(QStringList, problems);
        QFETCH(QList<QStringList>, stored);
        env.exec("INSERT INTO RegdUsers (User_ID, User_Name, User_Address, User_RegDate) "
                 "VALUES ('e&m-1', 'Registered', '', '2020-01-01')");
        const importcheck::Outcome outcome = check(Kind::Members, csv::read(file.toUtf8()));
        QCOMPARE(problemLines(outcome), problems);
        importrun::write(connection(), Kind::Members, outcome.rows);
        const QList<QStringList> rows = env.rows("SELECT User_ID, User_Name, User_Address, "
                                                 "User_RegDate FROM RegdUsers ORDER BY Record_ID");
        QCOMPARE(rows, stored);
    }

    // What the program stores, exported and read back into an empty library, exports the same.
    void exportThenImport() {
        catalogue::CatalogueStore catalogue(connection());
        EntryRecord entry;
        entry.databaseId = "R//1";
        entry.documentId = "1/lib";
        entry.titleDescript = "Incline haulage, \"second\" edition\r\nwith plates";
        entry.datePublished = QDate(1999, 3, 1);
        entry.dateRecorded = "12/05/2004";
        entry.authors = "Rao; Sen";
        catalogue.append(entry);
        entry.databaseId = "R//2";
        entry.documentId = "2/LIB";
        entry.titleDescript = "Ŝafto ĉe Żółć";
        entry.datePublished = QDate();
        catalogue.append(entry);
        MemberStore members(connection());
        members.add({0, "m-1", "Asha Rao", "Quarter 4\r\nColliery Road", QDate(2026, 1, 5)});
        members.add({0, "M-2", "Bimal, O'Neil", "", QDate(2019, 11, 30)});

        const QByteArray documents = tableexport::catalogue(connection());
        const QByteArray register_ = tableexport::members(connection());
        env.clearTables();
        for (const auto& [kind, bytes] :
             {std::pair{Kind::Documents, documents}, std::pair{Kind::Members, register_}}) {
            const importcheck::Outcome outcome = check(kind, csv::read(bytes));
            QVERIFY(outcome.problems.isEmpty());
            QCOMPARE(importrun::write(connection(), kind, outcome.rows).written, 2);
        }
        QCOMPARE(tableexport::catalogue(connection()), documents);
        QCOMPARE(tableexport::members(connection()), register_);
    }

    // The ledger as a spreadsheet: its columns, dates as yyyy-mm-dd, day zero as stored.
    void ledgerExport() {
        env.exec("INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, Date_Returned, "
                 "Title_Descript) VALUES ('1/LIB', 'm-1', 'Asha Rao', '2026-02-03', "
                 "'1899-12-30', 'Incline, haulage')");
        QCOMPARE(tableexport::ledger(connection()),
                 QByteArray("\xEF\xBB\xBF"
                            "Issue_No,Doc_ID,User_ID,Issued_To,Date_Issued,Date_Returned,"
                            "Title_Descript\r\n"
                            "1,1/LIB,m-1,Asha Rao,2026-02-03,1899-12-30,\"Incline, haulage\"\r\n"));
    }

    void cancelWritesNothing_data() {
        QTest::addColumn<int>("cancelAt"); // the progress call that answers Cancel
        QTest::newRow("at the start") << 0;
        QTest::newRow("half way") << 3;
        QTest::newRow("at the end, all rows sent") << 5;
    }
    void cancelWritesNothing() {
        QFETCH(int, cancelAt);
        QList<importcheck::Row> rows;
        for (int i = 0; i < 5000; ++i)
            rows << importcheck::Row{i + 2,
                                     {"R//" + QString::number(i), "D" + QString::number(i), "", "",
                                      QVariant(), "", "", "", "Title", "", "", "", "", QVariant(),
                                      "", QVariant(), QVariant(), ""}};
        int calls = 0;
        const importrun::Result result = importrun::write(
            connection(), Kind::Documents, rows, [&](int, int) { return calls++ != cancelAt; });
        QVERIFY(result.cancelled);
        QCOMPARE(result.written, 0);
        QCOMPARE(env.rows("SELECT COUNT(*) FROM Libenm"), QList<QStringList>({{"0"}}));
    }

    void mappingRemembered() {
        const QStringList header = {"Title", "Code", "Ref"};
        const QString program = app->programName;
        QCOMPARE(importfields::remembered(env.settings, program, Kind::Documents, header),
                 QList<int>());
        const importfields::Mapping chosen = {
            importfields::fieldNamed(Kind::Documents, "Title"), -1,
            importfields::fieldNamed(Kind::Documents, "Document_ID")};
        importfields::remember(env.settings, program, Kind::Documents, header, chosen);
        QCOMPARE(importfields::remembered(env.settings, program, Kind::Documents, header), chosen);
        QCOMPARE(importfields::remembered(env.settings, program, Kind::Members, header),
                 QList<int>());
        QCOMPARE(
            importfields::remembered(env.settings, program, Kind::Documents, {"Title", "Code"}),
            QList<int>());
    }
};

QTEST_GUILESS_MAIN(ExchangeImportTest)
#include "exchange_import.moc"
