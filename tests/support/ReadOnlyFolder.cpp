#include "support/ReadOnlyFolder.h"

#include <QFile>
#include <QTemporaryFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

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
    // Where binding is not allowed either (a container without the right), the folder is made
    // immutable, which root cannot write into either.
    if (canWriteIn(m_folder)) m_immutable = setImmutable(true);
    m_ok = !canWriteIn(m_folder);
}

bool ReadOnlyFolder::setImmutable(bool on) const {
    const int fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (m_mounted) umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    if (m_immutable) setImmutable(false);
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
}
