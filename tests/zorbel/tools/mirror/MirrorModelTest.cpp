/*
 * Follows MirrorModel through permission, start, stop, failure and frames, with a fake camera that
 * records the calls it gets. The test plays the camera's side by answering the access prompt,
 * failing or delivering a frame, at moments of its choosing. The order of those events against
 * start() and stop() is what decides the outcome.
 */
#include "Zorbel/tools/mirror/MirrorModel.h"
#include "platform/doubles/FakeCameraBackend.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using Status = CameraBackend::Status;

TEST(MirrorModel, UndecidedAsksOnceAndAGrantStartsWithoutShowingAgain) {
    FakeCameraBackend camera;
    camera.status = CameraBackend::notDetermined;
    MirrorModel mirror(camera);
    mirror.start();
    mirror.start(); // shown again while the prompt is up
    EXPECT_EQ(camera.accessRequests, 1);
    EXPECT_FALSE(mirror.running());
    camera.answer(CameraBackend::authorized);
    EXPECT_EQ(mirror.status(), CameraBackend::authorized);
    EXPECT_TRUE(mirror.running());
    // The grant alone leads to these calls: the model remembers that it was started and needs no
    // further start().
    EXPECT_EQ(camera.calls, (QStringList{"configure", "start"}));
}

TEST(MirrorModel, ARefusalShowsThePermissionState) {
    FakeCameraBackend camera;
    camera.status = CameraBackend::notDetermined;
    MirrorModel mirror(camera);
    mirror.start();
    camera.answer(CameraBackend::denied);
    EXPECT_EQ(mirror.status(), CameraBackend::denied);
    EXPECT_FALSE(mirror.running());
    EXPECT_TRUE(camera.calls.isEmpty());
    // Changed without an answer being given, so only a fresh look at the status can reveal it.
    camera.status = CameraBackend::restricted;
    mirror.start();
    EXPECT_EQ(mirror.status(), CameraBackend::restricted) << "the status is read again at every start";
}

TEST(MirrorModel, AnAnswerAfterTheToolWasLeftStartsNothing) {
    FakeCameraBackend camera;
    camera.status = CameraBackend::notDetermined;
    MirrorModel mirror(camera);
    mirror.start();
    mirror.stop(); // another tool is shown before the user answers
    // The grant comes after stop(), so it must update the status without turning the camera on.
    camera.answer(CameraBackend::authorized);
    EXPECT_FALSE(mirror.running());
    EXPECT_TRUE(camera.calls.isEmpty());
    EXPECT_EQ(mirror.status(), CameraBackend::authorized) << "the pane still learns the answer";
}

TEST(MirrorModel, StartsAndStopsQueueOnceEachAndKeepTheConfiguration) {
    FakeCameraBackend camera;
    MirrorModel mirror(camera);
    QSignalSpy running(&mirror, &MirrorModel::runningChanged);
    mirror.start();
    mirror.start();
    mirror.stop();
    mirror.stop();
    mirror.start();
    // The configuration is done once and survives the stop, so the last start goes straight to the
    // camera.
    EXPECT_EQ(camera.calls, (QStringList{"configure", "start", "stop", "start"}));
    EXPECT_TRUE(mirror.configured());
    // On, off and on again: the repeated start and the repeated stop change nothing and send no
    // signal.
    EXPECT_EQ(running.count(), 3);
}

TEST(MirrorModel, NoCameraStaysForTheRun) {
    FakeCameraBackend camera;
    camera.configures = false;
    MirrorModel mirror(camera);
    mirror.start();
    EXPECT_TRUE(mirror.noCamera());
    EXPECT_FALSE(mirror.running());
    camera.configures = true; // a camera plugged in later
    // The earlier failure to configure is remembered, so these starts do not reach the camera even
    // though it would now succeed.
    mirror.start();
    mirror.start();
    EXPECT_EQ(camera.calls, (QStringList{"configure"})) << "no retry behind the message";
    EXPECT_FALSE(mirror.running());
}

TEST(MirrorModel, AFailureAfterTheStartMeansTheCameraCannotOpen) {
    FakeCameraBackend camera;
    MirrorModel mirror(camera);
    mirror.start();
    // Arrives once the camera was already running, which sets it apart from the missing camera
    // above: cannotOpen is set and noCamera is not.
    camera.fail(); // the device is busy
    EXPECT_TRUE(mirror.cannotOpen());
    EXPECT_FALSE(mirror.noCamera());
    EXPECT_FALSE(mirror.running());
    mirror.start();
    // The start after the failure adds no call, so the model does not try the camera again.
    EXPECT_EQ(camera.calls, (QStringList{"configure", "start"}));
}

TEST(MirrorModel, KeepsOnlyFramesWhileRunning) {
    FakeCameraBackend camera;
    MirrorModel mirror(camera);
    QImage frame(4, 4, QImage::Format_RGB32);
    frame.fill(Qt::red);
    // Delivered before any start, so it must be dropped.
    camera.deliver(frame);
    EXPECT_TRUE(mirror.frame().isNull());
    mirror.start();
    QSignalSpy changed(&mirror, &MirrorModel::frameChanged);
    camera.deliver(frame);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(mirror.frame().pixelColor(0, 0), QColor(Qt::red));
    // Stopping clears the frame as well as the running state.
    mirror.stop();
    EXPECT_TRUE(mirror.frame().isNull()) << "no stale picture at the next showing";
    camera.deliver(frame); // still on its way from the camera's thread
    EXPECT_TRUE(mirror.frame().isNull());
}

} // namespace
