/*
 * Times fillFormat() on a text with three placeholders and LocaleFormat::compactNumber() with a
 * fixed US English locale, so the machine's own locale has no part in the figures.
 */
#include "Zorbel/LocaleFormat.h"
#include "Zorbel/NotchStrings.h"

#include <benchmark/benchmark.h>

// Texts are filled on every one-second redraw of several panes at once.
static void BM_FillFormat(benchmark::State& state) {
    const QString text = QStringLiteral("%@ of %@ used, resets %@");
    const QStringList values{QStringLiteral("1.2M"), QStringLiteral("2M"), QStringLiteral("Monday 3:00 PM")};
    for (auto _ : state)
        benchmark::DoNotOptimize(fillFormat(text, values));
}
BENCHMARK(BM_FillFormat);

static void BM_CompactNumber(benchmark::State& state) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Goes up by one before each call, so the input differs every time, starting at 1,234,568.
    double value = 1'234'567;
    for (auto _ : state)
        benchmark::DoNotOptimize(LocaleFormat::compactNumber(value += 1, english));
}
BENCHMARK(BM_CompactNumber);
