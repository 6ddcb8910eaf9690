#include "members/MemberImages.h"

#include <QDir>
#include <QFileInfo>

namespace memberimages {

QString extension(Kind kind) {
    return kind == Kind::Photograph ? QStringLiteral(".jpg") : QStringLiteral(".gif");
}

QString folder(const QString& applicationFolder) {
    return QDir(applicationFolder).filePath(QStringLiteral("memid"));
}

bool isSafeId(const QString& memberId) {
    if (memberId == u"." || memberId == u"..") return false;
    for (const QChar c : memberId)
        if (c == u'/' || c == u'\\' || c == QChar(0)) return false;
    return true;
}

QString find(const QString& applicationFolder, const QString& memberId, Kind kind) {
    if (!isSafeId(memberId)) return QString();
    const QDir dir(folder(applicationFolder));
    const QString wanted = memberId + extension(kind);
    if (QFileInfo(dir.filePath(wanted)).isFile()) return dir.filePath(wanted);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(name);
    return QString();
}

} // namespace memberimages
