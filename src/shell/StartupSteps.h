#pragma once

#include <QString>
#include <functional>

class AppContext;

// The start-up trap and the folder steps that run before anything else at start-up.
namespace startup {

enum class StepResult { Done, Skipped, Ended };

// Runs one step under the start-up trap: a folder that already exists (path/file access) or a
// path that does not exist (path not found) skips the step; any other failure ends the sequence.
StepResult runTrapped(const std::function<void()>& step);

// Folder operations with the errors the trap tells apart.
void MkDir(
    const QString& path); // 75 when it exists (or cannot be made), 76 when its parent is missing
void ChDir(const QString& path); // 76 when it does not exist

// Finds the documents folder D, sets ResultsFolder to D/<program>/Results, creates D/<program>
// and ResultsFolder and leaves D/<program> as the current directory. False when the sequence
// must end here (the documents folder cannot be found).
bool prepareFolders(AppContext& app);

} // namespace startup
