// The clipboard history's hot paths: a poll that finds nothing new, loading and writing a full
// history, and what pasted screenshots cost in memory (run that case alone under /usr/bin/time -v).
#include "Zorbel/NotchSettings.h"
#include "Zorbel/tools/clipboard/ClipboardCodec.h"
#include "Zorbel/tools/clipboard/ClipboardModel.h"
#include "platform/doubles/FakeClipboardHistoryStore.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "platform/linux/ClipboardHistoryFile.h"
#include "platform/linux/QtPasteboard.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <benchmark/benchmark.h>

namespace {

QGuiApplication* guiApplication() {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "plinvar_bench";
        static char* argv[] = {name, nullptr};
        static QGuiApplication application(argc, argv);
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

// A history at its limit, every entry holding the same text.
QList<ClipboardItem> fullHistoryOf(const QString& text) {
    QList<ClipboardItem> items;
    for (int i = 0; i < ClipboardModel::maxItems; ++i) {
        ClipboardItem item;
        item.id = QUuid::createUuid();
        item.kind = ClipboardKind::text;
        item.text = text;
        item.date = 787654321.25 + i;
        items.append(item);
    }
    return items;
}

QList<ClipboardItem> fullHistory() {
    QString text;
    for (int i = 0; i < 4000; ++i)
        text += QChar(u'a' + i % 26);
    return fullHistoryOf(text);
}

void BM_ClipboardPollUnchanged(benchmark::State& state) {
    if (!guiApplication()) {
        state.SkipWithError("needs a QGuiApplication");
        return;
    }
    FakeDefaultsStore defaults;
    NotchSettings settings(defaults);
    QtPasteboard pasteboard;
    FakeClipboardHistoryStore store;
    FakeClock clock;
    ClipboardModel model(settings, pasteboard, store, clock);
    for (auto _ : state)
        model.poll();
}
BENCHMARK(BM_ClipboardPollUnchanged);

void BM_ClipboardLoadFullHistory(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("clipboard-history.json");
    {
        ClipboardHistoryFile file(path);
        file.save(ClipboardCodec::encode(fullHistory()));
    }
    ClipboardHistoryFile file(path);
    for (auto _ : state) {
        const auto bytes = file.load();
        auto items = ClipboardCodec::decode(*bytes);
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(state.iterations() * file.load()->size());
}
BENCHMARK(BM_ClipboardLoadFullHistory)->Unit(benchmark::kMillisecond);

void BM_ClipboardEncodeFullHistory(benchmark::State& state) {
    const QList<ClipboardItem> items = fullHistory();
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = ClipboardCodec::encode(items);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ClipboardEncodeFullHistory)->Unit(benchmark::kMillisecond);

// A 4K screenshot-like picture: flat areas, shapes and text, and a photo's worth of detail that PNG
// cannot squeeze (about 2 MB encoded), as a desktop shows.
QImage screenshot(int seed) {
    QImage image(3840, 2160, QImage::Format_RGB32);
    image.fill(QColor(30 + seed, 34, 40));
    quint32 noise = 2463534242u + quint32(seed);
    for (int y = 400; y < 1000; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 1200; x < 2000; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            line[x] = 0xff000000u | (noise & 0xffffffu);
        }
    }
    QPainter painter(&image);
    for (int i = 0; i < 40; ++i) {
        painter.fillRect(QRect((i * 97 + seed * 13) % 3600, (i * 53) % 2000, 240, 160),
                         QColor::fromHsv((i * 37 + seed * 11) % 360, 120, 200));
        painter.setPen(Qt::white);
        painter.drawText(QPoint(40 + (i % 8) * 460, 60 + (i / 8) * 400),
                         QStringLiteral("Window %1 of screenshot %2").arg(i).arg(seed));
    }
    return image;
}

// Keeps twenty pasted 4K screenshots in the history; its peak resident size is the figure to read.
void BM_ClipboardTwentyScreenshots(benchmark::State& state) {
    if (!guiApplication()) { // the screenshots draw text
        state.SkipWithError("needs a QGuiApplication");
        return;
    }
    for (auto _ : state) {
        QList<ClipboardItem> kept;
        qint64 encoded = 0;
        for (int i = 0; i < 20; ++i) {
            PasteboardContent content;
            content.types = {QStringLiteral("image/png")};
            {
                const QImage image = screenshot(i);
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
                content.data = {{QStringLiteral("image/png"), png}};
                content.image = image;
            }
            auto item = ClipboardModel::read(content, 0);
            content = {};
            encoded += item->image->encoded.size();
            kept.append(std::move(*item));
        }
        state.counters["encodedMB"] = double(encoded) / (1024.0 * 1024.0);
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_ClipboardTwentyScreenshots)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// What a history of sixty 1 MB texts costs the main thread when shown: loading it, and laying out
// each entry's text the way a row does (two wrapped lines). "stored" lays out the texts as the file
// holds them, "loaded" as the model hands them to the pane.
void layOutRows(const QList<ClipboardItem>& items) {
    const QFont font;
    for (const ClipboardItem& item : items) {
        QTextLayout layout(item.text, font);
        layout.beginLayout();
        for (int i = 0; i < 2; ++i) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(400);
        }
        layout.endLayout();
    }
}

QByteArray longTextHistory() {
    QString text;
    for (int i = 0; i < 1'000'000; ++i)
        text += i % 7 == 6 ? QChar(u' ') : QChar(u'a' + i % 26);
    return ClipboardCodec::encode(fullHistoryOf(text));
}

void BM_ClipboardShowLongTexts(benchmark::State& state) {
    if (!guiApplication()) {
        state.SkipWithError("needs a QGuiApplication");
        return;
    }
    const bool loaded = state.range(0) == 1;
    state.SetLabel(loaded ? "loaded" : "stored");
    FakeDefaultsStore defaults;
    NotchSettings settings(defaults);
    QtPasteboard pasteboard;
    FakeClock clock;
    FakeClipboardHistoryStore store;
    store.bytes = longTextHistory();
    for (auto _ : state) {
        if (loaded) {
            ClipboardModel model(settings, pasteboard, store, clock);
            layOutRows(model.items());
        } else {
            layOutRows(*ClipboardCodec::decode(*store.bytes));
        }
    }
}
BENCHMARK(BM_ClipboardShowLongTexts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

namespace {

// A history file that is a link to /dev/zero: load() must come back at once, having read nothing.
void BM_ClipboardLoadLinkToDevZero(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("clipboard-history.json");
    QFile::link(QStringLiteral("/dev/zero"), path);
    for (auto _ : state) {
        ClipboardHistoryFile file(path);
        benchmark::DoNotOptimize(file.load());
    }
}
BENCHMARK(BM_ClipboardLoadLinkToDevZero)->Unit(benchmark::kMicrosecond);

} // namespace
