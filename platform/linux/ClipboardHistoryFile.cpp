#include "platform/linux/ClipboardHistoryFile.h"

#include "platform/RegularFile.h"
#include "platform/linux/AtomicFile.h"
#include "platform/linux/Logging.h"
#include "platform/linux/XdgPaths.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

ClipboardHistoryFile::ClipboardHistoryFile(QString path, int writeDelayMs, QObject* parent)
    : QObject(parent), m_path(std::move(path)) {
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(writeDelayMs);
    connect(&m_writeTimer, &QTimer::timeout, this, [this] { flush(); });
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { flush(); });
}

ClipboardHistoryFile::~ClipboardHistoryFile() {
    flush();
}

QString ClipboardHistoryFile::defaultPath() {
    return xdg::dataHome() + QStringLiteral("/plinvar/clipboard-history.json");
}

std::optional<QByteArray> ClipboardHistoryFile::load() {
    if (m_dirty)
        return m_pending;
    const RegularFile::Contents file = RegularFile::read(AtomicFile::resolved(m_path), maxFileBytes);
    switch (file.status) {
    case RegularFile::Status::read:
        return file.bytes;
    case RegularFile::Status::missing:
        return std::nullopt;
    case RegularFile::Status::notRegular:
        // A FIFO, socket, device or folder is not a history we wrote: leave it where it is, and
        // write nothing over it in this run.
        qCWarning(lcStore) << m_path << "is not a regular file; the clipboard history is not saved";
        m_leaveAlone = true;
        m_warned = true;
        return QByteArray();
    case RegularFile::Status::tooLarge:
        qCWarning(lcStore) << m_path << "is too large to be a clipboard history";
        return QByteArray(); // unreadable as a history, so the caller keeps it aside
    case RegularFile::Status::failed:
        // There is a history we cannot read: hand it on as unreadable, so it is kept, not replaced.
        qCWarning(lcStore) << "cannot read" << m_path << std::strerror(file.error);
        return QByteArray();
    }
    return QByteArray();
}

void ClipboardHistoryFile::save(const QByteArray& bytes) {
    m_pending = bytes;
    m_dirty = true;
    if (!m_writeTimer.isActive())
        m_writeTimer.start();
}

void ClipboardHistoryFile::keepUnreadable() {
    m_keepBeforeWrite = true;
}

bool ClipboardHistoryFile::flush() {
    m_writeTimer.stop();
    if (!m_dirty)
        return true;
    if (m_leaveAlone)
        return false;
    if (m_keepBeforeWrite && QFile::exists(m_path)) {
        // Never overwrite what we cannot read: the user may want it back.
        m_setAside = AtomicFile::moveAside(m_path);
        if (m_setAside.isEmpty()) {
            if (!m_warned)
                qCWarning(lcStore) << "cannot move the unreadable" << m_path
                                   << "aside; the history is not saved";
            m_warned = true;
            return false;
        }
        qCWarning(lcStore) << m_path << "could not be read and was moved to" << m_setAside;
    }
    m_keepBeforeWrite = false;
    QString error;
    if (!AtomicFile::write(m_path, m_pending, &error)) {
        if (!m_warned)
            qCWarning(lcStore) << "cannot save the clipboard history to" << m_path << error;
        m_warned = true;
        return false;
    }
    m_warned = false;
    m_dirty = false;
    return true;
}
