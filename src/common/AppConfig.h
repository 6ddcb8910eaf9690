#pragma once

#include <QString>

class SettingsStore;

// Values that are built into no code path: read from the settings store (application = program
// name, section "Config"), falling back to the shipped defaults kept in AppConfig.cpp, also
// when the store cannot be read.
class AppConfig {
public:
    AppConfig(SettingsStore& settings, QString programName);

    QString connectionString() const; // "DSN=TarvonixLib;UID=sa;PWD=kqv;"
    QString defaultPassword() const;  // stored at the first start
    QString dataSourceName() const;   // "TarvonixLib"
    QString dataSourceUser() const;   // the registered data source's user, "Admin"
    QString odbcDriverName() const;   // "SQLite3", as the driver is registered here

private:
    QString read(const QString& key, const QString& fallback) const;
    SettingsStore& m_settings;
    QString m_programName;
};
