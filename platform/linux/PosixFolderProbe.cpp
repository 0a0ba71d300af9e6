/*
 * Tries to list a folder on a single worker thread, so probes run one after another, and posts the
 * classified result to the application object's thread.
 */
#include "platform/linux/PosixFolderProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <cerrno>
#include <dirent.h>

PosixFolderProbe::PosixFolderProbe() {
    m_pool.setMaxThreadCount(1);
}

PosixFolderProbe::~PosixFolderProbe() {
    // Queued probes finish first; results already posted may still arrive later, as they use
    // nothing of this object.
    m_pool.waitForDone();
}

FolderAccess PosixFolderProbe::fromErrno(int error) {
    switch (error) {
    case 0:
        return FolderAccess::readable;
    case ENOENT:
    case ENOTDIR:
        return FolderAccess::missing;
    case EACCES:
    case EPERM:
        return FolderAccess::denied;
    default:
        return FolderAccess::failed;
    }
}

FolderAccess PosixFolderProbe::access(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return fromErrno(errno);
    // readdir returns null both at the end and on an error, and only a cleared errno tells them
    // apart.
    errno = 0;
    // Reading one entry is what a listing needs beyond opening; some file systems refuse only then.
    const dirent* entry = ::readdir(dir);
    // Saved now because closedir may change errno.
    const int error = entry ? 0 : errno;
    ::closedir(dir);
    return fromErrno(error);
}

void PosixFolderProbe::probe(const QString& path, QObject* context, std::function<void(FolderAccess)> done) {
    QPointer<QObject> guard(context);
    m_pool.start([path, guard, done = std::move(done)]() mutable {
        const FolderAccess result = access(path);
        // This only spares a useless post; the check inside the posted call decides.
        if (!guard)
            return;
        // The application object outlives every request; the caller's object may not, hence the guard.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, result, done = std::move(done)] {
                if (guard)
                    done(result);
            },
            Qt::QueuedConnection);
    });
}
