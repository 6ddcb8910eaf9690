#include "shell/StoredPassword.h"

#include "common/AccessPassword.h"
#include "common/AppContext.h"
#include "common/SettingsStore.h"

namespace storedpassword {

namespace {
const char* const Section = "Version";
const char* const Key = "LibPwd";
} // namespace

QString read(AppContext& app) {
    return app.services.settings.value(app.programName, Section, Key);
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
