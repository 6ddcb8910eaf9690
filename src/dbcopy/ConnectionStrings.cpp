#include "dbcopy/ConnectionStrings.h"

#include "db/ConnectionStringPairs.h"
#include "db/DataSourceRegistration.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <odbcinst.h>

namespace dbcopy {

namespace {

// Whether "KEY=value;KEY={va;lue};" holds one of keys (without regard to letter case), and its
// value.
bool holds(const QString& text, const QStringList& keys, QString* found = nullptr) {
    for (const db::connectionstring::Pair& pair : db::connectionstring::pairs(text)) {
        if (!keys.contains(pair.key, Qt::CaseInsensitive)) continue;
        if (found) *found = pair.value;
        return true;
    }
    return false;
}

// A value of the data source's odbc.ini section (the user's, else the system's), "" if none.
QString registeredValue(const QString& dataSource, const QStringList& keys) {
    const QByteArray section = dataSource.toLocal8Bit();
    for (const QString& key : keys) {
        char value[1024] = {};
        const int length = SQLGetPrivateProfileString(
            section.constData(), key.toLatin1().constData(), "", value, sizeof value, "ODBC.INI");
        if (length > 0) return QString::fromLocal8Bit(value, qMin<int>(length, sizeof value - 1));
    }
    return QString();
}

} // namespace

QString withRegisteredUser(const QString& connectionString) {
    QString dataSource;
    holds(connectionString, {QStringLiteral("DSN")}, &dataSource);
    if (dataSource.isEmpty() ||
        holds(connectionString,
              {QStringLiteral("UID"), QStringLiteral("User ID"), QStringLiteral("Username")}))
        return connectionString;
    // The driver's own key first: it is the one the driver would have read.
    const QString user =
        registeredValue(dataSource, {QStringLiteral("Username"), QStringLiteral("UID")});
    if (user.isEmpty()) return connectionString;
    QString out = connectionString;
    if (!out.endsWith(u';')) out += u';';
    out += QStringLiteral("UID=") + db::connectionstring::pairValue(user) + u';';
    const bool passwordGiven =
        holds(connectionString, {QStringLiteral("PWD"), QStringLiteral("Password")});
    const QString password =
        registeredValue(dataSource, {QStringLiteral("Password"), QStringLiteral("PWD")});
    if (!passwordGiven && !password.isEmpty())
        out += QStringLiteral("PWD=") + db::connectionstring::pairValue(password) + u';';
    return out;
}

QString missingLibraryFile(const QString& connectionString) {
    QString dataSource;
    holds(connectionString, {QStringLiteral("DSN")}, &dataSource);
    if (dataSource.isEmpty() || !db::registeredServer(dataSource).isEmpty()) return QString();
    const QString file = db::registeredDatabase(dataSource);
    if (file.isEmpty() || QFileInfo::exists(file)) return QString();
    return file;
}

QString picturesFolder(const QString& connectionString) {
    QString dataSource;
    holds(connectionString, {QStringLiteral("DSN")}, &dataSource);
    if (dataSource.isEmpty() || !db::registeredServer(dataSource).isEmpty()) return QString();
    const QString file = db::registeredDatabase(dataSource);
    if (file.isEmpty()) return QString();
    return QFileInfo(file).absoluteDir().filePath(QStringLiteral("memid"));
}

bool givesPassword(const QString& connectionString) {
    return holds(connectionString, {QStringLiteral("PWD"), QStringLiteral("Password")});
}

QString withPassword(const QString& connectionString, const QString& password) {
    QString out = connectionString;
    if (!out.isEmpty() && !out.endsWith(u';')) out += u';';
    return out + QStringLiteral("PWD=") + db::connectionstring::pairValue(password) + u';';
}

} // namespace dbcopy
