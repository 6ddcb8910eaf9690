#pragma once

#include <QString>

class AppContext;

// The access password in the settings store: application = program name, section "Version",
// key "LibPwd", holding the password's hash. Failures of the store raise AppError.
namespace storedpassword {

// The stored hash; empty when there is none (the empty password). A value in the clear is
// hashed and stored so.
QString read(AppContext& app);
// Stores the hash of plain and returns it.
QString write(AppContext& app, const QString& plain);
// At the first start (no "LibPwd" yet) stores the configured default password; a password the
// user has set is never written over. True when it stored the default.
bool storeDefaultOnce(AppContext& app);

// A settings store that cannot be used (it cannot be read, or the first start could not store
// the default) leaves no password in force: CurrentPassword then holds a mark that no typed
// text matches, neither the default nor the empty text.
bool isUnusable(const QString& currentPassword);
// The message for that case, naming the settings file.
QString unusableMessage(const AppContext& app);

// The first start's step: stores the default once. When the store cannot be used,
// CurrentPassword is marked unusable and the result is false (the run goes on).
bool prepare(AppContext& app);
// Reads the store into CurrentPassword (a store marked unusable is tried again, the default
// stored when it can be now). When it cannot be used, CurrentPassword is marked unusable and
// AppError is raised with unusableMessage.
void refresh(AppContext& app);

// Every comparison of a typed text with the access password goes through here: the member
// window, the issue desk and the catalogue's edit and delete alike. StoreUnusable: refuse the
// action and show unusableMessage(app).
enum class Verdict { Match, Mismatch, StoreUnusable };
Verdict verify(AppContext& app, const QString& typed);

} // namespace storedpassword
