#pragma once

#include <QString>

namespace db {

// Why the SQLite3 driver cannot work on the library database file at path, in words for the
// librarian ("" when nothing is wrong that the file system can tell): missing, unreadable, not
// a database, read-only, or in a folder where the write-ahead log cannot be created.
QString databaseFileProblem(const QString& path);

// Makes a new library database file at path from the schema script, every statement of it
// carried out (its journal mode, WAL, included), under a temporary name first, so that path never
// holds half a database. Returns "" on success, otherwise why not. Refuses when path exists.
QString createDatabaseFile(const QString& path, const QString& schema);

} // namespace db
