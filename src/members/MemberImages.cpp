#include "members/MemberImages.h"

#include "common/AppError.h"
#include "common/LogCategories.h"
#include "db/IdRule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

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

QString tooLarge() {
    return QStringLiteral("the file is larger than %1 bytes").arg(MaxBytes);
}

// A new file of a name no one else holds, beside the image it will replace. Opened as new
// only, so a link or a file put there meanwhile is never opened.
bool openTemporary(QFile& out, const QString& target) {
    const QFileInfo t(target);
    for (int attempt = 0; attempt < 8; ++attempt) {
        out.setFileName(
            t.dir().filePath(QStringLiteral(".%1.%2.tmp")
                                 .arg(t.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'))));
        if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
        if (QFileInfo::exists(out.fileName())) continue; // that name is taken: another one
        return false;
    }
    return false;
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

SameId sameIdOf(db::Connection& connection) {
    return [&connection](const QString& a, const QString& b) {
        return db::idrule::same(connection, a, b);
    };
}

QString find(const QString& applicationFolder, const QString& memberId, Kind kind,
             const SameId& same) {
    if (!isSafeId(memberId)) return QString();
    const QDir dir(folder(applicationFolder));
    const QString ext = extension(kind);
    const QString exact = dir.filePath(memberId + ext);
    if (QFileInfo(exact).isFile()) return exact;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (!name.endsWith(ext, Qt::CaseInsensitive)) continue;
        const QString id = name.chopped(ext.size());
        if (id == memberId || !QFileInfo(dir.filePath(name)).isFile()) continue;
        try {
            if (same(id, memberId)) return dir.filePath(name);
        } catch (const AppError& e) {
            qCWarning(lcMembers).noquote() << "comparing the picture" << name << "with ID"
                                           << memberId << "failed:" << e.description();
            return QString();
        }
    }
    return QString();
}

QString find(db::Connection& connection, const QString& applicationFolder, const QString& memberId,
             Kind kind) {
    return find(applicationFolder, memberId, kind, sameIdOf(connection));
}

bool mayStoreFor(const QString& memberId) {
    return !memberId.isEmpty() && isSafeId(memberId);
}

bool isImageFile(const QString& path, Kind kind) {
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxBytes || !file.open(QIODevice::ReadOnly)) return false;
    return startsAsImage(file.read(6), kind);
}

bool fileIsWritable(const QString& path) {
    return QFileInfo(path).isWritable();
}

StoreOutcome store(const QString& applicationFolder, const QString& memberId, Kind kind,
                   const QString& chosenFile, const SameId& same,
                   const OverwriteCheck& mayOverwrite) {
    if (!mayStoreFor(memberId)) return {StoreResult::UnsafeId, QString(), QString()};

    QFile source(chosenFile);
    const QFileInfo chosen(chosenFile);
    if (!chosen.isFile() || !source.open(QIODevice::ReadOnly))
        return {StoreResult::NotAnImage, QString(),
                QStringLiteral("the file cannot be read: ") + source.errorString()};
    if (chosen.size() > MaxBytes) return {StoreResult::NotAnImage, QString(), tooLarge()};
    QByteArray chunk = source.read(ChunkSize);
    if (!startsAsImage(chunk, kind))
        return {StoreResult::NotAnImage, QString(),
                QStringLiteral("the file is no %1 image").arg(kindName(kind))};

    const QString dir = folder(applicationFolder);
    if (!QDir().mkpath(dir))
        return {StoreResult::Failed, QString(),
                QStringLiteral("the folder %1 cannot be created").arg(dir)};
    QString target = find(applicationFolder, memberId, kind, same);
    if (target.isEmpty()) target = QDir(dir).filePath(memberId + extension(kind));
    const QFileInfo existing(target);
    // A link in memid is replaced, so only a file of the folder's own is asked about.
    if (existing.exists() && !existing.isSymLink() && !mayOverwrite(target))
        return {StoreResult::Protected, target, QString()};

    QFile out;
    if (!openTemporary(out, target)) return {StoreResult::Failed, target, out.errorString()};
    const auto fail = [&](StoreResult result, const QString& reason) {
        out.close();
        out.remove();
        return StoreOutcome{result, target, reason};
    };
    qint64 copied = 0;
    while (!chunk.isEmpty()) {
        copied += chunk.size();
        if (copied > MaxBytes) return fail(StoreResult::NotAnImage, tooLarge()); // it grew
        if (out.write(chunk) != chunk.size()) return fail(StoreResult::Failed, out.errorString());
        chunk = source.read(ChunkSize);
    }
    if (source.error() != QFileDevice::NoError)
        return fail(StoreResult::Failed, source.errorString());
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return fail(StoreResult::Failed, out.errorString());
    if (existing.isFile() && !existing.isSymLink()) out.setPermissions(existing.permissions());
    out.close();
    // rename() replaces the name itself: a link of that name goes, its target stays untouched.
    if (std::rename(QFile::encodeName(out.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        out.remove();
        return {StoreResult::Failed, target, reason};
    }
    return {StoreResult::Stored, target, QString()};
}

} // namespace memberimages
