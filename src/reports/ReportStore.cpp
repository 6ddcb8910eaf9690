#include "reports/ReportStore.h"

#include "circulation/LedgerSchema.h"
#include "db/Connection.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "db/Tables.h"

namespace reports {

namespace {

// Positions in the rows read, as the tables describe them.
struct LedgerColumns {
    int docId, issued, returned, title;
};

const LedgerColumns& ledger() {
    static const LedgerColumns columns = [] {
        const db::TableDescription& t = db::tables::IssueRet();
        return LedgerColumns{t.at(QStringLiteral("Doc_ID")), t.at(QStringLiteral("Date_Issued")),
                             t.at(QStringLiteral("Date_Returned")),
                             t.at(QStringLiteral("Title_Descript"))};
    }();
    return columns;
}

// The member list's columns, in the order membersStatement names them.
const QStringList& memberColumns() {
    static const QStringList names = {QStringLiteral("User_ID"), QStringLiteral("User_Name"),
                                      QStringLiteral("User_Address")};
    return names;
}

void openOn(db::Recordset& rs, const db::BoundSql& statement, db::Connection& connection) {
    rs.open(statement.sql, statement.params, connection, db::CursorType::Dynamic,
            db::LockType::ReadOnly);
}

} // namespace

db::BoundSql membersStatement() {
    const db::TableDescription& t = db::tables::RegdUsers();
    return {t.select(t.columnList(memberColumns())) + QStringLiteral(" ORDER BY ") + t.key(), {}};
}

db::BoundSql loansStatement(const QString& memberName, const QString& memberId, const QDate& from,
                            const QDate& to) {
    const db::TableDescription& t = db::tables::IssueRet();
    return {t.select(t.selectList()) +
                QStringLiteral(" WHERE %1 = ? AND %2 = ? AND (%3 BETWEEN ? AND ?) ORDER BY %4")
                    .arg(t.columnName(QStringLiteral("Issued_To")),
                         t.columnName(QStringLiteral("User_ID")),
                         t.columnName(QStringLiteral("Date_Issued")), t.key()),
            {memberName, memberId, from, to}};
}

QStringList memberLines(const QVector<Member>& members) {
    QStringList lines;
    lines.reserve(members.size());
    for (const Member& m : members)
        lines << m.name;
    return lines;
}

QVector<Member> ReportStore::members() {
    // Nothing of the list is written back: its rows stream straight from the statement, read by
    // position in the order membersStatement names the columns.
    const db::BoundSql statement = membersStatement();
    db::Statement s = m_connection.run(statement.sql, statement.params);
    QVector<Member> list;
    while (s.next()) {
        QString id = s.takeText(0);
        QString name = s.takeText(1);
        list.append(Member{std::move(id), std::move(name), s.takeText(2)});
    }
    s.end();
    return list;
}

int ReportStore::loans(const QString& memberName, const QString& memberId, const QDate& from,
                       const QDate& to, const std::function<bool(const LoanRow&)>& onRow) {
    const LedgerColumns& c = ledger();
    db::Recordset rs;
    openOn(rs, loansStatement(memberName, memberId, from, to), m_connection);
    int count = 0;
    while (!rs.eof()) {
        ++count;
        LoanRow row;
        row.docId = rs.text(c.docId);
        row.issued = rs.value(c.issued).toDate();
        row.out = circulation::notReturned(rs.value(c.returned).toDate());
        row.title = rs.text(c.title);
        if (!onRow(row)) break;
        rs.moveNext();
    }
    rs.close();
    return count;
}

} // namespace reports
