#include "circulation/Ledger.h"

#include "circulation/LedgerSchema.h"
#include "common/AppError.h"
#include "common/LogCategories.h"
#include "common/SkipOnFailure.h"
#include "db/Connection.h"
#include "db/IdRule.h"
#include "db/Tables.h"
#include "db/Transaction.h"

namespace circulation {

namespace {

const db::TableDescription& ledger() {
    return db::tables::IssueRet();
}

// "Date_Returned = '1899-12-30'": an open issue. Written as a constant so that the index over
// open issues serves the statement.
QString openCondition() {
    return QStringLiteral("Date_Returned = '%1'").arg(storedDayZero());
}
QString outCondition() {
    return openCondition() + QStringLiteral(" AND Date_Issued <> '%1'").arg(storedDayZero());
}

// The ledger's rows that meet the condition, in table order, with the columns the reader reads.
QString rows(const QString& condition, IssueRecord::Columns columns) {
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
        .arg(IssueRecord::selectList(columns), ledger().name(), condition);
}

} // namespace

Ledger::Ledger(db::Connection& connection) : m_connection(connection) {}

void Ledger::prepare() {
    if (m_prepared) return;
    m_connection.requireOpen();
    m_prepared = true;
    skipOnFailure(lcCirculation(), "ledger schema upgrade",
                  [&] { upgradeLedgerSchema(m_connection); });
}

std::optional<QString> Ledger::memberName(const QString& memberId) {
    prepare();
    // User_ID compares without regard to letter case (its column's collation).
    db::Statement s = m_connection.run(
        QStringLiteral("SELECT User_ID, User_Name FROM RegdUsers WHERE User_ID = ? "
                       "ORDER BY Record_ID LIMIT 1"),
        {memberId});
    if (!s.next()) return std::nullopt;
    return s.value(1).toString();
}

bool Ledger::documentOut(const QString& docId) {
    prepare();
    // The first equality finds the rows through the index; the second keeps the letter case.
    db::Statement s = m_connection.run(
        QStringLiteral("SELECT 1 FROM IssueRet WHERE Doc_ID = ? AND Doc_ID = ? COLLATE BINARY "
                       "AND %1 LIMIT 1")
            .arg(outCondition()),
        {docId, docId});
    return s.next();
}

std::optional<QString> Ledger::documentTitle(const QString& docId) {
    prepare();
    db::Statement s = m_connection.run(
        QStringLiteral("SELECT Document_ID, Title_Descript FROM Libenm WHERE Document_ID = ? AND "
                       "Document_ID = ? COLLATE BINARY ORDER BY Record_No LIMIT 1"),
        {docId, docId});
    if (!s.next()) return std::nullopt;
    return s.value(1).toString();
}

IssueResult Ledger::issue(const NewIssue& issue) {
    prepare();
    db::Transaction transaction(m_connection);
    if (documentOut(issue.docId)) return IssueResult::AlreadyOut;
    try {
        m_connection.run(
            QStringLiteral("INSERT INTO IssueRet (Doc_ID, User_ID, Issued_To, "
                           "Date_Issued, Title_Descript) VALUES (?, ?, ?, ?, ?)"),
            {issue.docId, issue.userId, issue.issuedTo, issue.dateIssued, issue.title});
    } catch (const AppError& e) {
        // The index over open issues refuses a second one.
        if (e.number() == ErrorCode::IntegrityViolation) return IssueResult::AlreadyOut;
        throw;
    }
    transaction.commit();
    return IssueResult::Recorded;
}

bool Ledger::sameId(const QString& a, const QString& b) {
    prepare();
    return db::idrule::same(m_connection, a, b);
}

std::optional<qint64> Ledger::openIssue(const QString& memberId, const QString& docId) {
    prepare();
    db::Statement s = m_connection.run(
        QStringLiteral("SELECT %1 FROM IssueRet WHERE User_ID = ? AND Doc_ID = ? AND %2 "
                       "ORDER BY %1 LIMIT 1")
            .arg(ledger().key(), openCondition()),
        {memberId, docId});
    if (!s.next()) return std::nullopt;
    return s.value(0).toLongLong();
}

bool Ledger::recordReturn(qint64 issueNo, const QDate& returned) {
    prepare();
    // A transaction of its own, so that the commit's outcome is known (db/Connection.h): an
    // UPDATE whose answer is lost on the server's connection could have been stored or not.
    db::Transaction transaction(m_connection);
    qint64 changed = 0;
    {
        db::Statement s = m_connection.run(
            QStringLiteral("UPDATE IssueRet SET Date_Returned = ? WHERE %1 = ? AND %2")
                .arg(ledger().key(), openCondition()),
            {returned, issueNo});
        changed = s.rowsAffected();
    }
    if (changed != 1) return false;
    transaction.commit();
    return true;
}

void Ledger::stream(const QString& condition, const QVariantList& params, const RowSink& sink,
                    Columns columns) {
    prepare();
    db::Statement s = m_connection.run(rows(condition, columns), params);
    while (s.next())
        sink(IssueRecord::read(s, columns));
}

void Ledger::outstanding(const RowSink& sink, Columns columns) {
    stream(openCondition(), {}, sink, columns);
}

void Ledger::memberLoans(const QString& memberId, const QDate& from, const QDate& to,
                         const RowSink& sink, Columns columns) {
    stream(QStringLiteral("User_ID = ? AND (Date_Issued BETWEEN ? AND ?)"), {memberId, from, to},
           sink, columns);
}

void Ledger::documentLoans(const QString& docId, const QDate& from, const QDate& to,
                           const RowSink& sink, Columns columns) {
    stream(QStringLiteral("Doc_ID = ? AND (Date_Issued BETWEEN ? AND ?)"), {docId, from, to}, sink,
           columns);
}

void Ledger::members(const std::function<void(const MemberEntry&)>& sink) {
    prepare();
    // The register's rows in its order, with only the columns a line shows.
    const db::TableDescription& t = db::tables::RegdUsers();
    db::Statement s = m_connection.run(QStringLiteral("SELECT %1, %2, %3 FROM %4")
                                           .arg(t.key(), t.columnName(t.position("User_ID")),
                                                t.columnName(t.position("User_Name")), t.name()),
                                       {});
    while (s.next())
        sink(MemberEntry{s.value(0).toLongLong(), s.value(1).toString(), s.value(2).toString()});
}

} // namespace circulation
