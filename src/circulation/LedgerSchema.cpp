#include "circulation/LedgerSchema.h"

#include "circulation/IssueRecord.h"
#include "common/AppError.h"
#include "common/LogCategories.h"
#include "db/Connection.h"
#include "db/Transaction.h"

namespace circulation {

namespace {

int userVersion(db::Connection& connection) {
    db::Statement s = connection.run(QStringLiteral("PRAGMA user_version"), {});
    return s.next() ? s.value(0).toInt() : 0;
}

// Whether some document, its ID taken letter for letter, has more than one open issue.
bool hasDuplicateOpenIssues(db::Connection& connection) {
    db::Statement s = connection.run(
        QStringLiteral("SELECT 1 FROM IssueRet WHERE Date_Returned = '%1' AND Date_Issued <> '%1' "
                       "GROUP BY Doc_ID COLLATE BINARY HAVING count(*) > 1 LIMIT 1")
            .arg(storedDayZero()),
        {});
    return s.next();
}

} // namespace

int upgradeLedgerSchema(db::Connection& connection) {
    if (userVersion(connection) >= LedgerSchemaVersion) return userVersion(connection);
    db::Transaction transaction(connection);
    // Another desk may have upgraded the file while this one waited for the write lock.
    const int version = userVersion(connection);
    if (version >= LedgerSchemaVersion) return version;
    connection.run(QStringLiteral("CREATE INDEX IF NOT EXISTS IssueRet_Doc_Open ON IssueRet "
                                  "(Doc_ID, Date_Returned) WHERE Date_Returned = '%1'")
                       .arg(storedDayZero()),
                   {});
    if (hasDuplicateOpenIssues(connection)) {
        qCWarning(lcCirculation)
            << "the ledger holds documents with more than one open issue; their unique index"
               " is left out";
    } else {
        connection.run(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS IssueRet_One_Open ON "
                                      "IssueRet (Doc_ID COLLATE BINARY) WHERE Date_Returned = "
                                      "'%1' AND Date_Issued <> '%1'")
                           .arg(storedDayZero()),
                       {});
    }
    connection.run(QStringLiteral("PRAGMA user_version = %1").arg(LedgerSchemaVersion), {});
    transaction.commit();
    return LedgerSchemaVersion;
}

} // namespace circulation
