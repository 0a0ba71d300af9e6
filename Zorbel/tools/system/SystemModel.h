#pragma once

#include "platform/HostStatistics.h"

#include <QObject>
#include <optional>

// Processor load, memory in use, the battery and the startup disk, read on demand. A failed reading
// leaves its figures as they were; nothing is sampled unless `refresh()` is called.
class SystemModel final : public QObject {
    Q_OBJECT
public:
    explicit SystemModel(HostStatistics& statistics, QObject* parent = nullptr);

    double cpu() const { return m_cpu; }
    double memoryUsed() const { return m_memoryUsed; }
    double memoryTotal() const { return m_memoryTotal; }
    const std::optional<int>& battery() const { return m_battery; }
    bool charging() const { return m_charging; }
    double diskFree() const { return m_diskFree; }
    double diskTotal() const { return m_diskTotal; }
    const std::optional<HostStatistics::ProcessorTicks>& lastTicks() const { return m_lastTicks; }

    // One fresh reading of processor, memory, battery and disk, in that order.
    void refresh();

    // A charge as a whole percent, halves away from zero; none for a value that is no number or lies
    // beyond the integer range.
    static std::optional<int> percentOf(double current, double maximum);
    // Memory in use over the larger of the total and 1, so an unread total never divides by zero.
    static double memoryFraction(double used, double total);
    double memoryFraction() const { return memoryFraction(m_memoryUsed, m_memoryTotal); }

signals:
    void cpuChanged();
    void memoryUsedChanged();
    void batteryChanged();
    void chargingChanged();
    void diskFreeChanged();
    void diskTotalChanged();

private:
    void readCPU();
    void readMemory();
    void readBattery();
    void readDisk();

    HostStatistics& m_statistics;
    double m_cpu = 0;
    double m_memoryUsed = 0;
    double m_memoryTotal = 0;
    std::optional<int> m_battery;
    bool m_charging = false;
    double m_diskFree = 0;
    double m_diskTotal = 0;
    std::optional<HostStatistics::ProcessorTicks> m_lastTicks;
};
