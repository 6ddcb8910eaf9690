#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Headers.txt: the 13 letter texts, one a line, in the application folder. Line i belongs to
// letter text i; lines after the 13th are ignored, and the date line is always replaced by
// today's date when the texts are loaded.
namespace reports::headers {

constexpr int TextCount = 13;
constexpr int DateLine = 6;
constexpr int BodyText = 12;
// Thirteen lines of letter texts; anything larger is not a letter-texts file.
constexpr qint64 MaxFileSize = 1024 * 1024;

QString path(const QString& applicationFolder);

enum class Outcome {
    Complete, // 13 lines or more: lines holds the first 13
    Missing,  // no file
    Short,    // fewer than 13 lines: lines holds those there are
    Refused,  // not a regular file (links followed), or over MaxFileSize: never opened for
              // reading as texts, never written over at start-up
    Failed,   // a regular file that cannot be read
};

struct Contents {
    Outcome outcome = Outcome::Failed;
    QStringList lines;
    QString reason; // why the file was refused or failed
};

// Never raises: every failure is an outcome.
Contents read(const QString& file);

// Replaces the file as a whole. A text of several lines (the body paragraph) becomes several
// lines of the file. Raises AppError when the file cannot be written; false when some
// character could not be held by the code page and was written as "?".
bool write(const QString& file, const QStringList& texts);

// The texts written when there is no file: the maker's own, with the date line
// "Dated: dd MMMM yyyy".
QStringList defaults(const QDate& today);

// A worked example for texts 0 to 10 (the salutation and the body keep theirs), with the date
// line "Dated: dd,MMMM yyyy".
QStringList sample(const QDate& today);

} // namespace reports::headers
