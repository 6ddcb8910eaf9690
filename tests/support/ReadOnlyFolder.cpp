#include "support/ReadOnlyFolder.h"

#include <QFile>
#include <QTemporaryFile>

#include <sys/mount.h>

namespace {

bool canWriteIn(const QString& folder) {
    QTemporaryFile probe(folder + QStringLiteral("/.probe-XXXXXX"));
    return probe.open();
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(QString folder) : m_folder(std::move(folder)) {
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    if (canWriteIn(m_folder)) {
        const QByteArray path = QFile::encodeName(m_folder);
        if (mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0) {
            m_mounted = true;
            mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
        }
    }
    m_ok = !canWriteIn(m_folder);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (m_mounted) umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
}
