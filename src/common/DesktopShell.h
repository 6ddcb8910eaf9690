#pragma once

#include "common/ShellService.h"

// ShellService on the desktop: the two programs' file names start the sibling executable found
// beside the running program (never in the working folder, which is the library's data folder);
// files and folders open in the desktop's viewer (xdg-open); web addresses open in the browser.
class DesktopShell : public ShellService {
public:
    // programFolder: where the programs are; "" for the running program's own folder.
    explicit DesktopShell(QString programFolder = QString());

    bool ShellOpen(const QString& verb, const QString& file, const QString& parameters,
                   const QString& workingFolder) override;

    // The executable a program file name starts, "" when there is none to start.
    QString siblingPath(const QString& programFileName) const;

private:
    QString m_programFolder;
};
