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
// Not of the hash's form, so password::matches refuses every text against it.
const QString UnusableMark = QStringLiteral("!settings-store-unusable");

void markUnusable(AppContext& app, const AppError& e) {
    qCWarning(lcShell).noquote() << "the access password cannot be used:" << e.description();
    app.CurrentPassword = UnusableMark;
}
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
        qCWarning(lcShell).noquote()
            << "the clear-text password stays in the settings:" << e.description();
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

bool isUnusable(const QString& currentPassword) {
    return currentPassword == UnusableMark;
}

QString unusableMessage(const AppContext& app) {
    const QString file = app.services.settings.location(app.programName);
    return "The settings file" + QStringLiteral("\r\n") +
           (file.isEmpty() ? QStringLiteral("of ") + app.programName : file) +
           QStringLiteral("\r\n") +
           "cannot be read or written. Actions that need the access password are refused "
           "until it can be used.";
}

bool prepare(AppContext& app) {
    try {
        storeDefaultOnce(app);
        return true;
    } catch (const AppError& e) {
        markUnusable(app, e);
        return false;
    }
}

void refresh(AppContext& app) {
    try {
        // The default that the first start could not store is stored now, if it can be: until
        // then a missing key is no empty password.
        if (isUnusable(app.CurrentPassword)) storeDefaultOnce(app);
        app.CurrentPassword = read(app);
    } catch (const AppError& e) {
        markUnusable(app, e);
        throw AppError(e.number(), unusableMessage(app), e.source());
    }
}

Verdict verify(AppContext& app, const QString& typed) {
    if (isUnusable(app.CurrentPassword)) {
        try {
            refresh(app);
        } catch (const AppError&) {
            return Verdict::StoreUnusable;
        }
    }
    return password::matches(typed, app.CurrentPassword) ? Verdict::Match : Verdict::Mismatch;
}

} // namespace storedpassword
