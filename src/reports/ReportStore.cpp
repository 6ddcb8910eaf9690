#include "reports/ReportStore.h"

#include "common/Dates.h"
#include "db/Recordset.h"
#include "db/Tables.h"

namespace reports {

namespace {

QString quoted(QString text) {
    return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Positions in the ledger's rows, as the table describes them.
struct LedgerColumns {
    int docId, issued, returned, title;
};

const LedgerColumns& ledger() {
    static const LedgerColumns columns = [] {
        const db::TableDescription& t = db::tables::IssueRet();
        return LedgerColumns{t.position(QStringLiteral("Doc_ID")),
                             t.position(QStringLiteral("Date_Issued")),
                             t.position(QStringLiteral("Date_Returned")),
                             t.position(QStringLiteral("Title_Descript"))};
    }();
    return columns;
}

} // namespace

QString membersStatement() {
    const db::TableDescription& t = db::tables::RegdUsers();
    return QStringLiteral("Select %1, %2, %3 FROM %4")
        .arg(t.columnName(t.position(QStringLiteral("User_ID"))),
             t.columnName(t.position(QStringLiteral("User_Name"))),
             t.columnName(t.position(QStringLiteral("User_Address"))), t.name());
}

QString loansStatement(const QString& memberName, const QString& memberId, const QDate& from,
                       const QDate& to) {
    const db::TableDescription& t = db::tables::IssueRet();
    return QStringLiteral("Select ") + t.selectList() + QStringLiteral(" FROM ") + t.name() +
           QStringLiteral(" WHERE Issued_To = ") + quoted(memberName) +
           QStringLiteral(" AND User_ID = ") + quoted(memberId) +
           QStringLiteral(" AND ( Date_Issued BETWEEN #") + dates::sqlDateLiteral(from) +
           QStringLiteral("# AND #") + dates::sqlDateLiteral(to) + QStringLiteral("#)");
}

QStringList memberLines(const QVector<Member>& members) {
    QStringList lines;
    lines.reserve(members.size());
    for (const Member& m : members)
        lines << m.name;
    return lines;
}

QVector<Member> ReportStore::members() {
    db::Recordset rs;
    rs.open(membersStatement(), m_connection, db::CursorType::Dynamic, db::LockType::ReadOnly);
    QVector<Member> list;
    while (!rs.eof()) {
        list.append(Member{rs.text(0), rs.text(1), rs.text(2)});
        rs.moveNext();
    }
    rs.close();
    return list;
}

int ReportStore::loans(const QString& memberName, const QString& memberId, const QDate& from,
                       const QDate& to, const std::function<bool(const LoanRow&)>& onRow) {
    const LedgerColumns& c = ledger();
    db::Recordset rs;
    rs.open(loansStatement(memberName, memberId, from, to), m_connection, db::CursorType::Dynamic,
            db::LockType::ReadOnly);
    int count = 0;
    while (!rs.eof()) {
        ++count;
        LoanRow row;
        row.docId = rs.text(c.docId);
        row.issued = rs.value(c.issued).toDate();
        row.out = rs.value(c.returned).toDate() == dates::dayZero();
        row.title = rs.text(c.title);
        if (!onRow(row)) break;
        rs.moveNext();
    }
    rs.close();
    return count;
}

} // namespace reports
