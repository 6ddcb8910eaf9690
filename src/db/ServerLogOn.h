#pragma once

#include <QString>
#include <QStringList>

namespace db {

// How a desk logs on to a library server: the server user named in its data source
// (odbc.ini "Username"), its password in ~/.pgpass (db/PgPassFile.h), and an encrypted
// connection (SSLmode). Widget-free; the windows and the connection use it.
namespace serverlogon {

// A user data source as the installer reads it; server is "" for a library file.
struct ServerSource {
    QString name;
    QString server; // Servername: a host name, or the folder of the server's socket
    int port = 5432;
    QString database;
    QString user;    // Username ("" when the data source names none)
    QString sslMode; // SSLmode ("" when the data source names none)
};
ServerSource read(const QString& dataSourceName);

// The pairs the connection hands the driver besides DSN=, for the data source dataSourceName,
// given the UID and PWD of the connection string (user, password; "" when absent).
// A server data source that names its own user logs on as that user with the password of
// ~/.pgpass: the connection string's UID and PWD (the shipped one carries the file's "sa" and
// "kqv") are not handed on. One registered before connections were encrypted (no SSLmode) gets
// SSLmode=require; its entry is left as it is. A library file keeps the connection string's.
QStringList logOnPairs(const QString& dataSourceName, const QString& user, const QString& password);

// Sets the server user of the data source (odbc.ini "Username") and stores the password for
// it in ~/.pgpass. Returns "" or why it could not; on failure nothing is changed.
QString store(const ServerSource& source, const QString& user, const QString& password);

// Sets the server user of the data source ("" removes it): for undoing a store.
void setUser(const QString& dataSourceName, const QString& user);

// What a server said when it refused a connection, from the driver's text.
enum class Refusal {
    None,       // no refusal of the log-on: down, unreachable, or another failure
    Password,   // the server wanted another password (or one, and none was stored)
    User,       // the server lets this user in from no such computer (or knows no such user)
    Encryption, // no encrypted connection could be made, or the server's certificate failed
};
Refusal refusalOf(const QString& driverText);

} // namespace serverlogon
} // namespace db
