#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files of the system: Windows-1252 (characters it cannot hold become "?"; the five bytes
// it leaves undefined are read as the C1 code points of the same value and written back as
// those bytes), every line ended by CR LF. Failures raise AppError (53 file not found, 75
// path/file access, ...).
namespace textfiles {

QByteArray toAnsi(const QString& text);
// Whether every character of text has a Windows-1252 byte (none would become "?").
bool fitsAnsi(const QString& text);
// The words for a file written with "?" for characters Windows-1252 cannot hold.
QString lostCharactersMessage(const QString& path);
// The text on one line: a run of line breaks inside becomes one blank, those at either end go.
QString oneLine(const QString& text);
QString fromAnsi(const QByteArray& bytes);

// Replaces the file as a whole (temporary file renamed over the old one): never half a file.
// False when some character became "?" (the file is written all the same).
bool writeLines(const QString& path, const QStringList& lines);
// Appends one line (created when missing), on a line of its own even when the last line of
// the file has no line end.
void appendLine(const QString& path, const QString& line);
// The file's lines without their CR LF (a last line without one counts too).
QStringList readLines(const QString& path);
QString readText(const QString& path);

// A file read only when it is a regular file (links followed) of at most maxBytes: a FIFO or a
// device would hang the program, a huge file flood its memory. Never raises.
struct SmallFile {
    enum class Status {
        Read,       // lines holds the file's lines
        Missing,    // nothing of that name (a link that leads nowhere is NotRegular)
        NotRegular, // a FIFO, a device, a folder, a link that leads nowhere
        TooLarge,   // over maxBytes
        Unreadable, // a regular file that cannot be opened
    };
    Status status = Status::Unreadable;
    QStringList lines;
    QString reason; // why it was not read, for the diagnostic output
};
SmallFile readSmallFile(const QString& path, qint64 maxBytes);

} // namespace textfiles
