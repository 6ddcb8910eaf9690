#include "db/Backend.h"

namespace db {

bool backendNamed(const QString& dbmsName, Backend* backend) {
    const QString name = dbmsName.trimmed();
    if (name.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive)) {
        *backend = Backend::SQLite;
        return true;
    }
    if (name.startsWith(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)) {
        *backend = Backend::PostgreSQL;
        return true;
    }
    return false;
}

QString backendName(Backend backend) {
    switch (backend) {
    case Backend::SQLite:
        return QStringLiteral("SQLite");
    case Backend::PostgreSQL:
        return QStringLiteral("PostgreSQL");
    }
    return QString();
}

} // namespace db
