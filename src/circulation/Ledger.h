#pragma once

#include "circulation/IssueRecord.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace circulation {

// What an issue writes: the member and document that the availability check accepted.
struct NewIssue {
    QString docId;
    QString userId;
    QString issuedTo;
    QDate dateIssued;
    QString title;
};

enum class IssueResult { Recorded, AlreadyOut };

// One line of the members listing.
struct MemberEntry {
    qint64 recordId = 0;
    QString userId;
    QString userName;
};

// The issue desk's statements against the ledger IssueRet, and the member and catalogue
// lookups that the availability check needs. Every lookup is one statement the database answers
// from its indexes, with the IDs as typed: the member lookup and the return let the ID columns'
// collation compare (NOCASE on the file, citext on the server), the availability check matches
// document IDs letter for letter, and the first match in table order wins. Failures raise
// AppError.
class Ledger {
public:
    explicit Ledger(db::Connection& connection);

    // User_Name of the registered member with this ID; none when there is no such member.
    std::optional<QString> memberName(const QString& memberId);
    // Whether the document is out: an open issue of exactly this ID, issued on a real day.
    bool documentOut(const QString& docId);
    // Title_Descript of the catalogue's document with exactly this ID; none when absent.
    std::optional<QString> documentTitle(const QString& docId);

    // Tests availability again and adds the row in one write transaction, so that two desks
    // can never both issue one document. Date_Returned takes the table's default, day zero.
    IssueResult issue(const NewIssue& issue);

    // Whether the database takes two member or document IDs as one (the check's IDs against
    // those in the boxes at OK).
    bool sameId(const QString& a, const QString& b);

    // The row key of the first open issue of the member and document (both compared as their
    // columns compare); none when there is no open issue.
    std::optional<qint64> openIssue(const QString& memberId, const QString& docId);
    // Closes that one row with the return date, in a transaction of its own (so that on the
    // server a commit whose answer was lost is looked up, db/Transaction.h); false when it is no
    // longer open.
    bool recordReturn(qint64 issueNo, const QDate& returned);

    // The listings, row by row in the order the database returns them; columns tells whether
    // the row key and title are read too.
    using RowSink = std::function<void(const IssueRecord&)>;
    using Columns = IssueRecord::Columns;
    void outstanding(const RowSink& sink, Columns columns = Columns::All);
    void memberLoans(const QString& memberId, const QDate& from, const QDate& to,
                     const RowSink& sink, Columns columns = Columns::All);
    void documentLoans(const QString& docId, const QDate& from, const QDate& to,
                       const RowSink& sink, Columns columns = Columns::All);
    void members(const std::function<void(const MemberEntry&)>& sink);

private:
    void prepare();
    // The rows that meet the condition, with the columns the reader reads.
    void stream(const QString& condition, const QVariantList& params, const RowSink& sink,
                Columns columns);

    db::Connection& m_connection;
    bool m_prepared = false;
};

} // namespace circulation
