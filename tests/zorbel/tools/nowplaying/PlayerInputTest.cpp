// What players send is outside input: odd types, huge texts and cover addresses that point anywhere.
#include "NowPlayingFixture.h"
#include "Zorbel/tools/nowplaying/CoverLoader.h"
#include "Zorbel/tools/nowplaying/ScriptBridge.h"

#include <QBuffer>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>

using namespace nowplaying_test;
using Kind = ScriptBridge::Result::Kind;

namespace {

// The values the cases below start from. The two artists are joined to "A, B", and 90,000,000
// microseconds become a duration of 90 seconds.
QVariantMap goodMetadata() {
    return {{"xesam:title", "Title"},
            {"xesam:artist", QStringList{"A", "B"}},
            {"mpris:length", qlonglong(90'000'000)}};
}

// Builds a playing player at 1.5 seconds and then applies `extra` on top. A valid value replaces
// the entry, while an invalid QVariant removes it, so {"Position", QVariant()} stands for a player
// that sends no position at all.
MediaPlayerBus::Properties with(QVariantMap metadata, QVariantMap extra = {}) {
    QVariantMap values{
        {"PlaybackStatus", "Playing"}, {"Metadata", metadata}, {"Position", qlonglong(1'500'000)}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
        if (it.value().isValid())
            values.insert(it.key(), it.value());
        else
            values.remove(it.key());
    }
    return FakeMediaPlayerBus::player(values);
}

// Replaces or adds one entry and leaves the others good, so a case shows what that entry alone
// does to the track.
QVariantMap metadataWith(const QString& key, const QVariant& value) {
    QVariantMap m = goodMetadata();
    m.insert(key, value);
    return m;
}

TEST(PlayerProperties, OddValuesGiveATrackOrNothingButNeverFail) {
    struct Case {
        const char* name;
        MediaPlayerBus::Properties properties;
        Kind kind;
        // Compared only when the expected kind is a track, so the other cases leave it at its
        // default.
        ScriptBridge::Track track = {};
    };
    const QString longTitle(100'000, QLatin1Char('x'));
    // An entry of the wrong type costs only itself: a text becomes empty and a number 0, while the
    // rest of the track stays. Missing, empty or malformed metadata gives no track at all. Only
    // the exact status "Playing" counts as playing, so a lower-case or missing one gives a track
    // that is not playing. Large values and long texts pass through unshortened.
    const Case cases[] = {
        {"a plain track", with(goodMetadata()), Kind::track, {"Title", "A, B", 90, 1.5, true}},
        {"refused", {MediaPlayerBus::Properties::Status::denied, {}}, Kind::denied},
        {"failed", {MediaPlayerBus::Properties::Status::failed, {}}, Kind::none},
        {"stopped", with(goodMetadata(), {{"PlaybackStatus", "Stopped"}}), Kind::none},
        {"no metadata", with({}, {{"Metadata", QVariant()}}), Kind::none},
        {"empty metadata", with({}), Kind::none},
        {"metadata not a map", with({}, {{"Metadata", "Title"}}), Kind::none},
        {"status in lower case",
         with(goodMetadata(), {{"PlaybackStatus", "playing"}}),
         Kind::track,
         {"Title", "A, B", 90, 1.5, false}},
        {"no status",
         with(goodMetadata(), {{"PlaybackStatus", QVariant()}}),
         Kind::track,
         {"Title", "A, B", 90, 1.5, false}},
        {"an integer title", with(metadataWith("xesam:title", 42)), Kind::track, {"", "A, B", 90, 1.5, true}},
        {"artists that are numbers",
         with(metadataWith("xesam:artist", QVariantList{1, 2})),
         Kind::track,
         {"Title", "", 90, 1.5, true}},
        {"one artist as plain text",
         with(metadataWith("xesam:artist", "Solo")),
         Kind::track,
         {"Title", "Solo", 90, 1.5, true}},
        {"length as text",
         with(metadataWith("mpris:length", "abc")),
         Kind::track,
         {"Title", "A, B", 0, 1.5, true}},
        {"length NaN",
         with(metadataWith("mpris:length", std::nan(""))),
         Kind::track,
         {"Title", "A, B", 0, 1.5, true}},
        {"length infinite",
         with(metadataWith("mpris:length", std::numeric_limits<double>::infinity())),
         Kind::track,
         {"Title", "A, B", 0, 1.5, true}},
        {"negative length",
         with(metadataWith("mpris:length", qlonglong(-5))),
         Kind::track,
         {"Title", "A, B", 0, 1.5, true}},
        {"largest unsigned length",
         with(metadataWith("mpris:length", std::numeric_limits<qulonglong>::max())),
         Kind::track,
         {"Title", "A, B", 18446744073709.551616, 1.5, true}},
        {"32-bit length",
         with(metadataWith("mpris:length", qint32(2'000'000))),
         Kind::track,
         {"Title", "A, B", 2, 1.5, true}},
        {"length as a double",
         with(metadataWith("mpris:length", 2.5e6)),
         Kind::track,
         {"Title", "A, B", 2.5, 1.5, true}},
        {"no position",
         with(goodMetadata(), {{"Position", QVariant()}}),
         Kind::track,
         {"Title", "A, B", 90, 0, true}},
        {"a huge title",
         with(metadataWith("xesam:title", longTitle)),
         Kind::track,
         {longTitle, "A, B", 90, 1.5, true}},
        {"a title with a line feed",
         with(metadataWith("xesam:title", "one\ntwo")),
         Kind::track,
         {"one\ntwo", "A, B", 90, 1.5, true}},
        {"a title with markup",
         with(metadataWith("xesam:title", "<b>bold</b>")),
         Kind::track,
         {"<b>bold</b>", "A, B", 90, 1.5, true}},
    };
    for (const Case& c : cases) {
        const ScriptBridge::Result result = ScriptBridge::resultFrom(c.properties);
        EXPECT_EQ(result.kind, c.kind) << c.name;
        // When the kinds differ, the check above has already reported it, and comparing the fields
        // would only add noise.
        if (c.kind == Kind::track && result.kind == Kind::track) {
            EXPECT_EQ(result.track.title, c.track.title) << c.name;
            EXPECT_EQ(result.track.artist, c.track.artist) << c.name;
            EXPECT_DOUBLE_EQ(result.track.duration, c.track.duration) << c.name;
            EXPECT_DOUBLE_EQ(result.track.position, c.track.position) << c.name;
            EXPECT_EQ(result.track.playing, c.track.playing) << c.name;
        }
    }
}

// A PNG that claims a size in its header and holds no picture.
QByteArray pngDeclaring(quint32 width, quint32 height) {
    // PNG closes each chunk with a CRC-32, and a reader may reject a chunk whose sum is wrong. It
    // is computed properly here so that the declared size is what gets judged. In the inner loop
    // 0u - (c & 1u) is all ones when the lowest bit is set and zero otherwise, which applies the
    // polynomial without a branch.
    auto crc = [](const QByteArray& bytes) {
        quint32 c = 0xFFFFFFFFu;
        for (char byte : bytes) {
            c ^= quint8(byte);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    // PNG stores its numbers with the highest byte first, so 13 becomes 00 00 00 0D on any
    // machine.
    auto be = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (24 - 8 * i)) & 0xFF);
        return b;
    };
    // The data after the chunk's name is 4 + 4 + 5 = 13 bytes, the length written in front of it
    // below. The checksum covers the name and the data but not that length.
    QByteArray chunk = QByteArray("IHDR") + be(width) + be(height) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + be(13) + chunk + be(crc(chunk));
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return QUrl::fromLocalFile(file.fileName()).toString();
}

TEST(PlayerCovers, OnlyLocalPicturesWithinTheLimitsAreShown) {
    QTemporaryDir dir;
    const QString good = coverFile(dir, "good.png", Qt::red);
    const QString target = coverFile(dir, "target.png", Qt::blue);
    // A link is followed: its case expects the blue target at its full 8 by 8 size.
    QFile::link(dir.filePath("target.png"), dir.filePath("link.png"));
    ::mkfifo(QFile::encodeName(dir.filePath("fifo.png")).constData(), 0600);
    // The folder and the pipe above both carry a picture's name, so the name cannot decide.
    // Opening a pipe that has no writer can block, so what the path is has to be known before it
    // is read.
    QDir(dir.path()).mkdir("folder.png");
    // A real picture with padding after it: readers would show it, were it not over the cap.
    const QString oversized = write(dir, "big.png", pngBytes(Qt::green, 8) + QByteArray(6 * 1024 * 1024, 0));
    const QString notImage = write(dir, "text.png", "not a picture at all");
    // The file is tiny, but decoding 30000 by 30000 pixels at 4 bytes each would take about 3.6
    // GB, so the declared size must be checked before any decoding.
    const QString declared = write(dir, "huge.png", pngDeclaring(30000, 30000));
    // Within the limits but larger than is kept: 1000 by 1000 is expected to come out as 512 by
    // 512, while the 8 by 8 pictures are not enlarged.
    const QString wide = write(dir, "wide.png", pngBytes(Qt::yellow, 1000));

    struct Case {
        QString url;
        // Empty means that no cover may be shown for this address.
        std::optional<QColor> shown;
        QSize size = {};
    };
    const Case cases[] = {
        {"http://127.0.0.1:9/cover.png", std::nullopt},
        {"data:image/png;base64," + pngBytes(Qt::green, 8).toBase64(), std::nullopt},
        {"::not a url::", std::nullopt},
        {"file:///dev/zero", std::nullopt},
        {QUrl::fromLocalFile(dir.filePath("fifo.png")).toString(), std::nullopt},
        {QUrl::fromLocalFile(dir.filePath("folder.png")).toString(), std::nullopt},
        {QUrl::fromLocalFile(dir.filePath("missing.png")).toString(), std::nullopt},
        {QUrl::fromLocalFile(dir.filePath("link.png")).toString(), QColor(Qt::blue), {8, 8}},
        {oversized, std::nullopt},
        {notImage, std::nullopt},
        {declared, std::nullopt},
        {wide, QColor(Qt::yellow), {512, 512}},
    };
    int n = 0;
    for (const Case& c : cases) {
        NowPlayingFixture f;
        // Each case starts from a red cover that is really shown. None of the cases expects red,
        // so the wait below can tell that the new address has been dealt with, whether it gave a
        // picture or nothing.
        f.bus.players[spotify] = propertiesOf({.title = "Good", .artUrl = good});
        f.model.refresh();
        ASSERT_TRUE(f.until([&] { return colourOf(f.model.artwork()) == QColor(Qt::red); }))
            << c.url.left(80).toStdString();
        // The title changes with each case, because an unchanged track would not have its cover
        // asked for again. `n` is raised here and used once more in the title check below.
        f.bus.players[spotify] = propertiesOf({.title = QString("Case %1").arg(++n), .artUrl = c.url});
        f.model.refresh();
        // Whatever the new address gives replaces the old track's cover, a failure with none.
        EXPECT_TRUE(f.until([&] { return colourOf(f.model.artwork()) != QColor(Qt::red); }))
            << c.url.left(80).toStdString();
        EXPECT_EQ(f.model.track()->title, QString("Case %1").arg(n));
        EXPECT_EQ(f.model.artwork().has_value(), c.shown.has_value()) << c.url.left(80).toStdString();
        if (c.shown && f.model.artwork()) {
            EXPECT_EQ(colourOf(f.model.artwork()), *c.shown) << c.url.left(80).toStdString();
            EXPECT_EQ(f.model.artwork()->size(), c.size) << c.url.left(80).toStdString();
        }
    }
}

} // namespace
