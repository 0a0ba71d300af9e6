#pragma once

#include "platform/HostStatistics.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Readers of the kernel's text files behind the host statistics. Each is a pure function of the text
// (or of a folder's files), so malformed input can be fed to it directly; anything unexpected gives
// none, never a guess.
namespace proc {

// The first line of /proc/stat, the sum over all processors: "cpu  user nice system idle iowait irq
// softirq steal ...". Busy is user + nice + system + irq + softirq + steal (guest time is already
// inside user and nice), total is busy + idle + iowait. Kernels that print only the first four
// fields are read with the others as 0.
std::optional<HostStatistics::ProcessorTicks> parseStat(std::string_view text);

struct MemoryInfo {
    quint64 total = 0;     // bytes
    quint64 available = 0; // bytes
    bool operator==(const MemoryInfo&) const = default;
};
// MemTotal and MemAvailable of /proc/meminfo, in bytes. A kernel without MemAvailable gives none: its
// free figure would count the page cache as used.
std::optional<MemoryInfo> parseMeminfo(std::string_view text);
// Bytes in use: total less available, never below zero.
quint64 memoryInUse(const MemoryInfo& info);

// A decimal counter as the kernel writes it in a sysfs file: digits and an optional trailing newline.
std::optional<quint64> parseCounter(std::string_view text);

// The battery among the supplies of a power_supply folder (/sys/class/power_supply): the first, in
// name order, whose type is "Battery", whose scope is not "Device" (a mouse's or headset's cell) and
// that is present, with a usable energy, charge or capacity pair. External power: a "Mains" or "USB*"
// supply that is online, or, where the machine lists no such supply, the battery's status "Charging".
std::optional<HostStatistics::Battery> readPowerSupplies(const std::string& folder);
// The same over supplies given by name, in name order, whose files `files` reads: at most `limit`
// bytes of one file of one supply, none when it cannot be read.
using SupplyFiles =
    std::function<std::optional<std::string>(const std::string& supply, const char* file, size_t limit)>;
std::optional<HostStatistics::Battery> batteryFrom(const std::vector<std::string>& supplies,
                                                   const SupplyFiles& files);

// Free and total bytes of a volume from statvfs's block counts; none when a product overflows.
std::optional<HostStatistics::Disk> diskFromBlocks(quint64 availableBlocks, quint64 blocks,
                                                   quint64 fragmentSize);

// A small file read with one open, read and close (sysfs and procfs files are produced on each read,
// so they are read whole at once); none when it cannot be opened or read. At most `limit` bytes.
std::optional<std::string> readSmallFile(const std::string& path, size_t limit = 4096);

} // namespace proc
