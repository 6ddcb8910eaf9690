#pragma once

#include <QString>

namespace db {

// The database engine behind the data source, as the driver names it at connect
// (SQL_DBMS_NAME). Everything that differs between the two lives with the concern it belongs
// to: statement text (db/BackendSql.h), keys of new rows and transactions (db/Connection.h),
// error numbers (db/DriverError.h).
enum class Backend {
    SQLite,     // a library file through the SQLite3 ODBC driver
    PostgreSQL, // a server database through psqlODBC
};

// "SQLite" -> SQLite, "PostgreSQL" -> PostgreSQL; false for an engine this program does not know.
bool backendNamed(const QString& dbmsName, Backend* backend);

QString backendName(Backend backend);

} // namespace db
