#pragma once

#include "platform/HostStatistics.h"

#include <string>

// Host statistics from the kernel: /proc/stat, /proc/meminfo, the power_supply class in sysfs and
// statvfs of the root volume. Every file is read with one open, read and close per refresh.
class ProcHostStatistics final : public HostStatistics {
public:
    struct Paths {
        std::string stat = "/proc/stat";
        std::string meminfo = "/proc/meminfo";
        std::string powerSupplies = "/sys/class/power_supply";
        std::string volume = "/";
    };
    ProcHostStatistics() : ProcHostStatistics(Paths{}) {}
    explicit ProcHostStatistics(Paths paths);

    std::optional<ProcessorTicks> processorTicks() override;
    std::optional<quint64> memoryUsed() override;
    std::optional<quint64> memoryTotal() override;
    std::optional<Battery> battery() override;
    std::optional<Disk> disk() override;

private:
    Paths m_paths;
};
