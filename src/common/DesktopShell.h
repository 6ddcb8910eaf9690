#pragma once

#include "common/ShellService.h"

// ShellService on the desktop: the two programs' file names start the sibling executable,
// looked for in the working folder and then beside the running program; files and folders open
// in the desktop's viewer (xdg-open); web addresses open in the browser.
class DesktopShell : public ShellService {
public:
    bool ShellOpen(const QString& verb, const QString& file, const QString& parameters,
                   const QString& workingFolder) override;

    // The executable a program file name starts, "" when there is none to start.
    static QString siblingPath(const QString& programFileName, const QString& workingFolder);
};
