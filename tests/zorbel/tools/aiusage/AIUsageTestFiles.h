/*
 * Gives the tests files, dates and pipes to read; the helpers return false on failure so that a
 * test can assert on them.
 */
#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <sys/stat.h>

// Small helpers for the log readers' tests: files with given bytes and modification dates.
namespace aiusagetest {

inline bool write(const QString& path, const QByteArray& bytes,
                  QIODevice::OpenMode mode = QIODevice::WriteOnly) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(mode))
        return false;
    return file.write(bytes) == bytes.size();
}

inline bool append(const QString& path, const QByteArray& bytes) {
    return write(path, bytes, QIODevice::Append);
}

inline bool touch(const QString& path, const QDateTime& when) {
    QFile file(path);
    // Setting the date needs an open file, and ReadWrite leaves its bytes as they are.
    return file.open(QIODevice::ReadWrite) && file.setFileTime(when, QFileDevice::FileModificationTime);
}

inline bool fifo(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Opening a pipe for reading normally blocks until a writer comes, so it exposes a reader that
    // opens more than regular files.
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace aiusagetest
