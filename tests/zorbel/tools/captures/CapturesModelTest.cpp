/*
 * Drives CapturesModel through platform doubles: a test writes real files into a temporary folder,
 * publishes a listing through captureSource, then reads back the items, the fresh announcement and
 * the thumbnails. Dates come from a fake clock, which the tests move by hand, while the thumbnail
 * retry is waited for in real time. A listing has no effect until start() has run, so tests call
 * it before publishing unless the missing start is the point. Folder probes and thumbnail requests
 * stay pending until the test answers them, which lets a test change the files or the listing in
 * between.
 */
#include "Zorbel/tools/captures/CapturesModel.h"

#include "tests/PlatformDoubles.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Captures : public ::testing::Test, protected PlatformDoubles {
protected:
    // Declaration order matters here: the model is built from platform, and platform from the
    // doubles in the base class, which exist before any member does.
    QTemporaryDir folder;
    NotchPlatform platform = platformWith({});
    CapturesModel model{platform};

    // A file on disk (the model checks that each listed path exists) and its entry as the source
    // lists it, dated `secondsFromNow` against the fake clock.
    ScreenCapture capture(const QString& name, double secondsFromNow) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Three bytes that are no real picture. The file is closed, and so flushed, when it goes
        // out of scope on return, so its size on disk is 3 by the time the model looks.
        file.write("png");
        // Rounding keeps a fraction such as 5.999 from losing a millisecond when the product falls
        // just below a whole number.
        return {path, clock.now().addMSecs(qRound64(secondsFromNow * 1000))};
    }
    // Gives the same kind of entry as capture() but writes no file, so the model's check for
    // existence fails on it.
    ScreenCapture missing(const QString& name, double secondsFromNow) {
        return {folder.filePath(name), clock.now().addMSecs(qRound64(secondsFromNow * 1000))};
    }
    QStringList names() const {
        QStringList result;
        for (const auto& item : model.items())
            result.append(QFileInfo(item.url.toLocalFile()).fileName());
        return result;
    }
    // An empty string stands for no announcement, so a comparison with a file name fails cleanly
    // when nothing is fresh.
    QString freshName() const {
        return model.fresh() ? QFileInfo(model.fresh()->url.toLocalFile()).fileName() : QString();
    }
    // A null image marks the failure. The size and modification time are those of the file at this
    // moment, so a later change to the file makes them differ.
    Thumbnail failureOf(const QString& path) const {
        const QFileInfo info(path);
        return {QImage(), info.size(), info.lastModified()};
    }
    // The size is smaller than the bounds the model asks for, so a test can tell that the stored
    // picture is the one it answered with.
    static QImage solid() {
        QImage image(48, 32, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }
};

TEST_F(Captures, TheFirstResultsFillTheListNewestFirstAndAnnounceNothing) {
    // Published oldest first, so the expected order can only come from sorting by date. Both files
    // predate the start.
    const ScreenCapture older = capture("a.png", -60), newer = capture("b.png", -5);
    model.start();
    captureSource.publish({older, newer});
    EXPECT_EQ(names(), (QStringList{"b.png", "a.png"}));
    EXPECT_FALSE(model.fresh());
}

TEST_F(Captures, NothingIsReadBeforeTheWatchStarts) {
    captureSource.publish({capture("a.png", -60)});
    EXPECT_TRUE(model.items().isEmpty());
    model.start();
    // The second start must not start the source again, which the count below checks.
    model.start();
    EXPECT_EQ(captureSource.m_starts, 1);
}

// One moment at which tick() is called, in seconds after the announcement, and whether the
// announcement should still stand then.
struct TickCase {
    double secondsAfter;
    bool stillFresh;
};

class FreshTicks : public Captures, public ::testing::WithParamInterface<TickCase> {};

TEST_P(FreshTicks, AnAnnouncementEndsAtTheFirstTickPastSixSeconds) {
    model.start();
    const ScreenCapture old = capture("old.png", -60);
    captureSource.publish({old});
    // Moves past the start, so that new.png, dated at the new time, counts as a capture taken
    // while the model was watching.
    clock.advance(2);
    captureSource.publish({capture("new.png", 0), old});
    ASSERT_EQ(freshName(), "new.png");
    const QDateTime announced = clock.now();
    // The time is handed to tick() and the clock itself stays put. The limit is inclusive: 6000 ms
    // after the announcement it still stands, at 6001 ms it is over.
    model.tick(announced.addMSecs(qRound64(GetParam().secondsAfter * 1000)));
    EXPECT_EQ(model.fresh().has_value(), GetParam().stillFresh) << GetParam().secondsAfter;
    // The end of an announcement takes nothing off the list.
    EXPECT_EQ(names(), (QStringList{"new.png", "old.png"}));
}

INSTANTIATE_TEST_SUITE_P(Captures, FreshTicks,
                         ::testing::Values(TickCase{1, true}, TickCase{5.999, true}, TickCase{6, true},
                                           TickCase{6.001, false}, TickCase{7, false}));

TEST_F(Captures, RemovingOrRenamingTheNewestAnnouncesWhatIsNowFirst) {
    model.start();
    captureSource.publish({capture("old.png", -60)});
    clock.advance(1);
    const ScreenCapture first = capture("first.png", 0);
    clock.advance(1);
    const ScreenCapture second = capture("second.png", 0);
    captureSource.publish({second, first});
    EXPECT_EQ(freshName(), "second.png");

    // The newest is deleted: the next one is also newer than the start, so it is announced.
    QFile::remove(second.path);
    clock.advance(1);
    // The listing still names second.png, so it is the missing file, not a shorter listing, that
    // takes it off the list.
    captureSource.publish({second, first});
    EXPECT_EQ(names(), (QStringList{"first.png"}));
    EXPECT_EQ(freshName(), "first.png");

    // Renamed: a new URL at the top.
    const QString renamed = folder.filePath("renamed.png");
    ASSERT_TRUE(QFile::rename(first.path, renamed));
    // The date is unchanged and still one second after the start, so only the different URL in
    // first place can cause this announcement.
    captureSource.publish({{renamed, first.date}});
    EXPECT_EQ(freshName(), "renamed.png");
}

TEST_F(Captures, AnUpdateKeepingTheFirstItemLeavesTheAnnouncementAlone) {
    model.start();
    const ScreenCapture old = capture("old.png", -60);
    captureSource.publish({old});
    clock.advance(1);
    const ScreenCapture shot = capture("shot.png", 0);
    captureSource.publish({shot, old});
    const QDateTime announcedAt = clock.now();
    clock.advance(4);
    // Created after the first announcement, so it counts only what the next listing causes.
    QSignalSpy freshSpy(&model, &CapturesModel::freshChanged);
    // other.png is dated 25 seconds before the start (the clock is at 5, less 30) and lands
    // between the two others, leaving shot.png first.
    captureSource.publish({shot, capture("other.png", -30), old});
    EXPECT_EQ(names(), (QStringList{"shot.png", "other.png", "old.png"}));
    EXPECT_EQ(freshSpy.count(), 0);
    // The end stays six seconds after the first reload, not this one.
    model.tick(announcedAt.addMSecs(6001));
    EXPECT_FALSE(model.fresh());
}

TEST_F(Captures, OnlyTheFirst48ResultsAreScannedAndMissingFilesAreSkipped) {
    QList<ScreenCapture> results;
    for (int i = 0; i < 60; ++i) {
        const QString name = QStringLiteral("s%1.png").arg(i, 2, 10, QLatin1Char('0'));
        // Five of every eight are missing, and 48 holds six such groups, so 30 are gone and 18
        // remain. Entries 48 to 59 all exist: a scan that went on past 48 would find more than 18.
        // The first one present is 5, and 47 is present too, since 47 % 8 is 7.
        const bool gone = i < 48 && i % 8 < 5; // 30 of the first 48
        results.append(gone ? missing(name, -i) : capture(name, -i));
    }
    model.start();
    captureSource.publish(results);
    EXPECT_EQ(model.items().size(), 18);
    EXPECT_EQ(names().first(), "s05.png");
    EXPECT_EQ(names().last(), "s47.png");
}

TEST_F(Captures, AtMost24AreKept) {
    QList<ScreenCapture> results;
    for (int i = 0; i < 30; ++i)
        results.append(capture(QStringLiteral("s%1.png").arg(i, 2, 10, QLatin1Char('0')), -i));
    model.start();
    captureSource.publish(results);
    ASSERT_EQ(model.items().size(), 24);
    EXPECT_EQ(names().last(), "s23.png");
}

TEST_F(Captures, EqualDatesKeepTheSourceOrderAndMissingDatesSortLast) {
    ScreenCapture undated = capture("undated.png", 0);
    // An invalid date stands for an entry the source could not date. It is published first, so
    // ending up last is the work of the sort.
    undated.date = QDateTime();
    // b and a share a date and are published in that order, against the alphabet, so a sort that
    // is not stable or that falls back to names would show.
    const ScreenCapture b = capture("b.png", -10), a = capture("a.png", -10), c = capture("c.png", -5);
    model.start();
    captureSource.publish({undated, b, a, c});
    EXPECT_EQ(names(), (QStringList{"c.png", "b.png", "a.png", "undated.png"}));
    // The item does not keep the invalid date but carries a fixed early one instead.
    EXPECT_EQ(model.items().last().date, CapturesModel::distantPast());
}

// A probe's answer with its two effects: whether the model then asks for access, and whether it
// reads the captures again.
struct AccessCase {
    FolderAccess access;
    bool needsAccess;
    bool reloads;
};

class Access : public Captures, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(Access, OnlyADenialAsksForAccessAndAReadableFolderReloads) {
    model.start();
    // Set directly without publishing, so the model hears nothing of it. The item can appear only
    // if the answer to the probe makes the model read the source itself.
    captureSource.m_captures = {capture("a.png", -1)};
    model.requestAccess();
    ASSERT_EQ(folderProbe.m_pending.size(), 1);
    EXPECT_EQ(folderProbe.m_pending.first().path, screenshotLocation.m_folder.path);
    folderProbe.answer(GetParam().access);
    EXPECT_EQ(model.needsAccess(), GetParam().needsAccess);
    EXPECT_EQ(model.items().size(), GetParam().reloads ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Captures, Access,
                         ::testing::Values(AccessCase{FolderAccess::readable, false, true},
                                           AccessCase{FolderAccess::missing, false, false},
                                           AccessCase{FolderAccess::denied, true, false},
                                           AccessCase{FolderAccess::failed, false, false}));

TEST_F(Captures, ProbesRunOneAtATimeWithOneMoreIfAskedMeanwhile) {
    model.requestAccess();
    model.requestAccess();
    // The first request goes out at once. The two after it merge into a single follow-up, which is
    // sent when the first is answered.
    model.requestAccess();
    EXPECT_EQ(folderProbe.m_pending.size(), 1);
    folderProbe.answer(FolderAccess::denied);
    // The first answer is applied even though a second probe is already on its way, and the second
    // answer then replaces it.
    EXPECT_TRUE(model.needsAccess());
    ASSERT_EQ(folderProbe.m_pending.size(), 1);
    folderProbe.answer(FolderAccess::readable);
    EXPECT_FALSE(model.needsAccess());
    EXPECT_TRUE(folderProbe.m_pending.isEmpty());
    EXPECT_FALSE(model.probing());
    // A readable folder without a running watch changes nothing else.
    EXPECT_TRUE(model.items().isEmpty());
}

TEST_F(Captures, AThumbnailIsAskedOnceWhileInFlightAndStoredByPath) {
    model.start();
    const ScreenCapture a = capture("a.png", -1);
    captureSource.publish({a});
    // The first request is still unanswered here, so a second listing of the same file must not
    // add another.
    captureSource.publish({a});
    EXPECT_EQ(thumbnailer.m_requested, QStringList{a.path});
    EXPECT_EQ(thumbnailer.m_pending.first().bounds, QSize(480, 320));
    QSignalSpy stored(&model, &CapturesModel::thumbnailsChanged);
    thumbnailer.answer(a.path, {solid(), 3, QDateTime()});
    EXPECT_EQ(stored.count(), 1);
    EXPECT_EQ(model.thumbnails().value(a.path).size(), QSize(48, 32));
    // The answer carried no valid modification time, yet a stored picture is not asked for again
    // when the capture is listed once more.
    captureSource.publish({a});
    EXPECT_EQ(thumbnailer.m_requested.size(), 1);
}

TEST_F(Captures, AFailureIsRememberedUntilTheFileChanges) {
    model.start();
    const ScreenCapture a = capture("a.png", -100);
    captureSource.publish({a});
    // Old enough not to be retried.
    Thumbnail failed = failureOf(a.path);
    failed.modified = clock.now().addSecs(-60);
    QFile file(a.path);
    // ReadWrite keeps the three bytes in place, where WriteOnly alone would empty the file and
    // change its size. The file must be open for its time to be set.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // File and failure now agree on size and time, so the listings that follow see an unchanged
    // file.
    ASSERT_TRUE(file.setFileTime(failed.modified, QFileDevice::FileModificationTime));
    file.close();
    thumbnailer.answer(a.path, failed);
    captureSource.publish({a});
    captureSource.publish({a});
    EXPECT_EQ(thumbnailer.m_requested.size(), 1);
    // The writer finishes: the file grows, so it is asked again.
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Takes the file from 3 bytes to 7, so it no longer matches the remembered failure.
    file.write("more");
    file.close();
    captureSource.publish({a});
    EXPECT_EQ(thumbnailer.m_requested.size(), 2);
}

TEST_F(Captures, ARecentFailureIsTriedOnceMoreASecondLater) {
    model.start();
    const ScreenCapture a = capture("a.png", 0);
    captureSource.publish({a});
    Thumbnail failed = failureOf(a.path);
    // Recent by the fake clock, which is what earns the retry; the test above dates its failure a
    // minute back and gets none.
    failed.modified = clock.now();
    thumbnailer.answer(a.path, failed);
    EXPECT_EQ(thumbnailer.m_requested.size(), 1);
    // The retry comes without a new listing, so the test has to let real time pass with the event
    // loop running.
    ASSERT_TRUE(waitUntil([&] { return thumbnailer.m_requested.size() >= 2; }, 3000, "the second request"));
    EXPECT_EQ(thumbnailer.m_requested.size(), 2);
    thumbnailer.answer(a.path, failed);
    // Waits past the retry delay with 300 ms to spare, to show that a second failure brings no
    // third request.
    QTest::qWait(CapturesModel::retryDelayMs + 300);
    EXPECT_EQ(thumbnailer.m_requested.size(), 2);
}

TEST_F(Captures, ThumbnailsOfCapturesThatLeftTheListGoExceptTheFreshOne) {
    model.start();
    const ScreenCapture old = capture("old.png", -60), older = capture("older.png", -120);
    captureSource.publish({old, older});
    thumbnailer.answer(old.path, {solid(), 3, {}});
    thumbnailer.answer(older.path, {solid(), 3, {}});
    clock.advance(1);
    const ScreenCapture shot = capture("shot.png", 0);
    captureSource.publish({shot, old, older});
    thumbnailer.answer(shot.path, {solid(), 3, {}});
    ASSERT_EQ(freshName(), "shot.png");

    QFile::remove(shot.path);
    QFile::remove(older.path);
    // Both files are gone from disk, but only older.png loses its thumbnail: shot.png is still
    // announced, and the announcement needs its picture.
    captureSource.publish({shot, old, older});
    EXPECT_EQ(names(), QStringList{"old.png"});
    EXPECT_EQ(freshName(), "shot.png"); // "old.png" predates the start
    EXPECT_EQ(model.thumbnails().keys(), (QStringList{old.path, shot.path}));
    // An answer for a capture already gone is dropped.
    const ScreenCapture late = capture("late.png", -30);
    // late.png must exist at this point so that its thumbnail is requested; it is removed before
    // the answer comes.
    captureSource.publish({old, late});
    QFile::remove(late.path);
    captureSource.publish({old});
    thumbnailer.answer(late.path, {solid(), 3, {}});
    EXPECT_FALSE(model.thumbnails().contains(late.path));
}

TEST_F(Captures, ActionsGoToTheWorkspaceTheSharingServiceAndThePrivacyPage) {
    // Built by hand with the model never started: these actions work from the item's URL alone and
    // do not look it up in the list.
    const CapturesModel::Item item{QUrl::fromLocalFile(capture("a b.png", 0).path), clock.now()};
    model.open(item);
    model.reveal(item);
    EXPECT_EQ(workspace.m_opened, QList<QUrl>{item.url});
    EXPECT_EQ(workspace.m_revealed, QList<QList<QUrl>>{{item.url}});
    model.airDrop(item);
    EXPECT_EQ(sharing.m_shared.size(), 1);
    sharing.m_available = false;
    EXPECT_FALSE(model.airDropAvailable());
    // With the service unavailable this call shares nothing, so the count stays at one.
    model.airDrop(item);
    EXPECT_EQ(sharing.m_shared.size(), 1);
    model.openPrivacySettings();
    EXPECT_EQ(privacy.opened, QStringList{"Privacy_FilesAndFolders"});
}

TEST_F(Captures, CopyPutsTheImageAndTheUrlOrTheUrlAlone) {
    const QString png = folder.filePath("shot.png");
    ASSERT_TRUE(solid().save(png));
    const ScreenCapture text = capture("notes.png", 0); // not an image, whatever its name
    model.copy({QUrl::fromLocalFile(png), clock.now()});
    // The copy is not necessarily on the pasteboard when copy() returns, so the test waits for it.
    ASSERT_TRUE(waitUntil([&] { return !pasteboard.written().isEmpty(); }, "the first copy"));
    EXPECT_EQ(pasteboard.written().size(), 1);
    EXPECT_EQ(pasteboard.written()[0].fileUrls, QList<QUrl>{QUrl::fromLocalFile(png)});
    // An assertion rather than an expectation, because the next line dereferences the image.
    ASSERT_TRUE(pasteboard.written()[0].image);
    EXPECT_EQ(pasteboard.written()[0].image->size(), QSize(48, 32));
    model.copy({QUrl::fromLocalFile(text.path), clock.now()});
    ASSERT_TRUE(waitUntil([&] { return pasteboard.written().size() >= 2; }, "the second copy"));
    EXPECT_EQ(pasteboard.written().size(), 2);
    EXPECT_EQ(pasteboard.written()[1].fileUrls, QList<QUrl>{QUrl::fromLocalFile(text.path)});
    EXPECT_FALSE(pasteboard.written()[1].image);
}

} // namespace
