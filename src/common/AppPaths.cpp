#include "common/AppPaths.h"

#include "common/LibraryFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace paths {

namespace {

const LibraryFolder& runFolder() {
    static const LibraryFolder chosen = libraryfolder::choose(
        programFolder(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return chosen;
}

} // namespace

QString join(const QString& a, const QString& b) {
    if (a.isEmpty()) return b;
    QString tail = b;
    while (tail.startsWith(u'/'))
        tail.remove(0, 1);
    return a.endsWith(u'/') ? a + tail : a + u'/' + tail;
}

QString join(const QString& a, const QString& b, const QString& c) {
    return join(join(a, b), c);
}

QString applicationFolder() {
    return runFolder().path;
}

QString applicationFolderProblem() {
    return runFolder().problem;
}

QString programFolder() {
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

QString userGuide() {
    const QString guide =
        join(libraryfolder::shippedDataFolder(programFolder()), QStringLiteral("guide/index.html"));
    return QFileInfo(guide).isFile() ? guide : QString();
}

QString safeFileName(const QString& name) {
    if (name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QString(name.size(), u'_');
    QString safe = name;
    for (QChar& c : safe) {
        // Besides the separators and control characters, those the other desktops refuse.
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F ||
            QStringView(u":*?\"<>|").contains(c))
            c = u'_';
    }
    return safe;
}

} // namespace paths
