#pragma once

#include "db/DataSourceSpec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace db {

// KEY=value entries, each followed by NUL, then one more NUL (Windows-1252).
QByteArray buildAttributeList(const DataSourceSpec& spec);

// Registers the data source with the ODBC installer. Returns "" on success, otherwise the
// installer's messages, each followed by CR LF.
QString RegisterDataSource(const DataSourceSpec& spec);

// The DataSourceSpec both uses of the main program fill: the library database at databasePath.
// The driver name and user come from settings (shipped defaults "SQLite3" and "Admin").
DataSourceSpec libraryDataSource(const QString& databasePath, const QString& driverName,
                                 const QString& userId);

// The database file a user data source names ("" when there is no such source).
QString registeredDatabase(const QString& dataSourceName);

// Points every user data source that names the file fromDatabase at toDatabase instead (a
// library that was moved). Returns the names of the sources changed.
QStringList repointDataSources(const QString& fromDatabase, const QString& toDatabase);

} // namespace db
