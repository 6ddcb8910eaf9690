#pragma once

// The ODBC driver's own floor for a statement: the same SQL run on a bare ODBC connection to the
// same file (the options the layer passes), each value fetched as text into one reused buffer,
// nothing converted or kept. What a layer over this driver cannot go below; the benchmarks
// print it between the layer and the SQLite C API.
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <sql.h>
#include <sqlext.h>
#include <vector>

class DriverFloor {
public:
    explicit DriverFloor(const QString& file) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        const QByteArray text =
            "Driver=SQLite3;Database=" + file.toUtf8() + ";StepAPI=1;NoCreat=1;Timeout=5000;";
        if (!SQL_SUCCEEDED(SQLDriverConnect(
                m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
            std::fprintf(stderr, "the driver alone does not open %s\n", text.constData());
            std::exit(1);
        }
        rows("PRAGMA mmap_size = 1073741824", {}, 0);
    }
    ~DriverFloor() {
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    DriverFloor(const DriverFloor&) = delete;
    DriverFloor& operator=(const DriverFloor&) = delete;

    // Runs sql with params bound as texts and reads the first `columns` values of every row
    // (-1: every column); gives the number of rows.
    int rows(const char* sql, const std::vector<QByteArray>& params, int columns = -1) {
        SQLHSTMT st = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &st);
        SQLPrepare(st, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)), SQL_NTS);
        std::vector<SQLLEN> lengths(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            lengths[i] = SQLLEN(params[i].size());
            SQLBindParameter(st, SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                             SQLULEN(params[i].size() + 1), 0,
                             const_cast<char*>(params[i].constData()), lengths[i] + 1, &lengths[i]);
        }
        if (!SQL_SUCCEEDED(SQLExecute(st))) {
            std::fprintf(stderr, "the driver alone refuses %s\n", sql);
            std::exit(1);
        }
        SQLSMALLINT count = 0;
        SQLNumResultCols(st, &count);
        const int read = columns < 0 ? count : qMin<int>(columns, count);
        int n = 0;
        char buffer[1024];
        SQLLEN length = 0;
        while (SQL_SUCCEEDED(SQLFetch(st))) {
            for (int c = 1; c <= read; ++c)
                SQLGetData(st, SQLUSMALLINT(c), SQL_C_CHAR, buffer, sizeof buffer, &length);
            ++n;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return n;
    }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
};
