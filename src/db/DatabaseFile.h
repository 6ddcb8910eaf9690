#pragma once

#include <QString>

namespace db {

// Why the SQLite3 driver cannot work on the library database file at path, in words for the
// librarian ("" when nothing is wrong that the file system can tell): missing, unreadable, not
// a database, read-only, or in a folder where the write-ahead log cannot be created.
QString databaseFileProblem(const QString& path);

} // namespace db
