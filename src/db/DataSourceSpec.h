#pragma once

#include <QString>

namespace db {

// The description of one ODBC data source to register.
struct DataSourceSpec {
    int Kind = 0; // 0: a database file; otherwise a database server
    QString ServerName;
    QString Description;
    QString DataSourceName;
    QString DriverName;
    QString DatabaseName;
    QString UserID;
    QString Password;
    bool TrustedConnection = false;
    bool SystemDataSource = false;
};

} // namespace db
