#pragma once

#include <QString>

// Makes an existing folder read-only for this process while it lives, for real: its permissions
// lose every write bit, and where they do not bind (the tests run as root), the folder is bound
// read-only over itself, as a read-only medium would be, or else made immutable. ok() says
// whether any of them worked; a machine that allows none cannot run such a test.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return m_ok; }

private:
    bool setImmutable(bool on) const;

    QString m_folder;
    bool m_mounted = false;
    bool m_immutable = false;
    bool m_ok = false;
};
