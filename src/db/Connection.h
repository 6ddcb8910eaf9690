#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace db {

// The program's one connection to the library database, reached by an ODBC data source name
// ("DSN=TarvonixLib;UID=sa;PWD=kqv;"). Opening never reports a failure: the connection stays
// closed and the first statement run on it raises ErrorCode::ConnectionClosed (3709).
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setConnectionString(const QString& connectionString);
    QString connectionString() const;

    // Silent open: on failure isOpen() stays false.
    void open();
    // Raises ErrorCode::ObjectClosed (3704) when the connection is not open.
    void close();
    bool isOpen() const;

    // Column names of a table in table order; raises NoSuchTable when there is none.
    // Used to check a column name that comes from a window before it goes into a statement.
    QStringList columnNames(const QString& table);

    // For the recordsets of this connection. Raises ConnectionClosed when not open.
    QSqlDatabase& database();

private:
    QString m_connectionString;
    QString m_qtName; // name of the QSqlDatabase connection
    bool m_open = false;
};

} // namespace db
