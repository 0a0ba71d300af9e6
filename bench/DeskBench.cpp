#include "Zorbel/tools/system/SystemModel.h"
#include "panes/teleprompter/ReadingView.h"
#include "platform/linux/ProcHostStatistics.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

QApplication& widgets() {
    static int argc = 1;
    static char name[] = "plinvar_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        app = new QApplication(argc, argv);
    return *app;
}

} // namespace

// One second of the System tool on screen: a fresh reading of every figure from the real kernel files.
static void BM_SystemRefresh(benchmark::State& state) {
    ProcHostStatistics host;
    SystemModel model(host);
    for (auto _ : state)
        model.refresh();
}
BENCHMARK(BM_SystemRefresh)->Unit(benchmark::kMicrosecond);

// The same with a laptop's supplies (a battery and a mains adapter), for machines without them.
static void BM_SystemRefreshWithBattery(benchmark::State& state) {
    QTemporaryDir folder;
    const auto write = [&](const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(folder.filePath(path)).path());
        QFile file(folder.filePath(path));
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    };
    write("AC/type", "Mains\n");
    write("AC/online", "1\n");
    write("BAT0/type", "Battery\n");
    write("BAT0/present", "1\n");
    write("BAT0/energy_now", "40000000\n");
    write("BAT0/energy_full", "50000000\n");
    write("BAT0/status", "Charging\n");
    ProcHostStatistics::Paths paths;
    paths.powerSupplies = folder.path().toStdString();
    ProcHostStatistics host(paths);
    SystemModel model(host);
    for (auto _ : state)
        model.refresh();
}
BENCHMARK(BM_SystemRefreshWithBattery)->Unit(benchmark::kMicrosecond);

// One frame of a long script in the teleprompter's reading view at the pane's size, mid-way through;
// argument 1 is one paragraph of 50 000 characters, 0 the same text in short lines.
static void BM_ReadingFrame(benchmark::State& state) {
    widgets();
    const QString sentence =
        QStringLiteral("Good evening, and welcome to the show. Tonight we look at the year behind us.");
    QString script;
    while (script.size() < 50'000)
        script += sentence + (state.range(0) ? QStringLiteral(" ") : QStringLiteral("\n"));
    script.truncate(50'000);
    ReadingView view;
    view.resize(712, 200);
    view.setScript(script);
    double offset = 4000;
    QImage target(712, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.setOffset(offset += 1.4);
        QPainter painter(&target);
        view.renderFrame(painter);
    }
}
BENCHMARK(BM_ReadingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
