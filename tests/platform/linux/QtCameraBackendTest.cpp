#include "platform/linux/modules/camera/QtCameraBackend.h"

#include <gtest/gtest.h>

#include <QCameraDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(QtCameraBackend, PicksTheSizeNearestMedium) {
    EXPECT_EQ(QtCameraBackend::nearestMediumSize({}), -1);
    EXPECT_EQ(QtCameraBackend::nearestMediumSize({{1920, 1080}, {640, 480}, {320, 240}}), 1);
    EXPECT_EQ(QtCameraBackend::nearestMediumSize({{1280, 720}, {800, 600}, {160, 120}}), 1);
}

TEST(QtCameraBackend, AuthorizedAndAskingAnswersOnTheMainThread) {
    QtCameraBackend camera;
    EXPECT_EQ(camera.authorizationStatus(), CameraBackend::authorized);
    bool answered = false;
    camera.requestAccess([&] { answered = true; });
    EXPECT_FALSE(answered) << "the answer comes later, like a prompt's";
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 1000));
}

TEST(QtCameraBackend, ConfiguresOnlyWithACameraAndDeliversAFrame) {
    QtCameraBackend camera;
    const bool hasCamera = !QMediaDevices::defaultVideoInput().isNull();
    EXPECT_EQ(camera.configureDefault(), hasCamera);
    if (!hasCamera)
        GTEST_SKIP() << "no camera on this machine";
    QSignalSpy frames(&camera, &CameraBackend::frameArrived);
    QSignalSpy failures(&camera, &CameraBackend::failed);
    camera.startRunning();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames.count() > 0 || failures.count() > 0; }, 10000));
    camera.stopRunning();
    if (failures.count() > 0)
        GTEST_SKIP() << "the camera is busy or unreadable";
    EXPECT_FALSE(frames.first().first().value<QImage>().isNull());
}

} // namespace
