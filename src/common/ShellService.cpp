#include "common/ShellService.h"

QString siblingExecutableName(const QString& programFileName) {
    // Program file names are matched as the desktop they come from matches them: case-blind.
    const QString name = programFileName.trimmed();
    if (name.compare(QStringLiteral("Quirelle.exe"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("quirelle");
    if (name.compare(QStringLiteral("Quirelle Reports.exe"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("quirelle-reports");
    return QString();
}
