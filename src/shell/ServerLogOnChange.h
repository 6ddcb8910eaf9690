#pragma once

#include <QString>

// Setting the user and password this desk logs on to the library server with: stored (the user
// in the data source, the password in ~/.pgpass, db/ServerLogOn.h), then tried with a
// connection of its own made as the program makes its connection. A password the server
// refuses is not kept: the log-on stored before stays. Widget-free.
namespace serverlogonchange {

enum class Outcome {
    Accepted,          // stored; the server let this desk in with it
    PasswordRefused,   // the server refused the password; nothing changed
    UserRefused,       // the server lets the user in from no such computer; nothing changed
    EncryptionRefused, // stored; no encrypted connection could be made
    NotChecked,        // stored; the server could not be reached to try it
    NotStored,         // it could not be stored (detail says why); nothing changed
};

struct Result {
    Outcome outcome = Outcome::NotStored;
    QString server; // the server the data source names
    QString detail; // the driver's or the file's words
};

Result apply(const QString& connectionString, const QString& dataSourceName, const QString& user,
             const QString& password);

} // namespace serverlogonchange
