/*
 * Drives the mirror pane through a fake camera whose status and failures are set by hand, and
 * checks which content the pane shows for each state. Panes share one model: showing the first
 * starts the camera and the last one to leave stops it. The preview tests cover the crop that
 * fills the target and the left-to-right flip.
 */
#include "panes/mirror/MirrorPane.h"

#include "Zorbel/tools/mirror/MirrorModel.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/mirror/CameraPreview.h"
#include "platform/doubles/FakeCameraBackend.h"
#include "platform/doubles/FakePrivacySettings.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace views_test;
using Shows = MirrorPane::Shows;

TEST(MirrorPane, ShowsTheMessageOrThePreview) {
    FakeCameraBackend camera;
    FakePrivacySettings privacy(false);
    MirrorModel mirror(camera);
    MirrorPane pane(mirror, privacy);
    EXPECT_EQ(pane.current(), Shows::preview);
    EXPECT_NE(qobject_cast<CameraPreview*>(pane.content()), nullptr);

    camera.status = CameraBackend::denied;
    // The new status is read when the model starts, so it has to be set on the fake before this
    // call.
    mirror.start();
    EXPECT_EQ(pane.current(), Shows::locked);
    auto* message = qobject_cast<PaneMessage*>(pane.content());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->symbol(), "lock");
    EXPECT_TRUE(
        message->text().endsWith(" may not use the camera.\nAllow it in your desktop's privacy settings."))
        << message->text().toStdString();
    // The check above looks only at the end of the message, so a placeholder left unfilled at its
    // start is looked for separately.
    EXPECT_FALSE(message->text().contains("%@"));
    EXPECT_FALSE(message->hasAction()) << "no settings page to open on this desktop";

    FakePrivacySettings pages(true);
    // A pane made while access is already denied must show the message from the model's present
    // state, with no further start.
    MirrorPane withPages(mirror, pages);
    EXPECT_TRUE(qobject_cast<PaneMessage*>(withPages.content())->hasAction());

    camera.status = CameraBackend::authorized;
    // Access is granted but setting up the camera fails, which must read as no camera and leave
    // the model stopped.
    camera.configures = false;
    mirror.start();
    EXPECT_EQ(pane.current(), Shows::noCamera);
    // The content is fetched again after the state change; the pointer taken for the earlier
    // message is not relied on.
    message = qobject_cast<PaneMessage*>(pane.content());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "No camera found.");
    EXPECT_EQ(message->symbol(), "video.slash");
    EXPECT_FALSE(mirror.running());
}

TEST(MirrorPane, ACameraThatFailsToOpenIsNotCalledMissing) {
    FakeCameraBackend camera;
    FakePrivacySettings privacy(false);
    MirrorModel mirror(camera);
    MirrorPane pane(mirror, privacy);
    mirror.start();
    EXPECT_EQ(pane.current(), Shows::preview);
    // The failure comes after a successful start, and the pane must change without being asked.
    camera.fail(); // in use by another app, or its device may not be opened
    EXPECT_EQ(pane.current(), Shows::cannotOpen);
    auto* message = qobject_cast<PaneMessage*>(pane.content());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(),
              "The camera could not be opened.\nAnother app may be using it, or your account "
              "may not open its device.");
    EXPECT_NE(message->text(), "No camera found.");
}

TEST(MirrorPane, StartsOnScreenAndTheLastPaneToLeaveStops) {
    FakeCameraBackend camera;
    FakePrivacySettings privacy;
    MirrorModel mirror(camera);
    auto first = std::make_unique<MirrorPane>(mirror, privacy);
    MirrorPane second(mirror, privacy);
    first->show();
    second.show();
    EXPECT_TRUE(mirror.running());
    EXPECT_EQ(MirrorPane::panesOnScreen(), 2);
    second.hide(); // the other display's panel closes
    EXPECT_TRUE(mirror.running()) << "the first pane still shows the picture";
    // This pane was never hidden, so its deletion must itself count as leaving the screen.
    first.reset(); // a tab change deletes the pane while on screen
    EXPECT_FALSE(mirror.running());
    EXPECT_EQ(MirrorPane::panesOnScreen(), 0);
    // The second pane adds no configure or start of its own, and its hiding adds no stop.
    EXPECT_EQ(camera.calls, (QStringList{"configure", "start", "stop"}));
}

TEST(CameraPreview, AspectFillCropsTheLongerSide) {
    // The target is 16:9, so a width of 640 keeps 360 of the 480 rows, and half the 120 left over
    // gives the top edge at 60.
    EXPECT_EQ(CameraPreview::aspectFillSource({640, 480}, {400, 225}), QRectF(0, 60, 640, 360));
    EXPECT_EQ(CameraPreview::aspectFillSource({400, 400}, {400, 225}), QRectF(0, 87.5, 400, 225));
    // Here the frame is too wide: the full height is kept and (1000 - 400) / 2 = 300 is cut from
    // each side.
    EXPECT_EQ(CameraPreview::aspectFillSource({1000, 225}, {400, 225}), QRectF(300, 0, 400, 225));
    // An empty frame has no aspect ratio to work with and gives an empty rectangle.
    EXPECT_EQ(CameraPreview::aspectFillSource({0, 0}, {400, 225}), QRectF());
}

TEST(CameraPreview, DrawsTheFrameMirrored) {
    FakeCameraBackend camera;
    MirrorModel mirror(camera);
    mirror.start();
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 320; ++x)
            frame.setPixelColor(x, y, Qt::red); // the camera's left half is red
    // Delivered before the preview exists, so the preview has to draw the frame the model already
    // holds.
    camera.deliver(frame);
    CameraPreview preview(mirror);
    const QImage image = render(preview);
    keep(image, "pane-mirror-preview");
    EXPECT_EQ(image.pixelColor(100, 112), QColor(Qt::blue)) << "the camera's right half shows on the left";
    EXPECT_EQ(image.pixelColor(300, 112), QColor(Qt::red));
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0) << "rounded corner";
}

} // namespace
