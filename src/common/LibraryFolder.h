#pragma once

#include <QString>
#include <QStringList>

// Where a run of either program keeps the library: the database file, populib.ppl, LibSets.txt,
// Headers.txt and memid/. Normally the user's data folder (~/.local/share/Quirelle), so that
// removing or replacing the programs never removes a library; a portable copy (a file
// "quirelle.portable" beside the programs) keeps everything beside the programs instead.
struct LibraryFolder {
    QString path;          // the application folder of the run
    bool portable = false; // chosen by quirelle.portable beside the programs
    QString problem;       // a message naming the folder and why it cannot hold the library
    QStringList moved;     // what an earlier library beside the programs moved here
    QStringList repointed; // the data sources pointed at the moved database file
};

namespace libraryfolder {

extern const char* const PortableMarker;   // "quirelle.portable"
extern const char* const DatabaseFileName; // "Tarvo_LibrarydBase.mdb"
extern const char* const FolderName;       // "Quirelle", below the user's data folder

// What a library beside the programs consists of (files and the memid folder), in moving order.
QStringList libraryEntries();

// The data folder that ships with the programs in programFolder: an install's P/share/quirelle
// for P/bin, a build's build/share/quirelle for build/bin. The empty database lies there.
QString shippedDataFolder(const QString& programFolder);

// Chooses and prepares the folder for the programs in programFolder, given the user's data
// folder (XDG data home): creates it, moves an earlier library kept beside the programs into it
// when it holds none (pointing the data sources at the moved file), and seeds it with the empty
// database when it still has none. Never loses a file: a move that cannot be finished is undone
// and the run keeps the library where it was.
LibraryFolder choose(const QString& programFolder, const QString& dataHome);

// Why a folder cannot hold the library ("" when it can): it cannot be made or written.
QString folderProblem(const QString& folder);

} // namespace libraryfolder
