#include "shell/StartupSteps.h"

#include "common/AppContext.h"
#include "common/AppError.h"
#include "common/AppPaths.h"
#include "common/LogCategories.h"
#include "common/SpecialFolders.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace startup {

StepResult runTrapped(const std::function<void()>& step) {
    try {
        step();
        return StepResult::Done;
    } catch (const AppError& e) {
        if (e.number() == ErrorCode::PathFileAccess || e.number() == ErrorCode::PathNotFound) {
            qCWarning(lcShell).noquote()
                << "start-up step skipped: error" << e.number() << e.description();
            return StepResult::Skipped;
        }
        qCWarning(lcShell).noquote()
            << "start-up ended at a step: error" << e.number() << e.description();
        return StepResult::Ended;
    } catch (const std::exception& e) {
        qCWarning(lcShell).noquote() << "start-up ended at a step:" << e.what();
        return StepResult::Ended;
    }
}

void MkDir(const QString& path) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists()) throw AppError(ErrorCode::PathNotFound, "Path not found");
    if (info.exists() || !QDir().mkdir(path))
        throw AppError(ErrorCode::PathFileAccess, "Path/File access error");
}

void ChDir(const QString& path) {
    if (path.isEmpty() || !QDir::setCurrent(path))
        throw AppError(ErrorCode::PathNotFound, "Path not found");
}

bool prepareFolders(AppContext& app) {
    QString documents;
    const QString program = app.programName;
    const std::function<void()> steps[] = {
        [&] { documents = SpecialFolderPath(5); },
        [&] { app.ResultsFolder = paths::join(documents, program, "Results"); },
        [&] { ChDir(documents); },
        [&] { MkDir(paths::join(documents, program)); },
        [&] { ChDir(paths::join(documents, program)); },
        [&] { MkDir(app.ResultsFolder); },
    };
    for (const auto& step : steps)
        if (runTrapped(step) == StepResult::Ended) return false;
    return true;
}

} // namespace startup
