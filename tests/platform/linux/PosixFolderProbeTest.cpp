/*
 * Checks how a folder probe sorts errors and real paths into readable, missing, denied or failed,
 * and that its asynchronous form answers on the main thread. The static functions are tested
 * directly, the asynchronous one by waiting for its callback.
 */
#include "platform/linux/PosixFolderProbe.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(FolderProbe, ErrorsAreToldApart) {
    // A path through something that is not a folder counts as missing. Errors that say nothing
    // about the folder, such as running out of file descriptors, count as failed and not as
    // denied.
    const std::pair<int, FolderAccess> cases[] = {
        {0, FolderAccess::readable},    {ENOENT, FolderAccess::missing}, {ENOTDIR, FolderAccess::missing},
        {EACCES, FolderAccess::denied}, {EPERM, FolderAccess::denied},   {EIO, FolderAccess::failed},
        {EMFILE, FolderAccess::failed},
    };
    for (const auto& [error, access] : cases)
        EXPECT_EQ(PosixFolderProbe::fromErrno(error), access) << error;
}

TEST(FolderProbe, ListsRealFolders) {
    QTemporaryDir root;
    QFile file(root.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(PosixFolderProbe::access(root.path()), FolderAccess::readable);
    EXPECT_EQ(PosixFolderProbe::access(root.filePath("missing")), FolderAccess::missing);
    // The path exists but is a plain file, so as a folder it is missing.
    EXPECT_EQ(PosixFolderProbe::access(root.filePath("file")), FolderAccess::missing);
    EXPECT_EQ(PosixFolderProbe::access(root.filePath("file/below")), FolderAccess::missing);
    // A denial can be made only where the tests do not run as root (root reads every folder).
    if (::geteuid() != 0) {
        QDir(root.path()).mkdir("locked");
        QFile::setPermissions(root.filePath("locked"), QFileDevice::Permissions());
        EXPECT_EQ(PosixFolderProbe::access(root.filePath("locked")), FolderAccess::denied);
        // Gives the rights back so that the temporary folder can be removed.
        QFile::setPermissions(root.filePath("locked"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(FolderProbe, AnswersOnTheMainThread) {
    QTemporaryDir root;
    PosixFolderProbe probe;
    QObject context;
    // Stays empty until the callback runs, which tells no answer from any answer.
    std::optional<FolderAccess> answer;
    probe.probe(root.path(), &context, [&answer](FolderAccess access) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        answer = access;
    });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, "the probe's answer"));
    EXPECT_EQ(*answer, FolderAccess::readable);
}

} // namespace
