#include "shell/ServerLogOnChange.h"

#include "common/AppError.h"
#include "db/Connection.h"
#include "db/PgPassFile.h"
#include "db/ServerLogOn.h"

namespace serverlogonchange {

namespace {

// Why a connection made as the program makes it does not open ("" when it opens).
QString tryConnection(const QString& connectionString) {
    db::Connection connection;
    connection.setConnectionString(connectionString);
    connection.open();
    if (connection.isOpen()) return QString();
    try {
        connection.run(QStringLiteral("SELECT 1"), {});
    } catch (const AppError& e) {
        return e.description();
    }
    return QStringLiteral("the connection did not open");
}

} // namespace

Result apply(const QString& connectionString, const QString& dataSourceName, const QString& user,
             const QString& password) {
    const db::serverlogon::ServerSource before = db::serverlogon::read(dataSourceName);
    const QByteArray pgpassBefore = db::pgpass::content();
    Result result;
    result.server = before.server;
    result.detail = db::serverlogon::store(before, user, password);
    if (!result.detail.isEmpty()) return result;

    result.detail = tryConnection(connectionString);
    if (result.detail.isEmpty()) {
        result.outcome = Outcome::Accepted;
        return result;
    }
    switch (db::serverlogon::refusalOf(result.detail)) {
    case db::serverlogon::Refusal::Password:
    case db::serverlogon::Refusal::User:
        db::pgpass::restore(pgpassBefore);
        db::serverlogon::setUser(dataSourceName, before.user);
        result.outcome =
            db::serverlogon::refusalOf(result.detail) == db::serverlogon::Refusal::Password
                ? Outcome::PasswordRefused
                : Outcome::UserRefused;
        break;
    case db::serverlogon::Refusal::Encryption:
        result.outcome = Outcome::EncryptionRefused;
        break;
    case db::serverlogon::Refusal::None:
        result.outcome = Outcome::NotChecked;
        break;
    }
    return result;
}

} // namespace serverlogonchange
