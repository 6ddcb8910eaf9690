#pragma once

#include "circulation/IssueRecord.h"
#include "circulation/Listing.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace circulation {
class Ledger;
}

// The issue desk's listings, read from the ledger as values, and their texts: headings, list
// lines, header and totals labels, and the saved listing file.
namespace circulation::listings {

// The listings. Each reads all of its rows before it returns; a failed read raises AppError.
Listing outstanding(Ledger& ledger, const QDate& today);
Listing memberLoans(Ledger& ledger, const QString& memberId, const QDate& from, const QDate& to,
                    const QDate& today);
Listing documentLoans(Ledger& ledger, const QString& docId, const QDate& from, const QDate& to,
                      const QDate& today);
Listing members(Ledger& ledger, const QDate& today);

inline const QString NilCount = QStringLiteral("-Nil-");
inline const QString NotReturned = QStringLiteral("Not Returned");

// Headings, which also name the saved file ("dd-mm-yy" dates).
QString outstandingHeading(const QDate& today);
QString memberHeading(const QString& memberId, const QDate& today);
QString documentHeading(const QString& docId, const QDate& today);
QString membersHeading(const QDate& today);

// Column headers (Label5).
inline const QString OutstandingHeader =
    QStringLiteral("Doc_ID,  Member_ID,  Issued On,  Member,  (Days elapsed)");
inline const QString MemberHeader =
    QStringLiteral("Doc_ID,  Issued On,   Returned On,  Member,  (Days elapsed)");
inline const QString DocumentHeader =
    QStringLiteral("Doc_ID,  Member_ID,  Issued On,   Returned On,  Member,  (Days elapsed)");
inline const QString MembersHeader = QStringLiteral("Member_ID, Member_Name");

// Totals sentences (Label7).
QString outstandingTotal(int lines);
QString memberTotal(int openIssues);
QString documentTotal(int lines);
QString membersTotal(int lines);

// Messages of empty listings.
inline const QString NothingOut = QStringLiteral("No document is lying issued against any member.");
QString memberHasNothing(const QString& memberId);
inline const QString DocumentNeverIssued =
    QStringLiteral("Document, if exists, has not yet been issued.");

// List lines.
QString outstandingLine(const IssueRecord& r, const QDate& today);
QString memberLoanLine(const IssueRecord& r, const QDate& today);
QString documentLoanLine(const IssueRecord& r, const QDate& today);
QString memberLine(const QString& userId, const QString& userName);

// The saved listing: heading and header in upper case, numbered lines, footer.
QStringList savedFileLines(const QString& heading, const QString& header, const QStringList& lines);
// The file's name in the results folder: the heading with the characters no file name may hold
// replaced, and ".txt".
QString savedFileName(const QString& heading);
QString savedMessage(const QString& resultsFolder, const QString& fileName);

} // namespace circulation::listings
