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
const db::TableDescription& memberTable() {
    return db::tables::RegdUsers();
}
const db::TableDescription& catalogueTable() {
    return db::tables::Libenm();
}

QString ledgerColumn(const char* name) {
    return ledger().columnName(QString::fromLatin1(name));
}

// The ledger's rows that meet the condition, with the columns the reader reads, in the ledger's
// order (ascending row key).
QString rows(const QString& condition, IssueRecord::Columns columns) {
    return ledger().select(IssueRecord::selectList(columns)) + QStringLiteral(" WHERE ") +
           condition + QStringLiteral(" ORDER BY ") + ledger().key();
}

// "<column> = ? AND (Date_Issued BETWEEN ? AND ?)": one member's or document's loans in a period.
QString loansIn(const char* column) {
    return QStringLiteral("%1 = ? AND (%2 BETWEEN ? AND ?)")
        .arg(ledgerColumn(column), ledgerColumn("Date_Issued"));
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
    const QString userId = memberTable().columnName(QStringLiteral("User_ID"));
    db::Statement s = m_connection.run(
        memberTable().select(memberTable().columnList({userId, QStringLiteral("User_Name")})) +
            QStringLiteral(" WHERE %1 = ? ORDER BY %2 LIMIT 1").arg(userId, memberTable().key()),
        {memberId});
    if (!s.next()) return std::nullopt;
    return s.value(1).toString();
}

bool Ledger::documentOut(const QString& docId) {
    prepare();
    // The first equality finds the rows through the index; the second keeps the letter case.
    db::Statement s = m_connection.run(
        ledger().select(QStringLiteral("1")) +
            QStringLiteral(" WHERE %1 = ? AND %1 = ? COLLATE BINARY AND %2 LIMIT 1")
                .arg(ledgerColumn("Doc_ID"), documentOutCondition()),
        {docId, docId});
    return s.next();
}

std::optional<QString> Ledger::documentTitle(const QString& docId) {
    prepare();
    const QString documentId = catalogueTable().columnName(QStringLiteral("Document_ID"));
    db::Statement s = m_connection.run(
        catalogueTable().select(
            catalogueTable().columnList({documentId, QStringLiteral("Title_Descript")})) +
            QStringLiteral(" WHERE %1 = ? AND %1 = ? COLLATE BINARY ORDER BY %2 LIMIT 1")
                .arg(documentId, catalogueTable().key()),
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
            QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?)")
                .arg(ledger().name(), ledger().columnList({"Doc_ID", "User_ID", "Issued_To",
                                                           "Date_Issued", "Title_Descript"})),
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
    db::Statement s =
        m_connection.run(ledger().select(ledger().key()) +
                             QStringLiteral(" WHERE %1 = ? AND %2 = ? AND %3 ORDER BY %4 LIMIT 1")
                                 .arg(ledgerColumn("User_ID"), ledgerColumn("Doc_ID"),
                                      openIssueCondition(), ledger().key()),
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
        db::Statement s =
            m_connection.run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4")
                                 .arg(ledger().name(), ledgerColumn("Date_Returned"),
                                      ledger().key(), openIssueCondition()),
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
    stream(openIssueCondition(), {}, sink, columns);
}

void Ledger::memberLoans(const QString& memberId, const QDate& from, const QDate& to,
                         const RowSink& sink, Columns columns) {
    stream(loansIn("User_ID"), {memberId, from, to}, sink, columns);
}

void Ledger::documentLoans(const QString& docId, const QDate& from, const QDate& to,
                           const RowSink& sink, Columns columns) {
    stream(loansIn("Doc_ID"), {docId, from, to}, sink, columns);
}

void Ledger::members(const std::function<void(const MemberEntry&)>& sink) {
    prepare();
    // The register's rows in its order (ascending row key), with only the columns a line shows.
    const db::TableDescription& t = db::tables::RegdUsers();
    db::Statement s = m_connection.run(
        t.select(t.columnList({t.key(), "User_ID", "User_Name"})) + " ORDER BY " + t.key(), {});
    while (s.next()) {
        const qlonglong recordId = s.wholeNumber(0);
        QString userId = s.takeText(1);
        sink(MemberEntry{recordId, std::move(userId), s.takeText(2)});
    }
}

} // namespace circulation
