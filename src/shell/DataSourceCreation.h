#pragma once

#include <QString>

class AppContext;

// Registers the user data source for the library database and ends the program, so that the
// next start uses it. Both tell the user how it went first.
namespace dsncreation {

// The first-run registration for Tarvo_LibrarydBase.mdb in the application folder.
void CreateUzerDSN(AppContext& app);

// Attaches the chosen database file. An empty path asks for a file and changes nothing.
void CreateUserDSN(AppContext& app, const QString& databasePath);

} // namespace dsncreation
