#include "shell/StoredPassword.h"

#include "common/AccessPassword.h"
#include "common/AppContext.h"
#include "common/AppError.h"
#include "common/LogCategories.h"
#include "common/SettingsStore.h"

namespace storedpassword {

namespace {
const char* const Section = "Version";
const char* const Key = "LibPwd";
} // namespace

QString read(AppContext& app) {
    const QString stored = app.services.settings.value(app.programName, Section, Key);
    if (stored.isEmpty() || password::isHash(stored)) return stored;
    // A password put into the settings in the clear (an administrator resetting it by hand) is
    // taken as it stands and kept hashed from now on.
    const QString hashed = password::hash(stored);
    try {
        app.services.settings.setValue(app.programName, Section, Key, hashed);
    } catch (const AppError& e) {
        qCWarning(lcShell).noquote() << "the clear-text password stays in the settings:"
                                     << e.description();
    }
    return hashed;
}

QString write(AppContext& app, const QString& plain) {
    const QString stored = password::hash(plain);
    app.services.settings.setValue(app.programName, Section, Key, stored);
    return stored;
}

bool storeDefaultOnce(AppContext& app) {
    if (app.services.settings.contains(app.programName, Section, Key)) return false;
    write(app, app.config.defaultPassword());
    return true;
}

} // namespace storedpassword
