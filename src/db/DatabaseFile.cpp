#include "db/DatabaseFile.h"

#include "common/LibraryFolder.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace db {

QString databaseFileProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("the file does not exist");
    if (info.isDir()) return QStringLiteral("it is a folder, not a file");

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the file cannot be read (%1)").arg(file.errorString());
    const QByteArray header = file.read(16);
    file.close();
    // An empty file is one SQLite may still make a database of; anything else must say so.
    if (!header.isEmpty() && header != QByteArray("SQLite format 3\0", 16))
        return QStringLiteral("it is not an SQLite database file");

    // The driver keeps the file's write-ahead log (-wal, -shm) beside it and cannot even read
    // the catalogue without creating them.
    const QString folder = libraryfolder::folderProblem(info.absolutePath());
    if (!folder.isEmpty())
        return QStringLiteral("its folder '%1' cannot be written: %2, so the database's "
                              "write-ahead log cannot be created beside it")
            .arg(info.absolutePath(), folder);
    if (!info.isWritable() || !QFile(path).open(QIODevice::ReadWrite))
        return QStringLiteral("the file is read-only");
    return QString();
}

QString createDatabaseFile(const QString& path, const QString& schema) {
    if (QFileInfo::exists(path)) return QStringLiteral("the file exists already");
    const QString partial = path + QStringLiteral(".new");
    auto removePartial = [&partial]() {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(partial + QString::fromLatin1(suffix));
    };
    removePartial();
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(partial).constData(), &handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, schema.toUtf8().constData(), nullptr, nullptr, nullptr);
    const QString why =
        handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory");
    // Closing the last connection writes the log back into the file and removes it.
    sqlite3_close(handle);
    if (rc != SQLITE_OK) {
        removePartial();
        return why;
    }
    if (!QFile::rename(partial, path)) {
        removePartial();
        return QStringLiteral("the new file could not be given its name");
    }
    return QString();
}

} // namespace db
