/*
 * Checks how host readings become gauges and rings. Static functions are tested first: the tint by
 * load, the clamped ring share and the byte text. Then a fake host is filled with numbers, the
 * model is refreshed, and the gauges or the drawn pane are read. The model sees new host values
 * only at refresh(), so each change of the fake is followed by one.
 */
#include "panes/system/SystemPane.h"

#include "Zorbel/tools/system/SystemModel.h"
#include "Zorbel/views/NotchStyle.h"
#include "platform/doubles/FakeHostStatistics.h"
#include "tests/support/Restore.h"
#include "tests/views/ViewsFixture.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

namespace {

using namespace views_test;

TEST(SystemPane, TintThresholdsAreStrict) {
    // Each limit belongs to the calmer colour: exactly 0.85 is still orange and exactly 0.65 still
    // green. Values outside 0 to 1 take the colour of the nearer end.
    const std::pair<double, QColor> cases[] = {
        {0.86, SystemColor::red()},   {0.85, SystemColor::orange()}, {0.66, SystemColor::orange()},
        {0.65, SystemColor::green()}, {0.9, SystemColor::red()},     {0.7, SystemColor::orange()},
        {0.4, SystemColor::green()},  {1.5, SystemColor::red()},     {-1, SystemColor::green()},
    };
    for (const auto& [value, colour] : cases)
        EXPECT_EQ(SystemPane::tint(value), colour) << value;
}

TEST(SystemPane, RingShareIsClamped) {
    EXPECT_DOUBLE_EQ(SystemPane::filled(1.1), 1);
    EXPECT_DOUBLE_EQ(SystemPane::filled(-0.2), 0);
    // NaN compares false with both limits, so an ordinary clamp would let it through; it has to be
    // caught separately.
    EXPECT_DOUBLE_EQ(SystemPane::filled(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_DOUBLE_EQ(SystemPane::filled(0.3), 0.3);
}

TEST(SystemPane, ByteTextsSurviveAnyDouble) {
    // Byte texts follow the default locale, so the C locale is set for the comparisons.
    const RestoreDefaultLocale c(QLocale::c());
    EXPECT_EQ(SystemPane::byteText(0),
              QLocale::c().formattedDataSize(0, 1, QLocale::DataSizeTraditionalFormat));
    EXPECT_EQ(SystemPane::byteText(-5), SystemPane::byteText(0));
    EXPECT_EQ(SystemPane::byteText(std::numeric_limits<double>::quiet_NaN()), SystemPane::byteText(0));
    // 1e300 is far beyond 64 bits, and converting such a double to an integer is undefined in C++,
    // so it must be limited first.
    EXPECT_FALSE(SystemPane::byteText(1e300).isEmpty());
    EXPECT_EQ(SystemPane::byteText(8.0 * (1 << 30)), "8.0 GB");
}

TEST(SystemPane, CellsFollowTheModel) {
    const RestoreDefaultLocale c(QLocale::c());
    FakeHostStatistics host;
    host.total = quint64(16) << 30;
    SystemModel model(host);
    // Processor load comes from the difference between two readings. This one is the baseline; the
    // next gives 999 / 1000 = 0.999.
    host.ticks = HostStatistics::ProcessorTicks{0, 0};
    model.refresh();
    host.ticks = HostStatistics::ProcessorTicks{999, 1000};
    host.used = quint64(4) << 30;
    // Free space comes first, then the total: 1 of 4 free means 1 - 0.25 = 0.75 used.
    host.volume = HostStatistics::Disk{quint64(1) << 30, quint64(4) << 30};
    model.refresh();

    QList<SystemPane::Gauge> cells = SystemPane::gauges(model);
    ASSERT_EQ(cells.size(), 3) << "no battery, three gauges";
    EXPECT_EQ(cells[0], (SystemPane::Gauge{"CPU", 0.999, "99%", "cpu"})) << "the percent is truncated";
    EXPECT_EQ(cells[1], (SystemPane::Gauge{"Memory", 0.25, "4.0 GB / 16.0 GB", "memorychip"}));
    EXPECT_EQ(cells[2], (SystemPane::Gauge{"Disk", 0.75, "1.0 GB free", "internaldrive"}));

    // 90 / 80 is 1.125, carried as the rounded 1.13 and not capped in the gauge. Unlike the
    // processor's, this percent is rounded, not truncated.
    host.power = HostStatistics::Battery{90, 80, true}; // a worn cell reading above full
    host.volume.reset();
    model.refresh();
    cells = SystemPane::gauges(model);
    ASSERT_EQ(cells.size(), 4);
    EXPECT_DOUBLE_EQ(cells[2].value, 0) << "no disk total, no division";
    EXPECT_EQ(cells[2].detail, "0 bytes free");
    EXPECT_EQ(cells[3], (SystemPane::Gauge{"Battery", 1.13, "113% · charging", "battery.100.bolt"}));
    host.power = HostStatistics::Battery{40, 100, false};
    model.refresh();
    EXPECT_EQ(SystemPane::gauges(model)[3], (SystemPane::Gauge{"Battery", 0.4, "40%", "battery.75"}));
}

TEST(SystemPane, RendersFourRings) {
    FakeHostStatistics host;
    host.used = quint64(14) << 30;                                             // memory 87.5 %: red
    host.volume = HostStatistics::Disk{quint64(30) << 30, quint64(100) << 30}; // disk 70 %: orange
    host.power = HostStatistics::Battery{40, 100, false};                      // battery 40 %: green
    SystemModel model(host);
    // With a single refresh there is no earlier reading to compare with, so the processor stays at
    // 0.
    model.refresh();
    SystemPane pane(model);
    pane.resize(712, 200);
    const QImage image = render(pane);
    keep(image, "pane-system");
    // Counts exact matches of a colour within one cell, so blended edge pixels are left out. The
    // 712 and 200 must match the resize above, and four equal cells with three gaps are assumed.
    const auto count = [&](int cell, const QColor& colour) {
        const int width = (712 - 3 * SystemPane::spacing) / 4;
        const int left = cell * (width + SystemPane::spacing);
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = left; x < left + width; ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    };
    EXPECT_EQ(count(0, SystemColor::green()), 0) << "a processor at 0 draws no arc";
    EXPECT_GT(count(1, SystemColor::red()), 100);
    EXPECT_GT(count(2, SystemColor::orange()), 100);
    EXPECT_GT(count(3, SystemColor::green()), 100);
    EXPECT_EQ(count(3, SystemColor::red()), 0);
}

} // namespace
