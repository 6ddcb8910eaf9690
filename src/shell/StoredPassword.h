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

} // namespace storedpassword
