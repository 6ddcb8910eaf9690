#pragma once

#include "db/TableDescription.h"

// The three tables of the library database, as db/schema.sql makes them.
namespace db::tables {

const TableDescription& Libenm();    // the catalogue, 19 columns, key Record_No
const TableDescription& RegdUsers(); // the members, 5 columns, key Record_ID
const TableDescription& IssueRet();  // the issue ledger, 7 columns, key Issue_No

} // namespace db::tables
