#include "tests/support/TestHygiene.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstring>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

int runLoggingProbe(); // LoggingTest.cpp

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--logging-probe") == 0)
        return runLoggingProbe();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // A temporary folder of the run's own, so a leftover is seen as this run's and nobody else's.
    QByteArray tempRoot = QFile::encodeName(QDir::tempPath()) + "/plinvar_tests-run-XXXXXX";
    if (::mkdtemp(tempRoot.data()) == nullptr) {
        perror("mkdtemp");
        return 1;
    }
    // Passable by others, as /tmp is: a test that drops to another user still reaches its own folder.
    ::chmod(tempRoot.constData(), 0711);
    qputenv("TMPDIR", tempRoot);
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication app(argc, argv);
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        ::testing::UnitTest::GetInstance()->listeners().Append(new TestHygiene(tempRoot));
        result = RUN_ALL_TESTS();
    }
    TestHygiene::removeTree(tempRoot);
    return result;
}
