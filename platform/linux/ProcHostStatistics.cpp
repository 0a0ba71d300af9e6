/*
 * Reads kernel files afresh on each call and leaves their interpretation to the proc functions; a
 * failed read or parse gives none.
 */
#include "platform/linux/ProcHostStatistics.h"

#include "platform/linux/ProcParsers.h"

#include <sys/statvfs.h>
#include <utility>

ProcHostStatistics::ProcHostStatistics(Paths paths) : m_paths(std::move(paths)) {}

std::optional<HostStatistics::ProcessorTicks> ProcHostStatistics::processorTicks() {
    // The default read limit is enough here, since only the first line is parsed.
    const auto text = proc::readSmallFile(m_paths.stat);
    return text ? proc::parseStat(*text) : std::nullopt;
}

std::optional<quint64> ProcHostStatistics::memoryUsed() {
    // Both values come from one read, so they belong to the same moment.
    const auto text = proc::readSmallFile(m_paths.meminfo);
    const auto info = text ? proc::parseMeminfo(*text) : std::nullopt;
    if (!info)
        return std::nullopt;
    return proc::memoryInUse(*info);
}

std::optional<quint64> ProcHostStatistics::memoryTotal() {
    const auto text = proc::readSmallFile(m_paths.meminfo);
    const auto info = text ? proc::parseMeminfo(*text) : std::nullopt;
    if (!info)
        return std::nullopt;
    return info->total;
}

std::optional<HostStatistics::Battery> ProcHostStatistics::battery() {
    return proc::readPowerSupplies(m_paths.powerSupplies);
}

std::optional<HostStatistics::Disk> ProcHostStatistics::disk() {
    struct statvfs volume {};
    if (::statvfs(m_paths.volume.c_str(), &volume) != 0)
        return std::nullopt;
    // f_bavail leaves out blocks reserved for privileged users, and both counts are in units of
    // f_frsize.
    return proc::diskFromBlocks(volume.f_bavail, volume.f_blocks, volume.f_frsize);
}
