#pragma once

#include <QString>

namespace db {

// The password file the server's client library reads (~/.pgpass, or the file PGPASSFILE
// names): one line "host:port:database:user:password" per log-on, ":" and "\" escaped with "\".
// psqlODBC, and with it both programs and quirelle-dbcopy, takes a server password from here
// when the connection names none, so the password never stands in a settings file or a
// connection string. The client ignores the file unless only its owner may read it (mode 0600).
namespace pgpass {

// Where the client looks for the file.
QString path();

// The host as the file must name it: the client matches a connection through a socket folder
// as "localhost".
QString hostField(const QString& server);

// Stores the password of one log-on: a line for the same host, port, database and user is
// replaced, every other line kept as it was. The file is written whole (a temporary file of
// mode 0600 renamed over the old one), so no other user can read it at any moment. Returns ""
// or why it could not be written.
QString store(const QString& host, int port, const QString& database, const QString& user,
              const QString& password);

// The file's whole content ("" when there is none), and puts such a content back ("" removes
// the file): for undoing a store.
QByteArray content();
QString restore(const QByteArray& content);

} // namespace pgpass
} // namespace db
