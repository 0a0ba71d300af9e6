/*
 * Times two steps of the captures list against real files in a temporary folder: publishing a list
 * of entries to a running model, and scanning a folder of thousands. Setup stays outside the timed
 * loops.
 */
#include "Zorbel/tools/captures/CapturesModel.h"
#include "platform/linux/FolderCaptureSource.h"
#include "tests/PlatformDoubles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void fill(const QString& folder, int count) {
    for (int i = 0; i < count; ++i) {
        // Numbers are padded to five digits, as in "Screenshot 00007.png"; the reload benchmark
        // builds its paths with the same pattern, so its entries point at files that exist.
        QFile file(
            QDir(folder).filePath(QStringLiteral("Screenshot %1.png").arg(i, 5, 10, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
}

} // namespace

// What the main thread does when the folder changes: 48 entries checked on disk, sorted, compared.
static void BM_CapturesReload48(benchmark::State& state) {
    QTemporaryDir folder;
    fill(folder.path(), 48);
    PlatformDoubles doubles;
    NotchPlatform platform = doubles.platformWith({});
    CapturesModel model(platform);
    model.start();
    QList<ScreenCapture> entries;
    const QDateTime now = doubles.clock.now();
    for (int i = 0; i < 48; ++i)
        entries.append({QDir(folder.path())
                            .filePath(QStringLiteral("Screenshot %1.png").arg(i, 5, 10, QLatin1Char('0'))),
                        now.addSecs(-i)});
    // Each pass publishes the same list, dated one second apart from newest to oldest, so passes
    // after the first bring no new entries.
    for (auto _ : state)
        doubles.captureSource.publish(entries);
    benchmark::DoNotOptimize(model.items().size());
}
BENCHMARK(BM_CapturesReload48)->Unit(benchmark::kMicrosecond);

// The worker's scan of a large folder (on a warm cache).
static void BM_CapturesFolderScan5000(benchmark::State& state) {
    QTemporaryDir folder;
    fill(folder.path(), 5000);
    FakeScreenshotLocation location;
    location.m_folder = {folder.path(), false};
    for (auto _ : state)
        benchmark::DoNotOptimize(FolderCaptureSource::scan(location, CapturesModel::scanLimit));
}
BENCHMARK(BM_CapturesFolderScan5000)->Unit(benchmark::kMillisecond);
