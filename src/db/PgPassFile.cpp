#include "db/PgPassFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace db::pgpass {

namespace {

QString escaped(const QString& field) {
    QString out = field;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u':', QStringLiteral("\\:"));
    return out;
}

// The first four fields of a line, unescaped; fewer when the line has fewer.
QStringList keyFields(const QString& line) {
    QStringList fields;
    QString current;
    for (int i = 0; i < line.size() && fields.size() < 4; ++i) {
        const QChar c = line.at(i);
        if (c == u'\\' && i + 1 < line.size()) {
            current += line.at(++i);
        } else if (c == u':') {
            fields << current;
            current.clear();
        } else {
            current += c;
        }
    }
    return fields;
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Writes bytes to path through a temporary file of mode 0600 in the same folder.
QString writeWhole(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return QStringLiteral("The folder %1 cannot be made.").arg(folder);
    QByteArray temporary = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    const int fd = mkstemp(temporary.data()); // mode 0600
    if (fd < 0) return QStringLiteral("The file %1 cannot be written: %2").arg(path, systemError());
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += n;
    }
    const bool ok = written == bytes.size() && fsync(fd) == 0;
    const QString why = systemError();
    ::close(fd);
    // rename replaces a symbolic link in the file's place; it never writes through it.
    if (!ok || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = ok ? systemError() : why;
        ::unlink(temporary.constData());
        return QStringLiteral("The file %1 cannot be written: %2").arg(path, reason);
    }
    return QString();
}

} // namespace

QString path() {
    const QString named = qEnvironmentVariable("PGPASSFILE");
    if (!named.isEmpty()) return named;
    return QDir::homePath() + QStringLiteral("/.pgpass");
}

QString hostField(const QString& server) {
    if (server.isEmpty() || server.startsWith(u'/')) return QStringLiteral("localhost");
    return server;
}

QByteArray content() {
    QFile file(path());
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}

QString restore(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        QFile::remove(path());
        return QString();
    }
    return writeWhole(path(), bytes);
}

QString store(const QString& host, int port, const QString& database, const QString& user,
              const QString& password) {
    const QString file = path();
    const QFileInfo info(file);
    if (info.exists() && !info.isFile() && !info.isSymLink())
        return QStringLiteral("%1 is no file.").arg(file);
    const QStringList key = {host, QString::number(port), database, user};
    const QString line = QStringList{escaped(host), QString::number(port), escaped(database),
                                     escaped(user), escaped(password)}
                             .join(u':');
    QStringList lines;
    bool replaced = false;
    const QString old = QString::fromUtf8(content());
    for (const QString& existing : old.split(u'\n')) {
        if (keyFields(existing) == key) {
            if (!replaced) lines << line;
            replaced = true;
        } else {
            lines << existing;
        }
    }
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // the final line break
    if (!replaced) lines << line;
    return writeWhole(file, (lines.join(u'\n') + u'\n').toUtf8());
}

} // namespace db::pgpass
