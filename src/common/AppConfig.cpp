#include "common/AppConfig.h"

#include "common/AppError.h"
#include "common/LogCategories.h"
#include "common/SettingsStore.h"

namespace {
const char* const ConfigSection = "Config";
}

AppConfig::AppConfig(SettingsStore& settings, QString programName)
    : m_settings(settings), m_programName(std::move(programName)) {}

QString AppConfig::read(const QString& key, const QString& fallback) const {
    // A store that cannot be read leaves the shipped value in force: the program still reaches
    // its database (the access password is refused elsewhere while the store is unusable).
    try {
        const QString v = m_settings.value(m_programName, ConfigSection, key);
        return v.isEmpty() ? fallback : v;
    } catch (const AppError& e) {
        qCWarning(lcShell).noquote()
            << "settings unreadable, shipped value used for" << key << ":" << e.description();
        return fallback;
    }
}

// The shipped defaults: the values the library's installations have always used.
QString AppConfig::connectionString() const {
    return read("ConnectionString", "DSN=TarvonixLib;UID=sa;PWD=kqv;");
}
QString AppConfig::defaultPassword() const {
    return read("DefaultPassword", "pelmo");
}
QString AppConfig::dataSourceName() const {
    return read("DataSourceName", "TarvonixLib");
}
QString AppConfig::dataSourceUser() const {
    return read("DataSourceUser", "Admin");
}
QString AppConfig::odbcDriverName() const {
    return read("OdbcDriver", "SQLite3");
}
