#pragma once

#include <QString>

namespace paths {

// Joins path pieces with "/" (the one place that builds paths).
QString join(const QString& a, const QString& b);
QString join(const QString& a, const QString& b, const QString& c);

// The folder both programs keep the library in (see common/LibraryFolder.h): the user's data
// folder ~/.local/share/Quirelle, or the programs' own folder for a portable copy. Chosen and
// prepared once per run, so every caller of a run gets the same folder.
QString applicationFolder();
// Why that folder cannot hold the library, as a message naming it; "" when it can.
QString applicationFolderProblem();

// The folder holding the running program ("" before the application object exists).
QString programFolder();
// The user guide's start page shipped with the programs, "" when none is there.
QString userGuide();

// A name that can stand as one file name: "/", "\", control characters and : * ? " < > |
// become "_" ("." and ".." become "_" and "__").
QString safeFileName(const QString& name);

} // namespace paths
