#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace paths {

namespace {

const char* const DatabaseFileName = "Tarvo_LibrarydBase.mdb";

// The empty database an install ships, for seeding a per-user folder.
QString shippedDatabase(const QString& executableFolder) {
    QStringList candidates{join(executableFolder, QStringLiteral("../share/quirelle"))};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidates.append(join(data, QStringLiteral("quirelle")));
    for (const QString& folder : candidates) {
        const QString file = join(folder, QString::fromLatin1(DatabaseFileName));
        if (QFileInfo(file).isFile())
            return file;
    }
    return QString();
}

} // namespace

QString join(const QString& a, const QString& b) {
    if (a.isEmpty())
        return b;
    QString tail = b;
    while (tail.startsWith(u'/'))
        tail.remove(0, 1);
    return a.endsWith(u'/') ? a + tail : a + u'/' + tail;
}

QString join(const QString& a, const QString& b, const QString& c) { return join(join(a, b), c); }

QString applicationFolder() {
    const QString executableFolder = QCoreApplication::instance()
                                         ? QCoreApplication::applicationDirPath()
                                         : QDir::currentPath();
    if (QFileInfo(executableFolder).isWritable())
        return executableFolder;

    const QString userData =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = join(userData, QStringLiteral("Quirelle"));
    QDir().mkpath(folder);
    const QString database = join(folder, QString::fromLatin1(DatabaseFileName));
    if (!QFileInfo::exists(database)) {
        const QString shipped = shippedDatabase(executableFolder);
        if (!shipped.isEmpty() && QFile::copy(shipped, database))
            QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    }
    return folder;
}

QString safeFileName(const QString& name) {
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QString(name.size(), u'_');
    QString safe = name;
    for (QChar& c : safe) {
        // Also the characters other desktops refuse in a name, so that a copied file keeps it.
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F ||
            QStringLiteral(":*?\"<>|").contains(c))
            c = u'_';
    }
    return safe;
}

} // namespace paths
