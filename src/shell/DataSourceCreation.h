#pragma once

#include <QString>

class AppContext;

// Registers the user data source for the library database and ends the program, so that the
// next start uses it. Both tell the user how it went first.
namespace dsncreation {

// The first-run registration for Tarvo_LibrarydBase.mdb in the application folder.
void CreateUzerDSN(AppContext& app);

// For a count of the catalogue that failed for no reason the start-up tells apart: a message
// naming the data source's file and why the driver cannot open it (read-only, not a database,
// in a folder where its journal cannot be made); "" when the file looks sound.
QString UnusableDatabaseMessage(AppContext& app);

// Attaches the chosen database file. An empty path asks for a file and changes nothing.
void CreateUserDSN(AppContext& app, const QString& databasePath);

} // namespace dsncreation
