// The stores on the server beside libpq: a library file (100,000 documents, 10,000 members, a
// ledger; a tenth with --quick) is built, copied to a throwaway PostgreSQL cluster with
// quirelle-dbcopy's own code (and back to an empty file, to see the copy keeps every row), and
// the catalogue, member and report stores' operations the file benchmarks print are timed on the
// server through the layer beside libpq running the same statement text the layer sends there
// (db::forBackend's translation, its values written in as psqlODBC writes them, checked against
// the layer's trace), for the same answer. Ends with one "server ratio <operation>: <value>" line
// per operation. Run it by hand (or through scripts/bench-ratios.sh); it is no test.
#include "BenchAnswers.h"
#include "BenchSupport.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/DocumentRecord.h"
#include "common/AppError.h"
#include "db/BackendSql.h"
#include "db/BoundSql.h"
#include "db/Connection.h"
#include "db/DataSourceRegistration.h"
#include "db/Statement.h"
#include "db/Tables.h"
#include "dbcopy/LibraryCopy.h"
#include "members/MemberStore.h"
#include "reports/ReportStore.h"
#include "support/ServerCluster.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace {

using bench::answerOf;

// The sizes of the run (bench::sizes): documents, members, and a ledger of every fifth document
// out at some time, half of them still out.
int Documents = 0;
int Members = 0;
int Issues = 0;

const QString SourceDir = QFileInfo(QString::fromUtf8(__FILE__)).absoluteDir().path();

[[noreturn]] void die(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

QString fileText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) die("cannot read " + path);
    return QString::fromUtf8(f.readAll());
}

QString schemaFor(db::Backend backend) {
    return fileText(SourceDir + (backend == db::Backend::PostgreSQL
                                     ? "/../src/db/schema-postgresql.sql"
                                     : "/../src/db/schema.sql"));
}

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
        die(QString::fromUtf8(message ? message : "sqlite error"));
}

void buildLibrary(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    exec(db, schemaFor(db::Backend::SQLite).toUtf8().constData());
    exec(db, "BEGIN");
    const char* words[] = {"haulage",     "incline",  "shaft",      "pump",       "washery",
                           "boiler",      "drawing",  "tender",     "manual",     "safety",
                           "survey",      "coal",     "plant",      "cable",      "winding",
                           "ventilation", "drainage", "mechanical", "electrical", "study",
                           "handbook",    "rules",    "design",     "notes"};
    const int wordCount = int(sizeof words / sizeof *words);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Libenm (Document_ID, Doc_Code, Price_Code, Date_Published, "
                       "Doc_Class, Doc_Type, Subject_Proj, Title_Descript, Publisher, App_Pages, "
                       "Authors, History, Date_Recorded, Location, Remarks, Database_ID) VALUES "
                       "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    for (int i = 1; i <= Documents; ++i) {
        QString title =
            QString("%1 %2 %3")
                .arg(words[i % wordCount], words[(i / 7) % wordCount], words[(i / 13) % wordCount]);
        if (i % 10 == 0) title += " report";
        if (i % 1000 == 0) title += " zircon";
        const QStringList values = {QString("%1/LIB").arg(i),
                                    QString("978-%1").arg(i),
                                    "P-100",
                                    QDate(1940 + i % 100, 1 + i % 12, 1).toString(Qt::ISODate),
                                    "Book",
                                    "Reference",
                                    "Mining",
                                    title,
                                    "Coal Press",
                                    "120",
                                    QString::fromUtf8("R. Sén"),
                                    "",
                                    "2004-05-12",
                                    "Shelf A",
                                    "",
                                    QString("R7/Lib/E&M//%1").arg(i, 4, 10, QChar('0'))};
        bench::insertTexts(db, st, values);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db,
                       "INSERT INTO RegdUsers (User_ID, User_Name, User_Address, User_RegDate) "
                       "VALUES (?, ?, 'Works colony', '2001-01-01')",
                       -1, &st, nullptr);
    for (int i = 1; i <= Members; ++i) {
        const QByteArray id = QString("M%1").arg(i).toUtf8();
        const QByteArray name = QString("Member %1").arg(i).toUtf8();
        sqlite3_bind_text(st, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db,
                       "INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, Date_Issued, "
                       "Date_Returned, Title_Descript) VALUES (?, ?, ?, ?, ?, 'x')",
                       -1, &st, nullptr);
    for (int i = 1; i <= Issues; ++i) {
        const QByteArray doc = QString("%1/LIB").arg(i * 5).toUtf8();
        const QByteArray member = QString("M%1").arg(1 + i % Members).toUtf8();
        const QByteArray name = QString("Member %1").arg(1 + i % Members).toUtf8();
        const QByteArray issued =
            QDate(2004, 1, 1).addDays(i % 7000).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(st, 1, doc.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, member.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, issued.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, i % 2 ? "1899-12-30" : "2026-02-01", -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// A digest of every row of the three tables, for "identical rows".
QByteArray digest(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char* sql : {"SELECT * FROM Libenm ORDER BY 1", "SELECT * FROM RegdUsers ORDER BY 1",
                            "SELECT * FROM IssueRet ORDER BY 1",
                            "SELECT name, seq FROM sqlite_sequence ORDER BY 1"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const int type = sqlite3_column_type(st, c);
                hash.addData(QByteArray::number(type));
                if (type != SQLITE_NULL)
                    hash.addData(
                        QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
                hash.addData("\x1f");
            }
            hash.addData("\x1e");
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return hash.result().toHex().left(16);
}

void registerFile(const QString& name, const QString& path) {
    db::DataSourceSpec spec = db::libraryDataSource(path, "SQLite3", "Admin");
    spec.DataSourceName = name;
    const QString messages = db::RegisterDataSource(spec);
    if (!messages.isEmpty()) die(messages);
}

void open(db::Connection& connection, const QString& dsn) {
    connection.setConnectionString("DSN=" + dsn + ";UID=sa;PWD=kqv;");
    connection.open();
    try {
        connection.requireOpen();
    } catch (const AppError& e) {
        die(dsn + ": " + e.description());
    }
}

// The layer's statement text as it reaches the server.
QString serverText(const QString& sql) {
    return db::forBackend(db::Backend::PostgreSQL, sql);
}

// "?" outside quoted text replaced by its value as a quoted literal (libpq's escaping), NULL for
// a missing one: the statement as psqlODBC sends it to the server, which then plans the cursor
// for the values it sees (a word search's pattern can use the trigram index).
QByteArray inlined(PGconn* connection, const QString& sql, const std::vector<QByteArray>& values,
                   const std::vector<bool>& missing) {
    QByteArray out;
    bool quoted = false;
    size_t n = 0;
    for (const QChar ch : sql) {
        if (ch == u'\'') quoted = !quoted;
        if (ch == u'?' && !quoted && n < values.size()) {
            if (missing[n]) {
                out += "NULL";
            } else {
                char* literal =
                    PQescapeLiteral(connection, values[n].constData(), size_t(values[n].size()));
                if (!literal) die(QString("libpq: %1").arg(PQerrorMessage(connection)));
                out += literal;
                PQfreemem(literal);
            }
            ++n;
        } else {
            out += QString(ch).toUtf8();
        }
    }
    return out;
}

// The rows of one statement through libpq, read as the layer hands values on: text, a stored
// date as a QDate (a text that is no date gives an invalid one), NULL as nothing.
class PgRows {
public:
    PgRows() = default;
    ~PgRows() {
        for (PGresult* r : m_results)
            PQclear(r);
    }
    PgRows(const PgRows&) = delete;
    PgRows& operator=(const PgRows&) = delete;

    void add(PGresult* result) {
        m_results.push_back(result);
        m_count += PQntuples(result);
    }
    int count() const { return m_count; }
    QString text(int row, int c) const {
        const auto [result, r] = at(row);
        return PQgetisnull(result, r, c)
                   ? QString()
                   : QString::fromUtf8(PQgetvalue(result, r, c), PQgetlength(result, r, c));
    }
    QDate date(int row, int c) const {
        return QDate::fromString(text(row, c).left(10), Qt::ISODate);
    }
    qint64 integer(int row, int c) const { return text(row, c).toLongLong(); }

private:
    std::pair<PGresult*, int> at(int row) const {
        for (PGresult* r : m_results) {
            if (row < PQntuples(r)) return {r, row};
            row -= PQntuples(r);
        }
        die("no such row");
    }
    std::vector<PGresult*> m_results;
    int m_count = 0;
};

// libpq on the server's socket, the database the layer's data source names. A statement is read
// as psqlODBC reads it for the layer (its data source says UseDeclareFetch, Fetch=1000): through
// a cursor, 1,000 rows at a time, only as far as the caller reads; its values written into the
// statement as quoted literals, as psqlODBC writes them, parsed each time it runs. With a trace
// set, the statement texts it sends are noted (the cursor's own statements are not: the layer's
// trace does not hold psqlODBC's either).
class Pq {
public:
    Pq(const ServerCluster& cluster, const QString& database) {
        const QByteArray info = cluster.libpqParameters(database);
        m_connection = PQconnectdb(info.constData());
        if (PQstatus(m_connection) != CONNECTION_OK)
            die(QString("libpq: %1").arg(PQerrorMessage(m_connection)));
    }
    ~Pq() { PQfinish(m_connection); }
    Pq(const Pq&) = delete;
    Pq& operator=(const Pq&) = delete;

    void setTrace(QStringList* trace) { m_trace = trace; }

    // A session setting, as SHOW gives it, and one set for the session.
    QString setting(const QString& name) {
        PGresult* r = PQexec(m_connection, ("SHOW " + name).toUtf8().constData());
        const QString value = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1
                                  ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                  : QString();
        PQclear(r);
        return value;
    }
    void set(const QString& name, const QString& value) {
        const QByteArray text = value.toUtf8();
        char* literal = PQescapeLiteral(m_connection, text.constData(), size_t(text.size()));
        PGresult* r = PQexec(m_connection, "SET " + name.toUtf8() + " = " + QByteArray(literal));
        PQfreemem(literal);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            die(QString("libpq: %1").arg(PQerrorMessage(m_connection)));
        PQclear(r);
    }

    // The statement in the form SQLite reads, translated for the server as the layer translates
    // it, its values written in as literals; every row, or with firstRow only the first fetch.
    std::unique_ptr<PgRows> run(const db::BoundSql& statement, bool firstRow = false) {
        const QString text = serverText(statement.sql);
        if (m_trace) m_trace->append(text);
        std::vector<QByteArray> values;
        std::vector<bool> missing;
        for (const QVariant& v : statement.params) {
            missing.push_back(v.isNull());
            values.push_back(v.isNull() ? QByteArray()
                             : v.metaType().id() == QMetaType::QDate
                                 ? v.toDate().toString(Qt::ISODate).toUtf8()
                                 : v.toString().toUtf8());
        }
        // One round trip to open the cursor and read its first rows, one for each further
        // fetch, one to close it: no more than the cursor needs (libpq's pipeline).
        const QByteArray declare = "DECLARE bench_rows NO SCROLL CURSOR FOR " +
                                   inlined(m_connection, text, values, missing);
        PQenterPipelineMode(m_connection);
        PQsendQueryParams(m_connection, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryParams(m_connection, declare.constData(), 0, nullptr, nullptr, nullptr, nullptr,
                          0);
        fetch();
        auto rows = std::make_unique<PgRows>();
        PQclear(next(text)); // BEGIN
        PQclear(next(text)); // DECLARE
        for (;;) {
            PGresult* batch = next(text);
            const int n = PQntuples(batch);
            rows->add(batch);
            if (n < 1000 || firstRow) break;
            fetch();
        }
        PQsendQueryParams(m_connection, "CLOSE bench_rows", 0, nullptr, nullptr, nullptr, nullptr,
                          0);
        PQsendQueryParams(m_connection, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(m_connection);
        PQclear(next(text));
        PQclear(next(text));
        PGresult* sync = nullptr; // the pipeline's end
        while (!sync)
            sync = PQgetResult(m_connection);
        if (PQresultStatus(sync) != PGRES_PIPELINE_SYNC) die("libpq: pipeline out of step");
        PQclear(sync);
        PQexitPipelineMode(m_connection);
        return rows;
    }

private:
    void fetch() {
        PQsendQueryParams(m_connection, "FETCH 1000 FROM bench_rows", 0, nullptr, nullptr, nullptr,
                          nullptr, 0);
        PQpipelineSync(m_connection);
    }
    // The next statement's result in the pipeline; a sync point before it is passed over.
    PGresult* next(const QString& what) {
        for (;;) {
            PGresult* result = PQgetResult(m_connection);
            if (!result) continue; // the end of the previous statement's results
            if (PQresultStatus(result) == PGRES_PIPELINE_SYNC) {
                PQclear(result);
                continue;
            }
            return checked(result, what);
        }
    }
    PGresult* checked(PGresult* result, const QString& what) {
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            die(QString("libpq: %1\n  %2").arg(PQresultErrorMessage(result), what));
        return result;
    }
    void command(const char* sql) { PQclear(checked(PQexec(m_connection, sql), sql)); }

    PGconn* m_connection = nullptr;
    QStringList* m_trace = nullptr;
};

// A catalogue row as DocumentRecord::read gives it, from a libpq row of the whole select list.
DocumentRecord recordOf(const PgRows& rows, int row) {
    return bench::recordFrom(
        qint32(rows.integer(row, 0)), [&](int c) { return rows.text(row, c); },
        [&](int c) { return rows.date(row, c); });
}

// A catalogue statement as the store runs it: the whole-table form naming only the columns the
// store reads.
db::BoundSql naming(const db::BoundSql& whole, const QString& columns) {
    const db::TableDescription& table = catalogue::CatalogueStore::table();
    const QString everyColumn = table.select("*");
    if (!whole.sql.startsWith(everyColumn)) die("not a whole-table statement: " + whole.sql);
    return {table.select(columns) + whole.sql.mid(everyColumn.size()), whole.params};
}

// The statement from `offset` rows after its first, as the recordset reaches a row further on.
db::BoundSql fromOffset(const db::BoundSql& statement, qint64 offset) {
    return {statement.sql + " LIMIT -1 OFFSET " + QString::number(offset), statement.params};
}

QList<catalogue::SearchHit> hitsOf(const PgRows& rows, bool dates) {
    QList<catalogue::SearchHit> out;
    for (int r = 0; r < rows.count(); ++r) {
        catalogue::SearchHit h;
        h.recordNo = rows.integer(r, 0);
        h.title = rows.text(r, 2);
        if (dates)
            h.published = rows.date(r, 1);
        else
            h.documentId = rows.text(r, 1);
        out.append(std::move(h));
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    const bench::Sizes size = bench::sizes(argc, argv);
    Documents = size.documents;
    Members = size.members;
    Issues = size.documents / 5;
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("ODBCINI", QDir(home.path()).filePath(".odbc.ini").toLocal8Bit());
    QCoreApplication application(argc, argv);

    const QString file = home.path() + "/library.mdb";
    const QString back = home.path() + "/back.mdb";
    QElapsedTimer t;
    t.start();
    buildLibrary(file);
    std::printf("Library file of %d documents, %d members, %d ledger rows built in %.0f ms\n",
                Documents, Members, Issues, t.nsecsElapsed() / 1e6);
    QFile(back).open(QIODevice::WriteOnly);

    t.restart();
    ServerCluster cluster;
    cluster.createEmptyDatabase("bench");
    std::printf("Throwaway PostgreSQL cluster started in %.0f ms\n", t.nsecsElapsed() / 1e6);

    registerFile("FileLib", file);
    registerFile("BackLib", back);
    db::DataSourceSpec server = db::serverDataSource(
        {cluster.socketFolder(), cluster.port(), "bench"}, "PostgreSQL ANSI", "Admin");
    server.DataSourceName = "ServerLib";
    if (!db::RegisterServerDataSource(server, cluster.port()).isEmpty()) die("server source");

    db::Connection onFile, onServer;
    open(onFile, "FileLib");
    open(onServer, "ServerLib");
    {
        t.restart();
        dbcopy::LibraryCopy copy(onFile, onServer, schemaFor);
        copy.run();
        const double toServer = t.nsecsElapsed() / 1e6;
        db::Connection backFile;
        open(backFile, "BackLib");
        t.restart();
        dbcopy::LibraryCopy again(onServer, backFile, schemaFor);
        again.run();
        const double toFile = t.nsecsElapsed() / 1e6;
        backFile.close();
        const QByteArray before = digest(file), after = digest(back);
        std::printf("quirelle-dbcopy: file to server %.0f ms, server to an empty file %.0f ms; "
                    "rows %s (%s / %s)\n\n",
                    toServer, toFile, before == after ? "identical" : "DIFFERENT",
                    before.constData(), after.constData());
    }

    onFile.close();
    Pq pq(cluster, "bench");
    // The session as the layer's connection sets it up (plans for reading whole results, the
    // lock timeout), read back from that connection and set on libpq's.
    for (const char* name : {"cursor_tuple_fraction", "lock_timeout"}) {
        db::Statement shown = onServer.run(QString("SHOW ") + name, {});
        const QString value = shown.next() ? shown.text(0) : QString();
        shown.end();
        pq.set(name, value);
        std::printf("session %s: layer %s, libpq %s\n", name, qPrintable(value),
                    qPrintable(pq.setting(name)));
        if (pq.setting(name) != value) die(QString("libpq's %1 differs").arg(name));
    }
    const bench::Traces traces{&onServer, nullptr, [&](QStringList* to) { pq.setTrace(to); },
                               serverText};
    bench::Table ops(
        "Stores on the server",
        "the store's call through psqlODBC (its statements, rows read into its values)",
        "the same statement text as the layer sends the server (db::forBackend), "
        "the same values written in as psqlODBC writes them, every row read, the same values "
        "built",
        QStringLiteral("server ratio"), QStringLiteral("libpq"));

    // The catalogue store: the file benchmark's operations, the statements the store runs.
    catalogue::CatalogueStore store(onServer);
    const db::TableDescription& table = catalogue::CatalogueStore::table();
    const QString key = table.key();
    const QString title = table.columnName("Title_Descript");
    const db::BoundSql all = naming(catalogue::AllRows, table.selectList());
    const auto byNumber = [&](qint64 recordNo) {
        return naming(catalogue::rowByNumber(qint32(recordNo)), table.selectList());
    };
    // A row as the recordset reaches it: the statement on its first row, then, for a row further
    // on, the statement from that offset.
    const auto rowAt = [&](const db::BoundSql& statement, qint64 offset) {
        std::unique_ptr<PgRows> rows = pq.run(statement, true);
        if (rows->count() > 0 && offset > 0) rows = pq.run(fromOffset(statement, offset), true);
        return rows->count() > 0 ? std::optional<DocumentRecord>(recordOf(*rows, 0))
                                 : std::optional<DocumentRecord>();
    };
    std::optional<DocumentRecord> layerRow, pqRow;
    QList<catalogue::SearchHit> layerHits, pqHits;
    qint64 layerN = 0, pqN = 0;
    const auto rowAnswers = bench::answersFrom(layerRow, pqRow);
    const auto hitAnswers = bench::answersFrom(layerHits, pqHits);
    const auto numberAnswers = bench::answersFrom(layerN, pqN);
    ops.run(numberAnswers({"count", [&] { layerN = store.count(); },
                           [&] {
                               pqN = pq.run({table.select("count(*)"), {}})->integer(0, 0);
                           }}),
            traces);
    ops.run(numberAnswers({"last record number", [&] { layerN = store.lastRecordNo(); },
                           [&] {
                               pqN = pq.run({table.select("max(" + key + ")"), {}})->integer(0, 0);
                           }}),
            traces);
    for (const auto& [name, offset] :
         std::vector<std::pair<QString, int>>{{"row at the first position", 0},
                                              {"row at the middle position", Documents / 2 - 1},
                                              {"row at the last position", Documents - 1}}) {
        ops.run(rowAnswers({name, [&, offset = offset] { layerRow = store.rowAt(offset); },
                            [&, offset = offset] { pqRow = rowAt(all, offset); }}),
                traces);
    }
    const int middle = Documents / 3;
    ops.run(rowAnswers({"row by record number", [&] { layerRow = store.row(middle); },
                        [&] { pqRow = rowAt(byNumber(middle), 0); }}),
            traces);
    const QString wordColumns = table.columnList({key, "Document_ID", "Title_Descript"});
    for (const char* word : {"zircon", "report"}) {
        const catalogue::WordSearch search = catalogue::ParseWords(word, title);
        const db::BoundSql sql = naming(catalogue::wordSearchStatement(search), wordColumns);
        ops.run(hitAnswers({QString("word search '%1'").arg(word),
                            [&, search] { layerHits = store.wordSearch(search); },
                            [&, sql] { pqHits = hitsOf(*pq.run(sql), false); }}),
                traces);
    }
    const QDate from(1950, 1, 1), to(1956, 12, 31);
    const db::BoundSql dateSql =
        naming(catalogue::dateRangeStatement("Date_Published", from, to),
               table.columnList({key, "Date_Published", "Title_Descript"}));
    ops.run(hitAnswers({"date search 1950 to 1956",
                        [&] { layerHits = store.dateSearch("Date_Published", from, to); },
                        [&] { pqHits = hitsOf(*pq.run(dateSql), true); }}),
            traces);

    // The member store.
    MemberStore members(onServer);
    qint32 layerLast = 0, pqLast = 0;
    ops.run({"member: last record number", [&] { members.readLastRecordId(layerLast); },
             [&] {
                 // As the store finds it: from the key's end.
                 const db::TableDescription& t = db::tables::RegdUsers();
                 pqLast = 0;
                 const std::unique_ptr<PgRows> last =
                     pq.run({t.select(t.key()) + " ORDER BY " + t.key() + " DESC LIMIT 1", {}});
                 if (last->count() > 0) pqLast = qint32(last->integer(0, 0));
             },
             [&] { return QByteArray::number(layerLast); },
             [&] { return QByteArray::number(pqLast); }},
            traces);
    QList<MemberStore::ListLine> layerLines, pqLines;
    ops.run({"member list lines", [&] { layerLines = members.listLines(); },
             [&] {
                 const std::unique_ptr<PgRows> rows = pq.run(MemberStore::listStatement());
                 pqLines.clear();
                 for (int r = 0; r < rows->count(); ++r)
                     pqLines.append({qint32(rows->integer(r, 0)),
                                     MemberRecord::listLine(rows->text(r, 1), rows->text(r, 2))});
             },
             [&] { return answerOf(layerLines); }, [&] { return answerOf(pqLines); }},
            traces);
    std::optional<MemberRecord> layerMember, pqMember;
    for (const auto& [name, id] : std::vector<std::pair<QString, int>>{
             {"first", 1}, {"middle", Members / 2}, {"last", Members}}) {
        ops.run({"one member, " + name + " line",
                 [&, id = id] { layerMember = members.member(id); },
                 [&, id = id] {
                     const std::unique_ptr<PgRows> rows = pq.run(MemberStore::rowByIdStatement(id));
                     pqMember.reset();
                     if (rows->count() == 0) return;
                     MemberRecord r;
                     r.Record_ID = qint32(rows->integer(0, 0));
                     r.User_ID = rows->text(0, 1);
                     r.User_Name = rows->text(0, 2);
                     r.User_Address = rows->text(0, 3);
                     r.User_RegDate = rows->date(0, 4);
                     pqMember = r;
                 },
                 [&] { return answerOf(layerMember); }, [&] { return answerOf(pqMember); }},
                traces);
    }

    // The report store.
    reports::ReportStore reportStore(onServer);
    QVector<reports::Member> layerMembers, pqMembers;
    ops.run({"every member", [&] { layerMembers = reportStore.members(); },
             [&] {
                 const std::unique_ptr<PgRows> rows = pq.run(reports::membersStatement());
                 pqMembers.clear();
                 for (int r = 0; r < rows->count(); ++r)
                     pqMembers.append({rows->text(r, 0), rows->text(r, 1), rows->text(r, 2)});
             },
             [&] { return answerOf(layerMembers); }, [&] { return answerOf(pqMembers); }},
            traces);
    const QString memberName = QString("Member %1").arg(Members / 2),
                  memberId = QString("M%1").arg(Members / 2);
    const QDate loansFrom(2004, 1, 1), loansTo(2030, 12, 31);
    QList<reports::LoanRow> layerLoans, pqLoans;
    ops.run({"one member's loans",
             [&] {
                 layerLoans.clear();
                 reportStore.loans(memberName, memberId, loansFrom, loansTo,
                                   [&](const reports::LoanRow& r) {
                                       layerLoans.append(r);
                                       return true;
                                   });
             },
             [&] {
                 const db::TableDescription& ledger = db::tables::IssueRet();
                 const int docId = ledger.position("Doc_ID"),
                           issued = ledger.position("Date_Issued"),
                           returned = ledger.position("Date_Returned"),
                           titleAt = ledger.position("Title_Descript");
                 const std::unique_ptr<PgRows> rows =
                     pq.run(reports::loansStatement(memberName, memberId, loansFrom, loansTo));
                 pqLoans.clear();
                 for (int r = 0; r < rows->count(); ++r) {
                     reports::LoanRow row;
                     row.docId = rows->text(r, docId);
                     row.issued = rows->date(r, issued);
                     row.out = rows->date(r, returned) == QDate(1899, 12, 30);
                     row.title = rows->text(r, titleAt);
                     pqLoans.append(row);
                 }
             },
             [&] { return answerOf(layerLoans); }, [&] { return answerOf(pqLoans); }},
            traces);
    const QStringList failures = ops.finish();
    return failures.isEmpty() ? 0 : 1;
}
