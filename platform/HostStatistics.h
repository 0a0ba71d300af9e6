#pragma once

#include <QtGlobal>
#include <optional>

// The machine's live figures: processor ticks, memory, the battery and the startup disk. Each reading
// is a value or none (a failed read); none of them blocks for long, so the model calls them on the
// main thread.
class HostStatistics {
public:
    virtual ~HostStatistics() = default;

    // Processor time since boot, summed over every processor, in ticks.
    struct ProcessorTicks {
        quint64 busy = 0;
        quint64 total = 0; // busy and idle
        bool operator==(const ProcessorTicks&) const = default;
    };
    // The first battery that reports its charge; `current` may exceed `maximum` on a worn cell.
    struct Battery {
        double current = 0;
        double maximum = 0; // at least 1
        bool onExternalPower = false;
        bool operator==(const Battery&) const = default;
    };
    struct Disk {
        quint64 free = 0; // what an ordinary user may still write
        quint64 total = 0;
        bool operator==(const Disk&) const = default;
    };

    virtual std::optional<ProcessorTicks> processorTicks() = 0;
    // Bytes in use.
    virtual std::optional<quint64> memoryUsed() = 0;
    // Installed memory in bytes.
    virtual std::optional<quint64> memoryTotal() = 0;
    // None when no battery reports a usable charge.
    virtual std::optional<Battery> battery() = 0;
    virtual std::optional<Disk> disk() = 0;
};
