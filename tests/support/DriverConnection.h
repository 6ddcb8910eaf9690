#pragma once

// A bare ODBC connection through a connection string (a data source name and its options),
// without the database layer: for tests that reach the library as other ODBC clients do.
#include "db/Statement.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <sql.h>
#include <sqlext.h>

class DriverConnection {
public:
    explicit DriverConnection(const QByteArray& connectionString) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        m_ok = SQL_SUCCEEDED(SQLDriverConnect(
            m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(connectionString.data())),
            SQLSMALLINT(connectionString.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    }
    ~DriverConnection() {
        if (m_ok) SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    DriverConnection(const DriverConnection&) = delete;
    DriverConnection& operator=(const DriverConnection&) = delete;

    bool ok() const { return m_ok; }
    void* handle() const { return m_dbc; }
    // A statement through the driver, its columns read in any order.
    db::Statement run(const QString& sql, const QVariantList& params = {}) {
        return db::Statement::execute(m_dbc, sql, params, true);
    }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_ok = false;
};
