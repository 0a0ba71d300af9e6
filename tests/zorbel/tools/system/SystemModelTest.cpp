/*
 * Feeds SystemModel with host readings from a fake and checks the figures it derives at each
 * refresh(). Readings are optional, and an empty one stands for a failed query; what happens then
 * differs by figure. Processor share and memory in use keep their last value, disk figures drop to
 * zero, and the battery percentage becomes empty while charging stays as it was.
 */
#include "Zorbel/tools/system/SystemModel.h"
#include "platform/doubles/FakeHostStatistics.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <limits>

namespace {

using Ticks = HostStatistics::ProcessorTicks;

TEST(SystemModel, MemoryTotalIsReadOnceAtCreation) {
    FakeHostStatistics host;
    // Has to be set before the model is built, because the later 9000 is not picked up.
    host.total = 8000;
    SystemModel model(host);
    host.total = 9000;
    model.refresh();
    EXPECT_DOUBLE_EQ(model.memoryTotal(), 8000);
}

TEST(SystemModel, ProcessorShareOverTheIntervalSinceTheLastSample) {
    FakeHostStatistics host;
    SystemModel model(host);
    QSignalSpy changed(&model, &SystemModel::cpuChanged);

    // The pair is busy ticks and total ticks, both running counters. The share needs two samples:
    // busy difference over total difference.
    host.ticks = Ticks{100, 400};
    model.refresh();
    EXPECT_DOUBLE_EQ(model.cpu(), 0) << "the first sample only sets the reference";
    EXPECT_EQ(model.lastTicks(), (Ticks{100, 400}));

    // Busy grows by 10 and the total by 40, so the share is 10 / 40.
    host.ticks = Ticks{110, 440}; // 10 busy, 30 idle
    model.refresh();
    EXPECT_DOUBLE_EQ(model.cpu(), 0.25);

    // The total difference is 0 here, and dividing by it would give no number, so the last share
    // stays.
    model.refresh(); // no tick in between
    EXPECT_DOUBLE_EQ(model.cpu(), 0.25);

    host.ticks = Ticks{50, 500}; // busy fell: only the reference moves
    model.refresh();
    EXPECT_DOUBLE_EQ(model.cpu(), 0.25);
    EXPECT_EQ(model.lastTicks(), (Ticks{50, 500}));

    // Measured from the moved reference: 50 / 100. Against the older {110, 440} the busy
    // difference would be negative.
    host.ticks = Ticks{100, 600};
    model.refresh();
    EXPECT_DOUBLE_EQ(model.cpu(), 0.5);

    host.ticks.reset(); // a failed read changes neither the share nor the reference
    model.refresh();
    EXPECT_DOUBLE_EQ(model.cpu(), 0.5);
    EXPECT_EQ(model.lastTicks(), (Ticks{100, 600}));
    // Only the steps to 0.25 and to 0.5 changed the share.
    EXPECT_EQ(changed.count(), 2);
}

TEST(SystemModel, MemoryInUseNeverPassesTheTotal) {
    FakeHostStatistics host;
    host.total = 1000;
    SystemModel model(host);
    host.used = 400;
    model.refresh();
    EXPECT_DOUBLE_EQ(model.memoryUsed(), 400);
    host.used.reset();
    model.refresh();
    EXPECT_DOUBLE_EQ(model.memoryUsed(), 400) << "a failed read keeps the figure";
    // More than the total of 1000 is cut down to it, so the fraction in use cannot exceed one.
    host.used = 5000;
    model.refresh();
    EXPECT_DOUBLE_EQ(model.memoryUsed(), 1000);
}

TEST(SystemModel, BatteryPercentRoundsHalvesAwayFromZero) {
    struct Case {
        double current, maximum;
        std::optional<int> percent;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1/8 is 12.5 and gives 13, where rounding halves to even would give 12. 90/80 is 112.5 and
    // gives 113, so values above 100 are not capped. There is no percentage for a maximum of 0 or
    // 0.5, for NaN, or for a result too large for an int.
    const Case cases[] = {
        {2, 3, 67},
        {1, 8, 13},
        {50, 100, 50},
        {90, 80, 113},
        {0, 100, 0},
        {1, 0, std::nullopt},
        {1, 0.5, std::nullopt},
        {nan, 100, std::nullopt},
        {1e300, 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemModel::percentOf(c.current, c.maximum), c.percent) << c.current << "/" << c.maximum;
}

TEST(SystemModel, BatteryAndCharging) {
    FakeHostStatistics host;
    SystemModel model(host);
    QSignalSpy batteryChanged(&model, &SystemModel::batteryChanged);
    host.power = HostStatistics::Battery{2, 3, true};
    model.refresh();
    EXPECT_EQ(model.battery(), 67);
    EXPECT_TRUE(model.charging());
    model.refresh();
    EXPECT_EQ(batteryChanged.count(), 1) << "the same charge notifies nobody";

    host.power = HostStatistics::Battery{1, 8, false};
    model.refresh();
    EXPECT_EQ(model.battery(), 13);
    EXPECT_FALSE(model.charging());

    // Sets charging to true first, so that the check after the battery is gone can tell a kept
    // value from a reset to false.
    host.power = HostStatistics::Battery{1, 8, true};
    model.refresh();
    host.power.reset();
    model.refresh();
    EXPECT_EQ(model.battery(), std::nullopt);
    EXPECT_TRUE(model.charging()) << "charging keeps its last value without a battery";
}

TEST(SystemModel, DiskFiguresAndAFailedQuery) {
    FakeHostStatistics host;
    SystemModel model(host);
    host.volume = HostStatistics::Disk{25, 100};
    model.refresh();
    EXPECT_DOUBLE_EQ(model.diskFree(), 25);
    EXPECT_DOUBLE_EQ(model.diskTotal(), 100);
    // Old disk figures are not kept after a failed query, unlike those for memory.
    host.volume.reset();
    model.refresh();
    EXPECT_DOUBLE_EQ(model.diskFree(), 0);
    EXPECT_DOUBLE_EQ(model.diskTotal(), 0);
}

TEST(SystemModel, MemoryTotalZeroDividesByOne) {
    EXPECT_DOUBLE_EQ(SystemModel::memoryFraction(0.5, 0), 0.5);
    EXPECT_DOUBLE_EQ(SystemModel::memoryFraction(4, 16), 0.25);
    // Any total below 1 is replaced by 1, so this is 3 / 1 and not 3 / 0.5 = 6.
    EXPECT_DOUBLE_EQ(SystemModel::memoryFraction(3, 0.5), 3);
}

} // namespace
