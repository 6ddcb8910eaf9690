#include "common/LibraryFolder.h"

#include "common/AppPaths.h"
#include "common/LogCategories.h"
#include "db/DataSourceRegistration.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace libraryfolder {

const char* const PortableMarker = "quirelle.portable";
const char* const DatabaseFileName = "Tarvo_LibrarydBase.mdb";
const char* const FolderName = "Quirelle";

namespace {

QString databaseIn(const QString& folder) {
    return paths::join(folder, QString::fromLatin1(DatabaseFileName));
}

// Copies a folder and everything below it; false (and no partial copy left) on any failure.
bool copyTree(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    const QDir source(from);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        const QString target = paths::join(to, source.relativeFilePath(entry));
        const bool ok = it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(entry, target);
        if (!ok) {
            QDir(to).removeRecursively();
            return false;
        }
    }
    return true;
}

// Moves one file or folder. A rename within one file system; across file systems a copy whose
// source is removed only once the copy is complete.
bool moveEntry(const QString& from, const QString& to) {
    if (!QFileInfo(from).isDir()) return QFile::rename(from, to);
    if (QDir().rename(from, to)) return true;
    if (!copyTree(from, to)) return false;
    if (!QDir(from).removeRecursively()) {
        qCWarning(lcShell).noquote() << "the old folder" << from << "could not be removed";
    }
    return true;
}

// Moves the earlier library beside the programs into folder, all or nothing: the entries moved
// so far go back when one cannot be moved.
QStringList moveEarlierLibrary(const QString& programFolder, const QString& folder) {
    QStringList moved;
    for (const QString& name : libraryEntries()) {
        const QString from = paths::join(programFolder, name);
        const QString to = paths::join(folder, name);
        if (!QFileInfo::exists(from) || QFileInfo::exists(to)) continue;
        if (!moveEntry(from, to)) {
            qCWarning(lcShell).noquote()
                << "the library beside the programs could not be moved:" << from << "->" << to;
            for (auto it = moved.crbegin(); it != moved.crend(); ++it)
                moveEntry(paths::join(folder, *it), paths::join(programFolder, *it));
            return {};
        }
        moved << name;
    }
    return moved;
}

// Copies the shipped empty database into folder (through a temporary name, so a half copy never
// stands as the library).
void seed(const QString& programFolder, const QString& folder) {
    const QString shipped = databaseIn(shippedDataFolder(programFolder));
    if (!QFileInfo(shipped).isFile()) return;
    const QString target = databaseIn(folder);
    const QString partial = target + QStringLiteral(".new");
    QFile::remove(partial);
    if (!QFile::copy(shipped, partial)) return;
    QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner);
    if (!QFile::rename(partial, target)) QFile::remove(partial);
}

QString folderMessage(const QString& folder, const QString& reason, bool portable) {
    QString text = QStringLiteral("The library folder '%1' cannot be used: %2.\r\n\r\n")
                       .arg(QDir::toNativeSeparators(folder), reason);
    if (portable)
        text += QStringLiteral("A portable copy keeps its library beside the programs. Copy the "
                               "folder to a place you can write to, or remove the file '%1' "
                               "there to keep the library in your own data folder.")
                    .arg(QString::fromLatin1(PortableMarker));
    else
        text += QStringLiteral("The catalogue, the members, the usage log and the presets are "
                               "kept in this folder: make sure it can be written.");
    return text;
}

} // namespace

QStringList libraryEntries() {
    const QString db = QString::fromLatin1(DatabaseFileName);
    // The database first and its journals with it, so that the file is never moved without
    // the changes its write-ahead log still holds.
    return {db,
            db + QStringLiteral("-wal"),
            db + QStringLiteral("-shm"),
            db + QStringLiteral("-journal"),
            QStringLiteral("populib.ppl"),
            QStringLiteral("LibSets.txt"),
            QStringLiteral("Headers.txt"),
            QStringLiteral("memid")};
}

QString shippedDataFolder(const QString& programFolder) {
    return QDir::cleanPath(paths::join(programFolder, QStringLiteral("../share/quirelle")));
}

QString folderProblem(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists() && !QDir().mkpath(folder))
        return QStringLiteral("it does not exist and cannot be created");
    if (!QFileInfo(folder).isDir()) return QStringLiteral("it is a file, not a folder");
    // Trying is the only sure test: permissions, a read-only file system, an administrator.
    QTemporaryFile probe(paths::join(folder, QStringLiteral(".quirelle-write-test-XXXXXX")));
    if (!probe.open())
        return QStringLiteral("files cannot be created in it (%1)").arg(probe.errorString());
    return QString();
}

LibraryFolder choose(const QString& programFolder, const QString& dataHome) {
    LibraryFolder chosen;
    const QString programs = QDir::cleanPath(programFolder);
    if (QFileInfo(paths::join(programs, QString::fromLatin1(PortableMarker))).isFile()) {
        chosen.path = programs;
        chosen.portable = true;
    } else {
        chosen.path = QDir::cleanPath(paths::join(dataHome, QString::fromLatin1(FolderName)));
    }

    const QString reason = folderProblem(chosen.path);
    if (!reason.isEmpty()) {
        chosen.problem = folderMessage(chosen.path, reason, chosen.portable);
        return chosen;
    }

    const QString earlier = databaseIn(programs);
    if (!chosen.portable && QFileInfo::exists(earlier) &&
        !QFileInfo::exists(databaseIn(chosen.path))) {
        const QString earlierCanonical = QFileInfo(earlier).canonicalFilePath();
        chosen.moved = moveEarlierLibrary(programs, chosen.path);
        if (chosen.moved.isEmpty()) {
            // Nothing lost: this run works where the library still is.
            chosen.path = programs;
            return chosen;
        }
        const QString moved = databaseIn(chosen.path);
        chosen.repointed = db::repointDataSources(earlier, moved);
        if (earlierCanonical != earlier)
            chosen.repointed += db::repointDataSources(earlierCanonical, moved);
        qCInfo(lcShell).noquote() << "moved the library from" << programs << "to" << chosen.path
                                  << chosen.moved << "data sources:" << chosen.repointed;
    }

    if (!QFileInfo::exists(databaseIn(chosen.path))) seed(programs, chosen.path);
    return chosen;
}

} // namespace libraryfolder
