#pragma once

namespace db {

class Connection;

// The schema version of the library database file (SQLite's user_version), by which a release
// knows whether to upgrade a file in place. Reading goes through the connection; the SQLite3
// ODBC driver does not carry out "PRAGMA user_version = n", so the new version is written
// through SQLite itself to the file the connection has open. A server database keeps the same
// number in its schema_version row. Both raise AppError.
int schemaVersion(Connection& connection);
void setSchemaVersion(Connection& connection, int version);

} // namespace db
