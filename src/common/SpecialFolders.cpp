#include "common/SpecialFolders.h"

#include "common/AppError.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
constexpr int PersonalFolder = 5; // the user's documents folder

[[noreturn]] void notDetected() {
    throw AppError(ErrorCode::FolderNotDetected,
                   QStringLiteral("The folder path could not be detected"),
                   QStringLiteral("SpecialFolder"));
}
} // namespace

QString SpecialFolderPath(int folder) {
    if (folder != PersonalFolder) notDetected();
    QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty()) notDetected();
    path = QDir::cleanPath(path);
    if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) notDetected();
    return path;
}
