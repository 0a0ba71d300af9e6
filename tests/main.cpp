/*
 * Runs the GoogleTest suite under one QApplication, or just the logging probe when that flag is
 * the sole argument.
 */
#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

int runLoggingProbe(); // LoggingTest.cpp

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--logging-probe") == 0)
        return runLoggingProbe();
    // Must precede QApplication, which chooses its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
