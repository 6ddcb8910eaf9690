#pragma once

#include <QString>

// The per-user settings store: text values by application, section and key. A missing key
// reads as empty text. Failures raise AppError.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual bool contains(const QString& application, const QString& section,
                          const QString& key) const = 0;
    virtual QString value(const QString& application, const QString& section,
                          const QString& key) const = 0;
    virtual void setValue(const QString& application, const QString& section, const QString& key,
                          const QString& value) = 0;
    // Where the application's values are kept, for messages that name it; empty when the store
    // has no file of its own.
    virtual QString location(const QString& application) const {
        Q_UNUSED(application);
        return QString();
    }
};
