#pragma once

#include <QString>

// Hands a file, folder or program to the desktop. No caller reads a result beyond whether the
// request could be passed on; a missing program or file is not reported to the user.
class ShellService {
public:
    virtual ~ShellService() = default;
    // verb: "OPEN"/"open" (either case); file: a full path, a folder, or the bare file name of
    // one of the two programs ("Quirelle.exe", "Quirelle Reports.exe"), found in workingFolder.
    virtual bool ShellOpen(const QString& verb, const QString& file, const QString& parameters,
                           const QString& workingFolder) = 0;
};

// The executable that stands for a program file name of the system on this platform:
// "Quirelle.exe" -> "quirelle", "Quirelle Reports.exe" -> "quirelle-reports"; "" for others.
QString siblingExecutableName(const QString& programFileName);
