#include "circulation/IssueRecord.h"

#include "common/Dates.h"
#include "db/Statement.h"
#include "db/Tables.h"

namespace circulation {

namespace {

// Positions of the columns in table order (the readers' contract).
struct Positions {
    int key, docId, userId, issuedTo, dateIssued, dateReturned, title;
};

const Positions& positions() {
    static const Positions p = [] {
        const db::TableDescription& t = db::tables::IssueRet();
        return Positions{0,
                         t.position(QStringLiteral("Doc_ID")),
                         t.position(QStringLiteral("User_ID")),
                         t.position(QStringLiteral("Issued_To")),
                         t.position(QStringLiteral("Date_Issued")),
                         t.position(QStringLiteral("Date_Returned")),
                         t.position(QStringLiteral("Title_Descript"))};
    }();
    return p;
}

} // namespace

IssueRecord IssueRecord::read(db::Statement& row, Columns columns) {
    const Positions& p = positions();
    const bool all = columns == Columns::All;
    IssueRecord r;
    if (all) r.issueNo = row.value(p.key).toLongLong();
    r.docId = row.value(p.docId).toString();
    r.userId = row.value(p.userId).toString();
    r.issuedTo = row.value(p.issuedTo).toString();
    r.dateIssued = row.value(p.dateIssued).toDate();
    r.dateReturned = row.value(p.dateReturned).toDate();
    if (all) r.title = row.value(p.title).toString();
    return r;
}

bool IssueRecord::isOpen() const {
    return dateReturned == dates::dayZero();
}

bool IssueRecord::keepsDocumentOut() const {
    // A row without an issue date is no issue at all, as a comparison with nothing is not true.
    return isOpen() && dateIssued.isValid() && dateIssued != dates::dayZero();
}

qint64 IssueRecord::daysElapsed(const QDate& today) const {
    if (!dateIssued.isValid()) return 0;
    const QDate end = isOpen() ? today : dateReturned;
    return end.isValid() ? dateIssued.daysTo(end) : 0;
}

QString storedDayZero() {
    return dates::dayZero().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace circulation
