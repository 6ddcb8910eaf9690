#include "reports/LetterBatch.h"

#include "common/Dates.h"
#include "db/Connection.h"
#include "db/Tables.h"

namespace reports {

namespace {

QString column(const db::TableDescription& t, const char* name) {
    return t.columnName(t.position(QString::fromLatin1(name)));
}

// The columns the batch reads, in this order.
enum Read { MemberKey, MemberId, MemberName, MemberAddress, LoanMemberId, DocId, Issued, Title };

} // namespace

QString batchStatement() {
    const db::TableDescription& l = db::tables::IssueRet();
    const db::TableDescription& m = db::tables::RegdUsers();
    const auto li = [&](const char* name) { return QStringLiteral("i.") + column(l, name); };
    const auto mi = [&](const char* name) { return QStringLiteral("m.") + column(m, name); };
    return QStringLiteral("SELECT %1, %2, %3, %4, lower(%5), %6, %7, %8 FROM %9 i LEFT JOIN %10 "
                          "m ON %2 = %5 AND %3 = %11 "
                          "WHERE %12 = ? AND (%7 BETWEEN ? AND ?) "
                          "ORDER BY %3, %1, %5, %13")
        .arg(QStringLiteral("m.") + m.key(), mi("User_ID"), mi("User_Name"), mi("User_Address"),
             li("User_ID"), li("Doc_ID"), li("Date_Issued"), li("Title_Descript"), l.name())
        .arg(m.name(), li("Issued_To"), li("Date_Returned"), QStringLiteral("i.") + l.key());
}

QVariantList batchParameters(const BatchRequest& request) {
    return {dates::dayZero(), request.from, request.to};
}

BatchSummary LetterBatch::read(const BatchRequest& request,
                               const std::function<void(const BatchMember&)>& onMember,
                               const std::function<bool(int)>& progress, int chunk) {
    BatchSummary summary;
    BatchMember current;
    qint64 currentKey = -1;
    QDate oldest;
    QString unlistedId;
    bool inUnlisted = false;

    const auto finishMember = [&] {
        if (currentKey < 0) return;
        if (oldest.isValid() && oldest.daysTo(request.today) >= request.minimumDays) {
            ++summary.letters;
            onMember(current);
        } else {
            ++summary.tooRecent;
        }
        currentKey = -1;
        current = BatchMember();
        oldest = QDate();
    };

    db::Statement s = m_connection.run(batchStatement(), batchParameters(request));
    int rows = 0;
    while (s.next()) {
        // Each column read once, in the statement's order, each text taken out of the row.
        const QVariant key = s.value(MemberKey);
        if (key.isNull()) {
            // A loan whose ID and name are not a member of the list: no letter can go.
            finishMember();
            // The ID as the engine folds it (lower(), the rule of its ID columns), so that two
            // spellings of one ID count once.
            const QString id = s.takeText(LoanMemberId);
            if (!inUnlisted || id != unlistedId) {
                ++summary.unlistedMembers;
                unlistedId = id;
                inUnlisted = true;
            }
            ++summary.unlistedLoans;
        } else {
            inUnlisted = false;
            if (key.toLongLong() != currentKey) {
                finishMember();
                currentKey = key.toLongLong();
                QString id = s.takeText(MemberId);
                QString name = s.takeText(MemberName);
                current.member = Member{std::move(id), std::move(name), s.takeText(MemberAddress)};
            }
            LoanRow row;
            row.docId = s.takeText(DocId);
            row.issued = s.value(Issued).toDate();
            row.out = true;
            row.title = s.takeText(Title);
            if (row.issued.isValid() && (!oldest.isValid() || row.issued < oldest))
                oldest = row.issued;
            current.loans << std::move(row);
        }
        if (++rows % chunk == 0 && progress && !progress(rows)) {
            summary.cancelled = true;
            return summary;
        }
    }
    finishMember();
    return summary;
}

} // namespace reports
