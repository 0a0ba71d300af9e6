/*
 * Checks how the camera backend picks a picture size and how it delivers frames through its
 * callbacks. The size check needs no hardware; the other one uses the machine's default camera and
 * skips when there is none or it reports a failure.
 */
#include "platform/linux/modules/camera/QtCameraBackend.h"

#include <gtest/gtest.h>

#include "tests/support/WaitUntil.h"
#include <QCameraDevice>

#include <QMediaDevices>

namespace {

TEST(QtCameraBackend, PicksTheSizeNearestMedium) {
    // The answer is an index into the list, so -1 marks an empty one.
    EXPECT_EQ(QtCameraBackend::nearestMediumSize({}), -1);
    EXPECT_EQ(QtCameraBackend::nearestMediumSize({{1920, 1080}, {640, 480}, {320, 240}}), 1);
    EXPECT_EQ(QtCameraBackend::nearestMediumSize({{1280, 720}, {800, 600}, {160, 120}}), 1);
}

TEST(QtCameraBackend, ConfiguresOnlyWithACameraAndDeliversAFrame) {
    // Declared before the camera, so they outlive the callbacks that refer to them.
    QList<QImage> frames;
    int failures = 0;
    QtCameraBackend camera([&](const QImage& frame) { frames.append(frame); }, [&] { ++failures; });
    const bool hasCamera = !QMediaDevices::defaultVideoInput().isNull();
    EXPECT_EQ(camera.configureDefault(), hasCamera);
    if (!hasCamera)
        GTEST_SKIP() << "no camera on this machine";
    camera.startRunning();
    EXPECT_TRUE(waitUntil([&] { return !frames.isEmpty() || failures > 0; }, 10000, "a frame or a failure"));
    camera.stopRunning();
    if (failures > 0)
        GTEST_SKIP() << "the camera is busy or unreadable";
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_FALSE(frames.first().isNull());
}

} // namespace
