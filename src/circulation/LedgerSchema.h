#pragma once

namespace db {
class Connection;
}

namespace circulation {

// The ledger's indexes of schema version 2, added in place to a file of an older version: the
// pair (Doc_ID, Date_Returned) for the open-issue lookups, and a unique index that allows one
// open issue per document. A file that already holds two open issues of one document keeps
// working without the unique index (the issue desk's own check still guards new issues).
// Runs once per file; a file that cannot be changed is left as it is. Returns the version the
// file has afterwards.
int upgradeLedgerSchema(db::Connection& connection);

constexpr int LedgerSchemaVersion = 2;

} // namespace circulation
