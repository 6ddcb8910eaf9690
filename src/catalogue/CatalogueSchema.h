#pragma once

namespace db {
class Connection;
}

namespace catalogue {

// The catalogue's index of schema version 3, added in place to a library of an older version
// (the ledger's step of version 2 first): one row per Database ID, so that two desks can never
// both store a serial number. A library whose rows already share a Database ID keeps working
// without it (the append's own check still guards new rows). Runs once per library; one that
// cannot be changed is left as it is (raises AppError). Returns the version afterwards.
int upgradeCatalogueSchema(db::Connection& connection);

constexpr int CatalogueSchemaVersion = 3;

} // namespace catalogue
