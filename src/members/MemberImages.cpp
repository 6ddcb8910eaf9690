#include "members/MemberImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace memberimages {

namespace {

constexpr qint64 ChunkSize = 64 * 1024;

bool startsAsImage(const QByteArray& head, Kind kind) {
    if (kind == Kind::Photograph) return head.startsWith("\xFF\xD8\xFF");
    return head.startsWith("GIF87a") || head.startsWith("GIF89a");
}

QString kindName(Kind kind) {
    return kind == Kind::Photograph ? QStringLiteral("JPEG") : QStringLiteral("GIF");
}

} // namespace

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

bool mayStoreFor(const QString& memberId) {
    return !memberId.isEmpty() && isSafeId(memberId);
}

bool isImageFile(const QString& path, Kind kind) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    return startsAsImage(file.read(6), kind);
}

bool fileIsWritable(const QString& path) {
    return QFileInfo(path).isWritable();
}

StoreOutcome store(const QString& applicationFolder, const QString& memberId, Kind kind,
                   const QString& chosenFile, const OverwriteCheck& mayOverwrite) {
    if (!mayStoreFor(memberId)) return {StoreResult::UnsafeId, QString(), QString()};

    QFile source(chosenFile);
    if (!QFileInfo(chosenFile).isFile() || !source.open(QIODevice::ReadOnly))
        return {StoreResult::NotAnImage, QString(),
                QStringLiteral("the file cannot be read: ") + source.errorString()};
    QByteArray chunk = source.read(ChunkSize);
    if (!startsAsImage(chunk, kind))
        return {StoreResult::NotAnImage, QString(),
                QStringLiteral("the file is no %1 image").arg(kindName(kind))};

    const QString dir = folder(applicationFolder);
    if (!QDir().mkpath(dir))
        return {StoreResult::Failed, QString(),
                QStringLiteral("the folder %1 cannot be created").arg(dir)};
    QString target = find(applicationFolder, memberId, kind);
    if (target.isEmpty()) target = QDir(dir).filePath(memberId + extension(kind));
    if (QFileInfo::exists(target) && !mayOverwrite(target))
        return {StoreResult::Protected, target, QString()};

    QSaveFile out(target);
    // A folder that takes no temporary file is a failure, never a write straight into the image.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) return {StoreResult::Failed, target, out.errorString()};
    while (!chunk.isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            const QString reason = out.errorString();
            out.cancelWriting();
            return {StoreResult::Failed, target, reason};
        }
        chunk = source.read(ChunkSize);
    }
    if (source.error() != QFileDevice::NoError) {
        const QString reason = source.errorString();
        out.cancelWriting();
        return {StoreResult::Failed, target, reason};
    }
    if (!out.commit()) return {StoreResult::Failed, target, out.errorString()};
    return {StoreResult::Stored, target, QString()};
}

} // namespace memberimages
