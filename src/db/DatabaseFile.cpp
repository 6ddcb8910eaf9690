#include "db/DatabaseFile.h"

#include "common/LibraryFolder.h"

#include <QFile>
#include <QFileInfo>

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

} // namespace db
