#include "circulation/LedgerSchema.h"

#include "circulation/IssueRecord.h"
#include "common/AppError.h"
#include "common/LogCategories.h"
#include "db/Connection.h"
#include "db/SchemaVersion.h"
#include "db/Transaction.h"

namespace circulation {

namespace {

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
    const int version = db::schemaVersion(connection);
    if (version >= LedgerSchemaVersion) return version;
    // Both indexes are made if missing, so a desk that upgrades the file at the same time as
    // another one changes nothing twice.
    db::Transaction transaction(connection);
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
    transaction.commit();
    db::setSchemaVersion(connection, LedgerSchemaVersion);
    return LedgerSchemaVersion;
}

} // namespace circulation
