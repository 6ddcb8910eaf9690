#include "catalogue/CatalogueStore.h"

#include "catalogue/WordIndex.h"

#include "catalogue/CatalogueSearch.h"
#include "common/AppError.h"
#include "common/Dates.h"
#include "common/LetterCase.h"
#include "common/LogCategories.h"
#include "common/SkipOnFailure.h"
#include "db/Connection.h"
#include "db/IdRule.h"
#include "db/Recordset.h"
#include "db/Tables.h"
#include "db/Transaction.h"

#include <utility>
#include <vector>

namespace catalogue {

namespace {

const db::TableDescription& table() {
    return CatalogueStore::table();
}

int at(const char* column) {
    return table().at(QString::fromLatin1(column));
}

// "SELECT <columns> FROM Libenm": the statements below differ from the whole-table forms only
// in the columns they name.
QString selectFrom(const QString& columns) {
    return table().select(columns);
}

// Catalogue order: ascending record number.
QString inCatalogueOrder(const QString& sql) {
    return sql + " ORDER BY " + table().key();
}

db::BoundSql byNumber(const QString& columns, qint32 recordNo) {
    return {selectFrom(columns) + " WHERE " + table().key() + " = ?", {recordNo}};
}

// The rows of a date column's period, in the column's order (a day's rows in catalogue order);
// the order of the date's index, in which the date search has always listed them.
db::BoundSql inPeriod(const QString& columns, const QString& column, const QDate& from,
                      const QDate& to) {
    const int position = table().position(column);
    const bool date = position >= 0 && table().column(position).type == db::ColumnType::Date;
    return {selectFrom(columns) + " WHERE " + column + " BETWEEN ? AND ? ORDER BY " +
                (date ? column + ", " : QString()) + table().key(),
            {from, to}};
}

db::BoundSql withWords(const QString& columns, const WordSearch& search) {
    return {inCatalogueOrder(selectFrom(columns) + " WHERE " + search.condition), search.params};
}

// The columns a result line reads: the record number, the line's lead and the title.
QString hitColumns(int lead) {
    return QStringList{table().key(), table().columnName(lead),
                       table().columnName(at("Title_Descript"))}
        .join(", ");
}

void openForWriting(db::Recordset& rs, db::Connection& connection, const db::BoundSql& sql) {
    rs.open(sql.sql, sql.params, connection, db::CursorType::Dynamic, db::LockType::Optimistic);
}

void openForReading(db::Recordset& rs, db::Connection& connection, const db::BoundSql& sql) {
    rs.open(sql.sql, sql.params, connection, db::CursorType::Dynamic, db::LockType::ReadOnly);
}

// The boxes' values by column, in the order they are assigned.
std::vector<std::pair<QString, QVariant>> assignments(const EntryRecord& r) {
    const std::pair<const char*, QVariant> values[] = {
        {"Database_ID", r.databaseId},
        {"Document_ID", lettercase::upperLetterByLetter(r.documentId)},
        {"Doc_Code", r.docCode},
        {"Price_Code", r.priceCode},
        {"Date_Published", r.datePublished},
        {"Doc_Class", r.docClass},
        {"Doc_Type", r.docType},
        {"Subject_Proj", r.subjectProj},
        {"Title_Descript", r.titleDescript},
        {"Publisher", r.publisher},
        {"App_Pages", r.appPages},
        {"Authors", r.authors},
        {"History", r.history},
        {"Date_Recorded", r.dateRecorded},
        {"Location", r.location},
        {"Remarks", r.remarks},
    };
    std::vector<std::pair<QString, QVariant>> out;
    for (const auto& [name, value] : values)
        out.emplace_back(table().columnName(at(name)), value);
    return out;
}

// A Document ID with a control character is kept whole by the database but read back cut at a
// NUL by the drivers and tools, so it is refused before anything is written.
void refuseControlCharacters(const EntryRecord& record) {
    if (db::idrule::hasControlCharacter(record.documentId))
        throw AppError(entryappend::ControlCharacterInId, db::idrule::controlCharacterMessage());
}

// Whether a row holds the Database ID (compared as the column compares: without regard to
// letter case).
bool holdsDatabaseId(db::Connection& connection, const QString& databaseId) {
    const QString column = table().columnName(at("Database_ID"));
    db::Statement s =
        connection.run(selectFrom(column) + " WHERE " + column + " = ? LIMIT 1", {databaseId});
    return s.next();
}

// Runs one write step; the errors in passOver are logged and dropped and the next step runs,
// any other is raised and ends the write.
template <typename F> void writeStep(std::initializer_list<int> passOver, F&& f) {
    try {
        f();
    } catch (const AppError& e) {
        for (int number : passOver) {
            if (e.number() != number) continue;
            qCWarning(lcCatalogue).noquote()
                << "write step passed over: error" << e.number() << e.description();
            return;
        }
        throw;
    }
}

} // namespace

const db::TableDescription& CatalogueStore::table() {
    return db::tables::Libenm();
}

// The whole-table forms of the statements, as the rows and their order are defined.
const db::BoundSql AllRows = {inCatalogueOrder(selectFrom("*")), {}};

db::BoundSql rowByNumber(qint32 recordNo) {
    return byNumber("*", recordNo);
}

db::BoundSql wordSearchStatement(const WordSearch& search) {
    return withWords("*", search);
}

db::BoundSql dateRangeStatement(const QString& column, const QDate& from, const QDate& to) {
    return inPeriod("*", column, from, to);
}

int CatalogueStore::count() {
    db::Recordset counted;
    openForReading(counted, m_connection, {selectFrom("count(*)"), {}});
    return int(counted.integer(0));
}

qint32 CatalogueStore::lastRecordNo() {
    // Record numbers grow with catalogue order, so the largest is the last row's, read at once.
    db::Recordset rs;
    openForReading(rs, m_connection, {selectFrom("max(" + table().key() + ")"), {}});
    const QVariant last = rs.value(0);
    return last.isNull() ? 0 : qint32(last.toLongLong());
}

QStringList CatalogueStore::columnNames() {
    return m_connection.columnNames(table().name());
}

std::optional<DocumentRecord> CatalogueStore::rowAt(qint32 offset) {
    db::Recordset rs;
    openForReading(rs, m_connection, {inCatalogueOrder(selectFrom(table().selectList())), {}});
    if (rs.eof()) return std::nullopt;
    rs.move(offset);
    return DocumentRecord::read(rs);
}

std::optional<DocumentRecord> CatalogueStore::row(qint32 recordNo) {
    db::Recordset rs;
    openForReading(rs, m_connection, byNumber(table().selectList(), recordNo));
    return DocumentRecord::read(rs);
}

std::optional<DocumentRecord> CatalogueStore::rowBeside(qint32 recordNo, bool forward) {
    db::Recordset rs;
    const QString& key = table().key();
    openForReading(rs, m_connection,
                   {selectFrom(table().selectList()) + " WHERE " + key +
                        (forward ? " > ?" : " < ?") + " ORDER BY " + key +
                        (forward ? "" : " DESC") + " LIMIT 1",
                    {recordNo}});
    return DocumentRecord::read(rs);
}

QList<SearchHit> CatalogueStore::wordSearch(const WordSearch& words) {
    // The field comes from a window: it must be one of the table's before it goes into the
    // statement.
    if (table().position(words.field) < 0)
        throw AppError(ErrorCode::SyntaxError, "No such column: " + words.field);
    // On the file the trigram index narrows the rows the words are tested on.
    return search(
        withWords(hitColumns(at("Document_ID")), wordindex::narrowed(m_connection, words)), false);
}

QList<SearchHit> CatalogueStore::dateSearch(const QString& column, const QDate& from,
                                            const QDate& to) {
    // The column comes from a window: it must be one of the table's before it goes into the
    // statement.
    if (!columnNames().contains(column))
        throw AppError(ErrorCode::SyntaxError, "No such column: " + column);
    return search(inPeriod(hitColumns(at("Date_Published")), column, from, to), true);
}

QList<SearchHit> CatalogueStore::search(const db::BoundSql& sql, bool dates) {
    // Nothing of a hit is written back: the rows stream straight from the statement, each value
    // read once, in column order.
    db::Statement s = m_connection.run(sql.sql, sql.params);
    QList<SearchHit> hits;
    try {
        while (s.next()) {
            SearchHit hit;
            // A value that cannot be read leaves its part of the line empty: a record number that
            // is no whole number reads as 0, a date column's text that is no date as no date.
            hit.recordNo = s.wholeNumber(0);
            if (dates) {
                const QVariant published = s.value(1);
                if (published.metaType().id() == QMetaType::QDate)
                    hit.published = published.toDate();
            } else {
                hit.documentId = s.takeText(1);
            }
            hit.title = s.takeText(2);
            hits.append(std::move(hit));
        }
    } catch (const AppError& e) {
        // A row that cannot be reached ends the list where it is.
        qCWarning(lcCatalogue).noquote()
            << "search list ended early: error" << e.number() << e.description();
    }
    skipOnFailure(lcCatalogue(), "closing the search", [&] { s.end(); });
    return hits;
}

void CatalogueStore::append(const EntryRecord& record) {
    refuseControlCharacters(record);
    const std::initializer_list<int> passOver = {ErrorCode::NotSupported, ErrorCode::FileNotFound};
    // Two desks propose the same serial number until one of them stores it; the check and the
    // new row belong together, so that the other desk, waiting for the write, sees that row.
    db::Transaction transaction(m_connection);
    if (holdsDatabaseId(m_connection, record.databaseId))
        throw AppError(entryappend::DatabaseIdInUse,
                       "A row already holds the Database ID " + record.databaseId);
    db::Recordset rs;
    writeStep(passOver, [&] {
        openForWriting(rs, m_connection, {selectFrom(table().selectList()), {}});
    });
    writeStep(passOver, [&] { rs.addNew(); });
    for (const auto& [column, value] : assignments(record))
        writeStep(passOver, [&] { rs.setValue(column, value); });
    writeStep(passOver, [&] { rs.update(); });
    if (rs.isOpen()) rs.close();
    transaction.commit();
}

void CatalogueStore::update(qint32 recordNo, const EntryRecord& record) {
    refuseControlCharacters(record);
    const std::initializer_list<int> passOver = {ErrorCode::NotSupported};
    db::Recordset rs;
    writeStep(passOver,
              [&] { openForWriting(rs, m_connection, byNumber(table().selectList(), recordNo)); });
    // The row must still be there before anything is assigned.
    writeStep(passOver, [&] {
        if (rs.eof()) throw AppError(ErrorCode::NoCurrentRow, "No current row");
    });
    const QString published = table().columnName(at("Date_Published"));
    const QString recorded = table().columnName(at("Date_Recorded"));
    for (const auto& [column, value] : assignments(record)) {
        // A year the picker cannot show leaves the stored publication date as it was.
        if (column == published && (record.keepDatePublished || !record.datePublished.isValid()))
            continue;
        if (column == recorded && record.keepDateRecorded) continue;
        if (column == recorded) {
            writeStep(passOver, [&] {
                const QDate date = dates::readDayFirst(record.dateRecorded);
                if (!date.isValid())
                    throw AppError(ErrorCode::TypeMismatch, "Type mismatch: the Date Recorded \"" +
                                                                record.dateRecorded +
                                                                "\" is no date.");
                rs.setValue(column, date);
            });
            continue;
        }
        writeStep(passOver, [&] { rs.setValue(column, value); });
    }
    writeStep(passOver, [&] { rs.update(); });
}

void CatalogueStore::remove(qint32 recordNo) {
    db::Recordset rs;
    openForWriting(rs, m_connection, byNumber(table().selectList(), recordNo));
    rs.deleteRow();
    rs.updateBatch();
    rs.close();
}

} // namespace catalogue
