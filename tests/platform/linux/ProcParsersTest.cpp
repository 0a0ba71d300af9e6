/*
 * Checks the parsers that turn kernel text into processor, memory, disk and battery readings, then
 * the host object that offers such readings for a whole machine. The parser tests run tables of
 * literal text against an expected value, where std::nullopt stands for text that must be refused
 * rather than read as zero. The battery tests need folders, so a fixture writes small files into a
 * temporary directory and points the reader at it. That directory lasts for a whole test, so a
 * loop over cases has to clear it between rounds.
 */
#include "platform/linux/ProcParsers.h"
#include "platform/linux/ProcHostStatistics.h"

#include "tests/support/OddFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Ticks = HostStatistics::ProcessorTicks;

struct StatCase {
    const char* name;
    const char* text;
    std::optional<Ticks> expected;
};

TEST(ProcParsers, StatFirstLine) {
    // Total is the sum of the first eight fields, and busy is that sum less the fourth and fifth:
    // 10+2+3+30+4+5+6+7 is 67, less 30 and 4 is 33. The last two fields, 100 and 200, stay out
    // because the kernel already counts guest time in the first two. A line with four fields is
    // still valid, one with three is not.
    const StatCase cases[] = {
        {"full line", "cpu  10 2 3 30 4 5 6 7 100 200\ncpu0 1 1 1 1 1 1 1 1 0 0\n", Ticks{33, 67}},
        {"tabs and no trailing newline", "cpu\t1\t1\t1\t1\t1\t1\t1\t1", Ticks{6, 8}},
        {"four fields of an old kernel", "cpu 10 0 0 30\n", Ticks{10, 40}},
        {"guest time is not added twice", "cpu 10 0 0 30 0 0 0 0 9999 9999\n", Ticks{10, 40}},
        {"64-bit sums", "cpu 4294967296 4294967296 0 0\n", Ticks{8589934592ULL, 8589934592ULL}},
        {"truncated", "cpu  10 2 3", std::nullopt},
        {"empty", "", std::nullopt},
        {"non-numeric", "cpu 10 2 x3 30\n", std::nullopt},
        {"negative", "cpu 10 -2 3 30\n", std::nullopt},
        {"over 2^64", "cpu 18446744073709551616 0 0 0\n", std::nullopt},
        {"sum over 2^64", "cpu 18446744073709551615 1 0 0\n", std::nullopt},
        {"a single processor's line first", "cpu0 10 2 3 30\ncpu 10 2 3 30\n", std::nullopt},
        {"aggregate on the second line only", "intr 1\ncpu 10 2 3 30\n", std::nullopt},
    };
    for (const StatCase& c : cases)
        EXPECT_EQ(proc::parseStat(c.text), c.expected) << c.name;
}

struct MeminfoCase {
    const char* name;
    const char* text;
    std::optional<proc::MemoryInfo> expected;
};

TEST(ProcParsers, Meminfo) {
    // Values in kB are multiplied by 1024, so 16000 kB is expected as 16384000 bytes. The overflow
    // row holds 2^54, the smallest count whose product with 2^10 no longer fits in 64 bits.
    const MeminfoCase cases[] = {
        {"usual", "MemTotal:       16000 kB\nMemFree:  100 kB\nMemAvailable:    4000 kB\n",
         proc::MemoryInfo{16000 * 1024, 4000 * 1024}},
        {"odd spacing", "MemTotal:16000 kB\nMemAvailable:\t \t4000   kB   \n",
         proc::MemoryInfo{16000 * 1024, 4000 * 1024}},
        {"order does not matter", "MemAvailable: 1 kB\nMemTotal: 2 kB", proc::MemoryInfo{2048, 1024}},
        {"without MemAvailable", "MemTotal: 16000 kB\nMemFree: 100 kB\n", std::nullopt},
        {"without MemTotal", "MemAvailable: 16000 kB\n", std::nullopt},
        {"non-numeric", "MemTotal: lots kB\nMemAvailable: 1 kB\n", std::nullopt},
        {"unknown unit", "MemTotal: 2 MB\nMemAvailable: 1 kB\n", std::nullopt},
        {"kB overflows 64 bits", "MemTotal: 18014398509481984 kB\nMemAvailable: 1 kB\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const MeminfoCase& c : cases)
        EXPECT_EQ(proc::parseMeminfo(c.text), c.expected) << c.name;
    EXPECT_EQ(proc::memoryInUse({100, 30}), 70u);
    EXPECT_EQ(proc::memoryInUse({100, 300}), 0u) << "more available than installed is none in use";
}

TEST(ProcParsers, DiskBlocks) {
    EXPECT_EQ(proc::diskFromBlocks(10, 100, 4096), (HostStatistics::Disk{40960, 409600}));
    // 2^60 blocks of 2^12 bytes make 2^72 bytes, so the product must be refused instead of
    // wrapping round to 0.
    EXPECT_EQ(proc::diskFromBlocks(1ULL << 60, 1ULL << 60, 4096), std::nullopt);
}

// A power_supply folder of fixtures: each supply a folder of one-line files.
class PowerSupplies : public ::testing::Test {
protected:
    // Adds files or overwrites them but removes none, so those of an earlier call under the same
    // name stay. The ASSERT returns from this helper alone; the calling test runs on.
    void supply(const QString& name, const QMap<QString, QString>& files) {
        QDir(dir.path()).mkpath(name);
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const QString path = dir.filePath(name + "/" + it.key());
            if (it.value() == "<unreadable>") {
                QDir().mkpath(path); // a folder in the file's place cannot be read as text
                continue;
            }
            // Going out of scope at the end of the round closes the file and flushes its text,
            // before a test calls read().
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(it.value().toUtf8());
        }
    }
    std::optional<HostStatistics::Battery> read() const {
        return proc::readPowerSupplies(dir.path().toStdString());
    }

    QTemporaryDir dir;
};

struct SupplyCase {
    const char* name;
    QMap<QString, QString> battery;
    // The current charge, then the full one, in whatever unit the files use. No value means that
    // no battery may be reported.
    std::optional<std::pair<double, double>> charge;
};

TEST_F(PowerSupplies, ChargeOfOneBattery) {
    const QString battery = "Battery\n";
    // An energy or charge pair is taken as it stands, and capacity counts out of 100. A full value
    // of 0 makes the pair useless, so 5 of 0 gives way to capacity, 50 of 100, or to no battery
    // when there is no capacity file.
    const SupplyCase cases[] = {
        {"energy",
         {{"type", battery}, {"energy_now", "40\n"}, {"energy_full", "80\n"}},
         std::pair{40.0, 80.0}},
        {"charge", {{"type", battery}, {"charge_now", "3\n"}, {"charge_full", "4\n"}}, std::pair{3.0, 4.0}},
        {"capacity only", {{"type", battery}, {"capacity", "57\n"}}, std::pair{57.0, 100.0}},
        {"energy_full 0 falls back to capacity",
         {{"type", battery}, {"energy_now", "5\n"}, {"energy_full", "0\n"}, {"capacity", "50\n"}},
         std::pair{50.0, 100.0}},
        {"energy_full 0 and nothing else",
         {{"type", battery}, {"energy_now", "5\n"}, {"energy_full", "0\n"}},
         std::nullopt},
        {"above full is kept",
         {{"type", battery}, {"energy_now", "90\n"}, {"energy_full", "80\n"}},
         std::pair{90.0, 80.0}},
        {"empty files", {{"type", battery}, {"energy_now", ""}, {"energy_full", ""}}, std::nullopt},
        {"abc", {{"type", battery}, {"energy_now", "abc\n"}, {"energy_full", "80\n"}}, std::nullopt},
        {"unreadable",
         {{"type", battery}, {"energy_now", "<unreadable>"}, {"energy_full", "80\n"}},
         std::nullopt},
        {"not present", {{"type", battery}, {"present", "0\n"}, {"capacity", "50\n"}}, std::nullopt},
        {"a device's cell", {{"type", battery}, {"scope", "Device\n"}, {"capacity", "50\n"}}, std::nullopt},
        {"no type", {{"capacity", "50\n"}}, std::nullopt},
    };
    for (const SupplyCase& c : cases) {
        ASSERT_TRUE(dir.isValid());
        supply("BAT0", c.battery);
        const auto found = read();
        // Stops the test on a mismatch, so c.charge can be dereferenced below whenever found holds
        // a value.
        ASSERT_EQ(found.has_value(), c.charge.has_value()) << c.name;
        if (found) {
            EXPECT_DOUBLE_EQ(found->current, c.charge->first) << c.name;
            EXPECT_DOUBLE_EQ(found->maximum, c.charge->second) << c.name;
        }
        // Without this the capacity file of one case would still be there for the next:
        // "energy_full 0 and nothing else" would find the 50 left by the case before it and report
        // a charge.
        QDir(dir.filePath("BAT0")).removeRecursively();
    }
}

TEST_F(PowerSupplies, ASupplyFileThatIsNoFileIsNotRead) {
    using namespace oddfiles;
    for (const Kind kind : notFiles()) {
        // energy_now is left out because the odd file takes its place. With energy_full at 80, the
        // pair would be usable if the odd file gave a number, so the expected 50 has to come from
        // capacity.
        supply("BAT0", {{"type", "Battery\n"}, {"energy_full", "80\n"}, {"capacity", "50\n"}});
        const OddFile odd(kind, dir.filePath("BAT0/energy_now"));
        ASSERT_TRUE(odd.made()) << nameOf(kind);
        std::optional<HostStatistics::Battery> found;
        // The answer has to come within two seconds, so a file whose opening or reading blocks
        // fails the check.
        EXPECT_TRUE(returnsWithin(std::chrono::seconds(2), odd, [&] { found = read(); })) << nameOf(kind);
        // The unreadable file is passed over as missing: the capacity still gives the charge.
        ASSERT_TRUE(found) << nameOf(kind);
        EXPECT_DOUBLE_EQ(found->current, 50) << nameOf(kind);
        QDir(dir.filePath("BAT0")).removeRecursively();
    }
}

TEST_F(PowerSupplies, FirstUsableBatteryInNameOrder) {
    supply("BAT1", {{"type", "Battery\n"}, {"capacity", "20\n"}});
    supply("BAT0", {{"type", "Battery\n"}, {"energy_now", "1\n"}, {"energy_full", "0\n"}});
    supply("hidpp_battery_0", {{"type", "Battery\n"}, {"scope", "Device\n"}, {"capacity", "90\n"}});
    // BAT0 sorts first but gives no charge, with energy_full at 0 and no capacity, and the hidpp
    // cell is out because of its Device scope. That leaves BAT1 and its 20.
    const auto found = read();
    ASSERT_TRUE(found);
    EXPECT_DOUBLE_EQ(found->current, 20);
    EXPECT_EQ(proc::readPowerSupplies("/nonexistent/power_supply"), std::nullopt);
}

TEST_F(PowerSupplies, ExternalPower) {
    struct Case {
        const char* name;
        QMap<QString, QMap<QString, QString>> others;
        QString status;
        bool expected;
    };
    // A Mains or USB_PD supply decides by its online value, whatever the battery's status says.
    // Without one the status decides, and "Full" does not count as external power.
    const Case cases[] = {
        {"mains online", {{"AC", {{"type", "Mains\n"}, {"online", "1\n"}}}}, "Discharging", true},
        {"mains offline wins over the status",
         {{"AC", {{"type", "Mains\n"}, {"online", "0\n"}}}},
         "Charging",
         false},
        {"USB-C online",
         {{"ucsi-source-psy-1", {{"type", "USB_PD\n"}, {"online", "1\n"}}}},
         "Discharging",
         true},
        {"no external supply, charging", {}, "Charging", true},
        {"no external supply, full", {}, "Full", false},
        {"no external supply, discharging", {}, "Discharging", false},
    };
    for (const Case& c : cases) {
        // The whole folder goes, not just BAT0, since an AC supply from an earlier case would
        // otherwise decide the later ones that have none. It is made again under the same path,
        // which read() keeps using.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        supply("BAT0", {{"type", "Battery\n"}, {"capacity", "50\n"}, {"status", c.status + "\n"}});
        for (auto it = c.others.cbegin(); it != c.others.cend(); ++it)
            supply(it.key(), it.value());
        const auto found = read();
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(found->onExternalPower, c.expected) << c.name;
    }
}

TEST(ProcHostStatistics, ReadsTheRealKernelFiles) {
    // Built without paths, the host reads the running machine. Its values are not known
    // beforehand, so the checks are bounds, such as busy ticks within total ticks.
    ProcHostStatistics host;
    const auto ticks = host.processorTicks();
    ASSERT_TRUE(ticks);
    EXPECT_GT(ticks->total, 0u);
    EXPECT_LE(ticks->busy, ticks->total);
    const auto total = host.memoryTotal();
    const auto used = host.memoryUsed();
    ASSERT_TRUE(total && used);
    EXPECT_GT(*used, 0u);
    EXPECT_LE(*used, *total);
    const auto disk = host.disk();
    ASSERT_TRUE(disk);
    EXPECT_GT(disk->total, 0u);
    EXPECT_LE(disk->free, disk->total);
}

TEST(ProcHostStatistics, MissingFilesAreFailedReadings) {
    // Each source gets a path that does not exist. The readings must come back empty, since a zero
    // would look like a measured value.
    ProcHostStatistics host({.stat = "/nonexistent/stat",
                             .meminfo = "/nonexistent/meminfo",
                             .powerSupplies = "/nonexistent/power_supply",
                             .volume = "/nonexistent/volume"});
    EXPECT_EQ(host.processorTicks(), std::nullopt);
    EXPECT_EQ(host.memoryUsed(), std::nullopt);
    EXPECT_EQ(host.memoryTotal(), std::nullopt);
    EXPECT_EQ(host.battery(), std::nullopt);
    EXPECT_EQ(host.disk(), std::nullopt);
}

} // namespace
