#include "shell/ServerSchemaNotice.h"

#include "catalogue/CatalogueSchema.h"
#include "common/AppError.h"
#include "common/LogCategories.h"
#include "db/Connection.h"
#include "db/SchemaVersion.h"

namespace serverschemanotice {

QString olderSchema(db::Connection& connection, const QString& server) {
    if (!connection.isOpen() || connection.backend() != db::Backend::PostgreSQL) return QString();
    try {
        const int version = db::schemaVersion(connection);
        if (version >= catalogue::CatalogueSchemaVersion) return QString();
        // The owner of the tables (or a member of its role) upgrades them on its own.
        db::Statement s =
            connection.run(QStringLiteral("SELECT current_user, pg_has_role(relowner, 'USAGE') "
                                          "FROM pg_class WHERE relname = 'issueret'"),
                           {});
        if (!s.next() || s.value(1).toBool()) return QString();
        return QStringLiteral(
                   "The library database on the server '%1' is of an older version (%2) than "
                   "this program (%3), and this desk's server user '%4' may not upgrade it. Ask "
                   "the administrator to run the step \"Upgrading the library database\" of the "
                   "server guide as the database's owner. Until then the desk works as before.")
            .arg(server)
            .arg(version)
            .arg(catalogue::CatalogueSchemaVersion)
            .arg(s.value(0).toString());
    } catch (const AppError& e) {
        qCWarning(lcShell).noquote()
            << "the server's schema version was not checked:" << e.description();
        return QString();
    }
}

} // namespace serverschemanotice
