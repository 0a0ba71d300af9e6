/*
 * Measures the now-playing model and the cover decoder against a fake player bus and a fake HTTP
 * transport, so no real player takes part. playing() makes the property set of one player, which a
 * benchmark puts into the bus before it calls refresh() on the model. bigJpeg() encodes its
 * picture at the first call and hands out the same bytes afterwards. The last benchmark also needs
 * the Qt event loop, because it waits for the artwork to change, and it reports resident memory as
 * counters next to the time.
 */
#include "Zorbel/tools/nowplaying/CoverLoader.h"
#include "Zorbel/tools/nowplaying/NowPlayingModel.h"
#include "platform/doubles/FakeHttpTransport.h"
#include "platform/doubles/FakeMediaPlayerBus.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

void ensureApplication() {
    // Qt allows one application object per process, so one that already exists is used as it is.
    if (QCoreApplication::instance())
        return;
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both
    // are static like the application itself.
    static int argc = 1;
    static char name[] = "plinvar_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

MediaPlayerBus::Properties playing(const QString& title, qint64 position, const QString& artUrl = {}) {
    // MPRIS gives lengths and positions in microseconds: 200'000'000 is a track of 200 seconds.
    QVariantMap metadata{{"xesam:title", title},
                         {"xesam:artist", QStringList{"Band"}},
                         {"mpris:length", qlonglong(200'000'000)}};
    // Without an address the key is left out altogether, not sent as an empty string.
    if (!artUrl.isEmpty())
        metadata.insert("mpris:artUrl", artUrl);
    return FakeMediaPlayerBus::player(
        {{"PlaybackStatus", "Playing"}, {"Metadata", metadata}, {"Position", qlonglong(position)}});
}

// A photo-like 3000 by 3000 JPEG: smooth gradients with fine detail, so it compresses like a cover.
const QByteArray& bigJpeg() {
    static const QByteArray bytes = [] {
        QImage image(3000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Red grows with x and green with y, while the xor term gives blue its fine detail. At
            // x = 1500, y = 0 red is 1500 * 255 / 3000 = 127 and blue is (1500 * 7) & 0xFF = 4.
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb((x * 255) / 3000, (y * 255) / 3000, ((x ^ y) * 7) & 0xFF);
        }
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 85);
        return out;
    }();
    return bytes;
}

// Resident memory of this process in KiB, or -1 when the status file cannot be opened or has no
// VmRSS line.
qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmRSS:   51200 kB" loses its six-character label and the blanks around it,
    // and the first word left is 51200.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

// The hub's clock refreshes every two seconds with two players running.
static void BM_NowPlayingRefreshTwoPlayers(benchmark::State& state) {
    ensureApplication();
    FakeMediaPlayerBus bus;
    bus.answerAtOnce = true;
    bus.otherNames = {":1.1", "org.freedesktop.Notifications", "org.kde.StatusNotifierWatcher"};
    FakeHttpTransport http;
    NowPlayingModel model(bus, http);
    qint64 position = 0;
    for (auto _ : state) {
        // One second further on, in microseconds, so the model is given changed properties at each
        // refresh.
        position += 1'000'000;
        bus.players["org.mpris.MediaPlayer2.vlc"] = playing("Paused one", position);
        bus.players["org.mpris.MediaPlayer2.spotify"] = playing("Playing one", position);
        model.refresh();
        benchmark::DoNotOptimize(model.track());
    }
}
BENCHMARK(BM_NowPlayingRefreshTwoPlayers)->Unit(benchmark::kMicrosecond);

static void BM_NowPlayingDecodeBigCover(benchmark::State& state) {
    // Encoding happens here at the latest, outside the timed loop.
    const QByteArray& bytes = bigJpeg();
    for (auto _ : state) {
        const std::optional<QImage> image = CoverLoader::decode(bytes, 4096, 512);
        if (!image || image->width() > 512)
            state.SkipWithError("the cover did not decode to 512 points");
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_NowPlayingDecodeBigCover)->Unit(benchmark::kMillisecond);

// A hundred track changes, each with a big cover: memory after the first change and after all.
static void BM_NowPlayingHundredCovers(benchmark::State& state) {
    ensureApplication();
    QTemporaryDir dir;
    FakeMediaPlayerBus bus;
    bus.answerAtOnce = true;
    FakeHttpTransport http;
    NowPlayingModel model(bus, http);
    qint64 first = 0, last = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // Two files take turns, so the art address differs from the one before at each change:
            // tracks 0 and 1 write cover0.jpg and cover1.jpg, track 2 points at cover0.jpg again.
            // The file closes at the end of its block, before refresh() runs.
            const QString path = dir.filePath(QStringLiteral("cover%1.jpg").arg(i % 2));
            if (i < 2) {
                QFile file(path);
                file.open(QIODevice::WriteOnly);
                file.write(bigJpeg());
            }
            bus.players["org.mpris.MediaPlayer2.spotify"] =
                playing(QStringLiteral("Track %1").arg(i), 0, QUrl::fromLocalFile(path).toString());
            // The cache key tells a new image from the old one; 0 stands for no artwork yet.
            const qint64 before = model.artwork() ? model.artwork()->cacheKey() : 0;
            model.refresh();
            QElapsedTimer waited;
            waited.start();
            // Events are handled in slices of at most 5 ms until another image is there. After 5
            // seconds the wait ends anyway, so a cover that stays the same cannot hang the run.
            while ((!model.artwork() || model.artwork()->cacheKey() == before) && waited.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (i == 0)
                first = residentKiB();
        }
        last = residentKiB();
    }
    state.counters["VmRSS_after_first_MiB"] = double(first) / 1024;
    state.counters["VmRSS_after_100_MiB"] = double(last) / 1024;
    state.counters["growth_MiB"] = double(last - first) / 1024;
}
// One iteration already holds the hundred changes. A second one would overwrite the first reading
// with that of a process that has loaded covers before.
BENCHMARK(BM_NowPlayingHundredCovers)->Iterations(1)->Unit(benchmark::kMillisecond);
