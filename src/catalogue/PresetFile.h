#pragma once

#include <QString>
#include <QStringList>

class AppContext;

// The new-entry presets file LibSets.txt: 15 preset lines, the Document ID prefix, the class
// box text, "Velk Break", the type box text, "Velk End". Lines end with CR LF, Windows-1252.
namespace presetfile {

constexpr int SlotCount = 15;      // preset slots 0..14 stored in the file
constexpr int MaxListEntries = 51; // entries a class or type list can hold
constexpr int PrefixLength = 5;    // a saved Document ID prefix is cut to this
inline const QString FileName = QStringLiteral("LibSets.txt");
inline const QString ClassEnd = QStringLiteral("Velk Break");
inline const QString TypeEnd = QStringLiteral("Velk End");

// What the presets window's boxes hold; the list texts as typed (lines joined by "\n").
struct PresetBoxes {
    QStringList values; // 15 texts
    QString prefix;
    QString classText;
    QString typeText;
};

// The values a first run writes.
PresetBoxes initialBoxes();

QString cutPrefix(const QString& prefix); // its first five characters

// The file's lines, each to be ended by CR LF. The prefix goes in as given; a slot or the
// prefix holding a line break goes in on one line.
QStringList fileLines(const PresetBoxes& boxes);
// Replaces the file as a whole; raises AppError when it cannot be written. False when some
// character had to be written as "?".
bool writeFile(const QString& path, const PresetBoxes& boxes);

// How far a reading got. A reading that stops early keeps what it got so far.
struct PresetReading {
    QStringList values; // the whole lines read, up to 15
    bool hasPrefix = false;
    QString prefix;
    bool classesStarted = false; // the class box was reached
    QStringList classes;         // entries read, before "Velk Break"
    bool classesComplete = false;
    bool typesStarted = false;
    QStringList types;
    bool typesComplete = false;
    // A list had more entries than it can hold: the first MaxListEntries are kept, the rest of
    // that list is passed over.
    bool tooManyClasses = false;
    bool tooManyTypes = false;

    bool complete() const { return typesComplete; }
};

PresetReading parseText(const QString& text);
// Raises AppError FileNotFound (53) when the file is missing; other failures (75 for a
// folder in its place) are told apart from it.
PresetReading readFile(const QString& path);

// Puts a reading into the program's values: the slots read replace theirs, the prefix replaces
// DocIdPrefix and slot 1, a finished list replaces its list, an unfinished one only overwrites
// its first entries (its length, the entry count, stays).
void applyReading(const PresetReading& reading, AppContext& app);

// The text a list box shows: entries joined by line breaks, the last one without.
QString listText(const QStringList& entries);
// "(" + (entries - 1) + ")": the usual empty last entry is not counted; no entries count 0.
QString countCaption(int entries);

} // namespace presetfile
