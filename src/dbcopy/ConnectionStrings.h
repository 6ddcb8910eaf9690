#pragma once

#include <QString>

namespace dbcopy {

// The connection string given, with the user and password of its registered data source added
// when it names none: psqlODBC reads its user from "Username" in odbc.ini, not from the "UID"
// that the installer's attribute list writes there, and would otherwise log on as the system
// user. A string that names its own user, or no data source, comes back as it is.
QString withRegisteredUser(const QString& connectionString);

// The library file that the connection string's data source names, when no file is there yet
// ("" for a server, a file that exists, or no such data source).
QString missingLibraryFile(const QString& connectionString);

// The memid folder of the library file that the connection string's data source names (the
// folder beside the file, as a desk keeps it in its application folder); "" for a server or no
// such data source.
QString picturesFolder(const QString& connectionString);

// Whether the connection string gives a password itself (PWD= or Password=).
bool givesPassword(const QString& connectionString);
// The connection string with the password added, braced as the driver manager reads it.
QString withPassword(const QString& connectionString, const QString& password);

} // namespace dbcopy
