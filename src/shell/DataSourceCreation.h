#pragma once

#include <QString>

class AppContext;

// Registers the user data source for the library database and ends the program, so that the
// next start uses it. Both tell the user how it went first.
namespace dsncreation {

// The first-run registration for Tarvo_LibrarydBase.mdb in the application folder. A file the
// driver cannot work on (read-only, not a database, in a folder where its write-ahead log cannot
// be made) is named with the reason instead, and nothing is registered.
void CreateUzerDSN(AppContext& app);

// Attaches the chosen database file. An empty path asks for a file and changes nothing.
void CreateUserDSN(AppContext& app, const QString& databasePath);

} // namespace dsncreation
