#include "common/TextFiles.h"

#include "common/AppError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the C1 code points of the same value, so that a file holding them
// is written back as it was read.
constexpr char16_t HighTable[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char ansiByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i) {
        if (HighTable[i] == c) return char(0x80 + i);
    }
    return '?';
}

const QString CrLf = QStringLiteral("\r\n");

// The descriptions are the classic ones the windows show after "Error " + number.
[[noreturn]] void raise(int number, const QString& description) {
    throw AppError(number, description, QStringLiteral("TextFiles"));
}

// The classic number for a file that could not be opened or written.
[[noreturn]] void raiseOpenFailure(const QString& path, bool reading) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        raise(ErrorCode::PathNotFound, QStringLiteral("Path not found"));
    if (reading && !info.exists()) raise(ErrorCode::FileNotFound, QStringLiteral("File not found"));
    raise(ErrorCode::PathFileAccess, QStringLiteral("Path/File access error"));
}

} // namespace

QByteArray toAnsi(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (char32_t c : text.toUcs4())
        bytes.append(ansiByte(c));
    return bytes;
}

bool fitsAnsi(const QString& text) {
    for (char32_t c : text.toUcs4())
        if (c != U'?' && ansiByte(c) == '?') return false;
    return true;
}

QString lostCharactersMessage(const QString& path) {
    return "Some characters could not be written in Windows-1252 and were saved as \"?\" in" +
           CrLf + path;
}

QString oneLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool pendingBreak = false;
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            pendingBreak = true;
            continue;
        }
        if (pendingBreak && !out.isEmpty()) out.append(u' ');
        pendingBreak = false;
        out.append(c);
    }
    return out;
}

QString fromAnsi(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text.append(u >= 0x80 && u < 0xA0 ? QChar(HighTable[u - 0x80]) : QChar(u));
    }
    return text;
}

bool writeLines(const QString& path, const QStringList& lines) {
    // QSaveFile writes through a symbolic link to its target. A link in the file's place is
    // replaced instead: the whole file goes to a name of its own first, which is then renamed
    // over the link.
    const bool link = QFileInfo(path).isSymLink();
    const QString written = link ? path + QStringLiteral(".new") : path;
    QSaveFile file(written);
    if (!file.open(QIODevice::WriteOnly)) raiseOpenFailure(path, false);
    QByteArray bytes;
    bool whole = true;
    for (const QString& line : lines) {
        whole = whole && fitsAnsi(line);
        bytes += toAnsi(line);
        bytes += "\r\n";
    }
    if (file.write(bytes) != bytes.size() || !file.commit())
        raise(ErrorCode::PathFileAccess, QStringLiteral("Path/File access error"));
    if (link && std::rename(QFile::encodeName(written).constData(),
                            QFile::encodeName(path).constData()) != 0) {
        QFile::remove(written);
        raise(ErrorCode::PathFileAccess, QStringLiteral("Path/File access error"));
    }
    return whole;
}

void appendLine(const QString& path, const QString& line) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) raiseOpenFailure(path, false);
    QByteArray bytes = toAnsi(line + CrLf);
    // A last line left without its end (an editor, a crash) would swallow the new one.
    const qint64 size = file.size();
    char last = '\n';
    if (size > 0 && (!file.seek(size - 1) || !file.getChar(&last)))
        raise(ErrorCode::PathFileAccess, QStringLiteral("Path/File access error"));
    if (last != '\n' && last != '\r') bytes.prepend("\r\n");
    if (!file.seek(size) || file.write(bytes) != bytes.size() || !file.flush())
        raise(ErrorCode::PathFileAccess, QStringLiteral("Path/File access error"));
}

QString readText(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) raiseOpenFailure(path, true);
    return fromAnsi(file.readAll());
}

namespace {

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

} // namespace

QStringList readLines(const QString& path) {
    return splitLines(readText(path));
}

SmallFile readSmallFile(const QString& path, qint64 maxBytes) {
    using Status = SmallFile::Status;
    SmallFile out;
    const QByteArray native = QFile::encodeName(path);
    // Opened without waiting: a FIFO would otherwise block until some writer came. What was
    // opened is then looked at, not what the name pointed to a moment before.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat entry {};
        if (error == ENOENT && ::lstat(native.constData(), &entry) != 0) {
            out.status = Status::Missing;
            return out;
        }
        out.status = error == ENOENT ? Status::NotRegular : Status::Unreadable;
        out.reason =
            error == ENOENT ? QStringLiteral("a link that leads nowhere") : qt_error_string(error);
        return out;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        out.reason = file.errorString();
        return out;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        out.reason = qt_error_string(errno);
        return out;
    }
    if (!S_ISREG(opened.st_mode)) {
        out.status = Status::NotRegular;
        out.reason = S_ISDIR(opened.st_mode) ? QStringLiteral("a folder")
                                             : QStringLiteral("not a regular file");
        return out;
    }
    const auto tooLarge = [&] {
        out.status = Status::TooLarge;
        out.reason = QStringLiteral("larger than %1 bytes").arg(maxBytes);
        return out;
    };
    if (opened.st_size > maxBytes) return tooLarge();
    const QByteArray bytes = file.read(maxBytes + 1); // it may have grown since
    if (bytes.size() > maxBytes) return tooLarge();
    out.lines = splitLines(fromAnsi(bytes));
    out.status = Status::Read;
    return out;
}

} // namespace textfiles
