#pragma once

#include "common/SettingsStore.h"

// SettingsStore on QSettings in its native format (an INI file under the user's config folder).
class QtSettingsStore : public SettingsStore {
public:
    bool contains(const QString& application, const QString& section,
                  const QString& key) const override;
    QString value(const QString& application, const QString& section,
                  const QString& key) const override;
    void setValue(const QString& application, const QString& section, const QString& key,
                  const QString& value) override;
    QString location(const QString& application) const override;
};
