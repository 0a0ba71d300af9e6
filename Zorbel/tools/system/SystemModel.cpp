/*
 * Samples processor, memory, battery and disk figures from HostStatistics and publishes them
 * through observe::assign. The four readings behind refresh do not depend on each other, and the
 * memory total is taken once, in the constructor. Processor load is the difference between two
 * samples, so m_lastTicks carries over from one refresh to the next and the first sample yields no
 * load.
 */
#include "Zorbel/tools/system/SystemModel.h"

#include "Zorbel/Observe.h"
#include "Zorbel/WholeNumber.h"

#include <cmath>
#include <limits>

SystemModel::SystemModel(HostStatistics& statistics, QObject* parent)
    : QObject(parent), m_statistics(statistics) {
    // Without a total the member stays 0, which readMemory takes as no cap.
    if (const auto total = m_statistics.memoryTotal())
        m_memoryTotal = static_cast<double>(*total);
}

void SystemModel::refresh() {
    readCPU();
    readMemory();
    readBattery();
    readDisk();
}

std::optional<int> SystemModel::percentOf(double current, double maximum) {
    // The negated comparison also turns away a NaN maximum. For valid input, 1 of 8 is 12.5 and
    // becomes 13.
    if (!(maximum >= 1) || !std::isfinite(current) || !std::isfinite(maximum))
        return std::nullopt;
    return WholeNumber::checked<int>(current / maximum * 100, WholeNumber::Rounding::halfAwayFromZero);
}

double SystemModel::memoryFraction(double used, double total) {
    return used / std::max(total, 1.0);
}

void SystemModel::readCPU() {
    const auto ticks = m_statistics.processorTicks();
    if (!ticks)
        return;
    // A busy sum that fell (a counter reset) or a total that did not grow only becomes the new
    // reference: neither gives a share of anything.
    if (m_lastTicks && ticks->total > m_lastTicks->total && ticks->busy >= m_lastTicks->busy)
        observe::assign(this, m_cpu,
                        static_cast<double>(ticks->busy - m_lastTicks->busy) /
                            static_cast<double>(ticks->total - m_lastTicks->total),
                        &SystemModel::cpuChanged);
    // Kept after each successful reading, so the load covers the time since the previous one:
    // going from 200 busy of 1000 to 260 of 1200 gives 60 / 200 = 0.3.
    m_lastTicks = ticks;
}

void SystemModel::readMemory() {
    const auto used = m_statistics.memoryUsed();
    if (!used)
        return;
    // The total is read once; memory added while running must not push the gauge past full.
    double value = static_cast<double>(*used);
    if (m_memoryTotal > 0)
        value = std::min(value, m_memoryTotal);
    observe::assign(this, m_memoryUsed, value, &SystemModel::memoryUsedChanged);
}

void SystemModel::readBattery() {
    const auto power = m_statistics.battery();
    const std::optional<int> percent = power ? percentOf(power->current, power->maximum) : std::nullopt;
    observe::assign(this, m_battery, percent, &SystemModel::batteryChanged);
    // Without a percentage the charging flag keeps its last value, so it has a meaning only while
    // battery() holds one.
    if (percent)
        observe::assign(this, m_charging, power->onExternalPower, &SystemModel::chargingChanged);
}

void SystemModel::readDisk() {
    const auto disk = m_statistics.disk();
    // A missing disk reading sets both figures to 0, whereas a missing processor or memory reading
    // keeps the old ones.
    observe::assign(this, m_diskFree, disk ? static_cast<double>(disk->free) : 0.0,
                    &SystemModel::diskFreeChanged);
    observe::assign(this, m_diskTotal, disk ? static_cast<double>(disk->total) : 0.0,
                    &SystemModel::diskTotalChanged);
}
