#include "common/QtSettingsStore.h"

#include "common/AppError.h"

#include <QSettings>
#include <memory>

namespace {

// One file per application: ~/.config/<application>/<application>.conf.
std::unique_ptr<QSettings> open(const QString& application) {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, application,
                                       application);
}

QString keyPath(const QString& section, const QString& key) {
    return section + u'/' + key;
}

// An unreadable store must not read as "no value": the empty password would then open it.
void check(const QSettings& settings, const char* what) {
    if (settings.status() != QSettings::NoError)
        throw AppError(ErrorCode::PathFileAccess,
                       QStringLiteral("The settings could not be %1: %2")
                           .arg(QString::fromLatin1(what), settings.fileName()),
                       QStringLiteral("Settings"));
}

} // namespace

bool QtSettingsStore::contains(const QString& application, const QString& section,
                               const QString& key) const {
    const auto settings = open(application);
    check(*settings, "read");
    return settings->contains(keyPath(section, key));
}

QString QtSettingsStore::value(const QString& application, const QString& section,
                               const QString& key) const {
    const auto settings = open(application);
    check(*settings, "read");
    return settings->value(keyPath(section, key)).toString();
}

void QtSettingsStore::setValue(const QString& application, const QString& section,
                               const QString& key, const QString& value) {
    const auto settings = open(application);
    check(*settings, "read");
    settings->setValue(keyPath(section, key), value);
    settings->sync();
    check(*settings, "saved");
}

QString QtSettingsStore::location(const QString& application) const {
    return open(application)->fileName();
}
