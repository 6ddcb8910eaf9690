#include "common/DesktopShell.h"

#include "common/AppPaths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

DesktopShell::DesktopShell(QString programFolder) : m_programFolder(std::move(programFolder)) {}

QString DesktopShell::siblingPath(const QString& programFileName) const {
    const QString executable = siblingExecutableName(programFileName);
    if (executable.isEmpty()) return QString();
    const QString folder = m_programFolder.isEmpty() ? paths::programFolder() : m_programFolder;
    if (folder.isEmpty()) return QString();
    const QFileInfo candidate(paths::join(folder, executable));
    return candidate.isFile() && candidate.isExecutable() ? candidate.absoluteFilePath()
                                                          : QString();
}

bool DesktopShell::ShellOpen(const QString& verb, const QString& file, const QString& parameters,
                             const QString& workingFolder) {
    if (verb.compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0 || file.isEmpty())
        return false;

    if (!siblingExecutableName(file).isEmpty()) {
        const QString program = siblingPath(file);
        if (program.isEmpty()) return false;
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
    if (!QFileInfo::exists(path)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
