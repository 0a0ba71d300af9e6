#pragma once

#include "platform/HostStatistics.h"

// Test double: each reading answers what the test put in, and counts how often it was asked.
class FakeHostStatistics final : public HostStatistics {
public:
    std::optional<ProcessorTicks> processorTicks() override {
        ++reads;
        return ticks;
    }
    std::optional<quint64> memoryUsed() override { return used; }
    std::optional<quint64> memoryTotal() override { return total; }
    std::optional<Battery> battery() override { return power; }
    std::optional<Disk> disk() override { return volume; }

    std::optional<ProcessorTicks> ticks;
    std::optional<quint64> used;
    std::optional<quint64> total = quint64(16) << 30;
    std::optional<Battery> power;
    std::optional<Disk> volume;
    int reads = 0;
};
