#pragma once

#include "platform/FolderProbe.h"

#include <QThreadPool>

// Opens the folder for listing on a worker thread and sorts the outcome by errno.
class PosixFolderProbe final : public FolderProbe {
public:
    PosixFolderProbe();
    ~PosixFolderProbe() override;

    void probe(const QString& path, QObject* context, std::function<void(FolderAccess)> done) override;

    // The listing itself, on the calling thread.
    static FolderAccess access(const QString& path);
    static FolderAccess fromErrno(int error);

private:
    QThreadPool m_pool;
};
