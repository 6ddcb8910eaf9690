#include "common/DesktopShell.h"

#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

QString DesktopShell::siblingPath(const QString& programFileName, const QString& workingFolder) {
    const QString executable = siblingExecutableName(programFileName);
    if (executable.isEmpty())
        return QString();
    // The report program hands over its own data folder as working folder, so the programs'
    // folder is the second place to look.
    QStringList folders;
    if (!workingFolder.isEmpty())
        folders.append(workingFolder);
    if (QCoreApplication::instance())
        folders.append(QCoreApplication::applicationDirPath());
    for (const QString& folder : folders) {
        const QFileInfo candidate(paths::join(folder, executable));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return QString();
}

bool DesktopShell::ShellOpen(const QString& verb, const QString& file, const QString& parameters,
                             const QString& workingFolder) {
    if (verb.compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0 || file.isEmpty())
        return false;

    if (!siblingExecutableName(file).isEmpty()) {
        const QString program = siblingPath(file, workingFolder);
        if (program.isEmpty())
            return false;
        const QString folder = workingFolder.isEmpty() || !QFileInfo(workingFolder).isDir()
                                   ? QFileInfo(program).absolutePath()
                                   : workingFolder;
        return QProcess::startDetached(program, QProcess::splitCommand(parameters), folder);
    }

    if (file.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
        file.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        return QDesktopServices::openUrl(QUrl(file));

    const QString path = QDir::isRelativePath(file) && !workingFolder.isEmpty()
                             ? paths::join(workingFolder, file)
                             : file;
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
