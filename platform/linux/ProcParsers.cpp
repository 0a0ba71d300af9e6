/*
 * Turns kernel text and sysfs folders into processor, memory, battery and disk figures, with none
 * as the answer to input it cannot use. Text is cut into words as views into the caller's buffer,
 * and numbers pass through parseDecimal, which accepts digits alone. The battery path lists a
 * folder, then reads the supplies through a function argument, so the selection rules do not
 * depend on a real file system. Sums and products that could exceed 64 bits are checked.
 */
#include "platform/linux/ProcParsers.h"

#include <algorithm>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace proc {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view firstLine(std::string_view text) {
    const size_t end = text.find('\n');
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// The next whitespace-separated word of `rest`, which moves past it; empty at the end.
std::string_view nextWord(std::string_view& rest) {
    // From "cpu  10 20" the first call returns "cpu" and leaves "  10 20"; the leading blanks are
    // skipped by the next call.
    size_t start = 0;
    while (start < rest.size() && isBlank(rest[start]))
        ++start;
    size_t end = start;
    while (end < rest.size() && !isBlank(rest[end]))
        ++end;
    const std::string_view word = rest.substr(start, end - start);
    rest.remove_prefix(end);
    return word;
}

std::optional<quint64> parseDecimal(std::string_view word) {
    if (word.empty())
        return std::nullopt;
    quint64 value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check refuses trailing characters such as "12a". Signs, leading blanks and values
    // beyond 64 bits fail in from_chars itself.
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// False means overflow, and sum then holds the wrapped value, so the caller must discard it.
bool addChecked(quint64& sum, quint64 value) {
    return !__builtin_add_overflow(sum, value, &sum);
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || isBlank(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

std::optional<std::string> readWord(const SupplyFiles& files, const std::string& supply, const char* name) {
    auto text = files(supply, name, 256);
    if (!text)
        return std::nullopt;
    // Without the trim, "Battery\n" would not equal "Battery" in the comparisons of batteryFrom.
    return trimmed(*text);
}

std::optional<quint64> readCounter(const SupplyFiles& files, const std::string& supply, const char* name) {
    const auto text = files(supply, name, 64);
    return text ? parseCounter(*text) : std::nullopt;
}

// The charge of one battery as a (current, maximum) pair: energy, else charge, else capacity, the
// first pair whose files both read and whose maximum is not zero.
std::optional<std::pair<double, double>> chargeOf(const SupplyFiles& files, const std::string& supply) {
    static constexpr std::pair<const char*, const char*> pairs[] = {{"energy_now", "energy_full"},
                                                                    {"charge_now", "charge_full"}};
    for (const auto& [now, full] : pairs) {
        const auto current = readCounter(files, supply, now);
        const auto maximum = current ? readCounter(files, supply, full) : std::nullopt;
        // A current value of 0 is valid, an empty battery, but a maximum of 0 would make the ratio
        // meaningless and moves on to the next pair.
        if (current && maximum && *maximum >= 1)
            return std::pair{static_cast<double>(*current), static_cast<double>(*maximum)};
    }
    // Capacity is a percentage, hence the fixed maximum: 60 becomes (60, 100).
    if (const auto capacity = readCounter(files, supply, "capacity"))
        return std::pair{static_cast<double>(*capacity), 100.0};
    return std::nullopt;
}

std::vector<std::string> entriesInNameOrder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened looks like an empty one, which ends as no battery.
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting makes the choice of the first battery repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::optional<HostStatistics::ProcessorTicks> parseStat(std::string_view text) {
    std::string_view rest = firstLine(text);
    if (nextWord(rest) != "cpu")
        return std::nullopt;
    // user nice system idle iowait irq softirq steal; guest and guest_nice follow and are not added.
    quint64 fields[8] = {};
    int count = 0;
    for (; count < 8; ++count) {
        const std::string_view word = nextWord(rest);
        if (word.empty())
            break;
        const auto value = parseDecimal(word);
        if (!value)
            return std::nullopt;
        fields[count] = *value;
    }
    // Fields 4 to 7 may be absent and stay 0, but a line without idle cannot give a total.
    if (count < 4)
        return std::nullopt;
    HostStatistics::ProcessorTicks ticks;
    // For "cpu 10 1 5 100 4 0 2 3" busy is 10+1+5+0+2+3 = 21, and total is 21+100+4 = 125.
    for (int index : {0, 1, 2, 5, 6, 7})
        if (!addChecked(ticks.busy, fields[index]))
            return std::nullopt;
    ticks.total = ticks.busy;
    if (!addChecked(ticks.total, fields[3]) || !addChecked(ticks.total, fields[4]))
        return std::nullopt;
    return ticks;
}

std::optional<MemoryInfo> parseMeminfo(std::string_view text) {
    std::optional<quint64> total, available;
    // Stops once both values are known, so a later line that is malformed or cut off by the read
    // limit does no harm.
    while (!text.empty() && !(total && available)) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; end + 1 would then wrap to 0 and the loop would never
        // advance.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, colon);
        std::optional<quint64>* target = key == "MemTotal"       ? &total
                                         : key == "MemAvailable" ? &available
                                                                 : nullptr;
        if (!target)
            continue;
        std::string_view rest = line.substr(colon + 1);
        const auto value = parseDecimal(nextWord(rest));
        const std::string_view unit = nextWord(rest);
        quint64 bytes = 0;
        // A bad value, another unit or an extra word on a wanted line rejects the whole text. "16
        // kB" becomes 16384, and a number without a unit is taken as bytes.
        if (!value || (unit != "kB" && !unit.empty()) || !nextWord(rest).empty())
            return std::nullopt;
        if (unit.empty())
            bytes = *value;
        else if (__builtin_mul_overflow(*value, quint64(1024), &bytes))
            return std::nullopt;
        *target = bytes;
    }
    if (!total || !available)
        return std::nullopt;
    return MemoryInfo{*total, *available};
}

quint64 memoryInUse(const MemoryInfo& info) {
    return info.available >= info.total ? 0 : info.total - info.available;
}

std::optional<quint64> parseCounter(std::string_view text) {
    // Just one newline is removed, so "12 \n" is refused.
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    return parseDecimal(text);
}

std::optional<HostStatistics::Battery> readPowerSupplies(const std::string& folder) {
    return batteryFrom(entriesInNameOrder(folder),
                       [&folder](const std::string& supply, const char* file, size_t limit) {
                           return readSmallFile(folder + '/' + supply + '/' + file, limit);
                       });
}

std::optional<HostStatistics::Battery> batteryFrom(const std::vector<std::string>& supplies,
                                                   const SupplyFiles& files) {
    std::optional<HostStatistics::Battery> found;
    std::optional<std::string> batteryStatus;
    bool externalSupplyListed = false;
    bool externalOnline = false;
    for (const std::string& supply : supplies) {
        const auto type = readWord(files, supply, "type");
        if (!type)
            continue;
        if (*type == "Mains" || type->starts_with("USB")) {
            externalSupplyListed = true;
            // An unreadable online file counts as not online, yet the supply is still listed,
            // which rules out the fallback to the battery's status.
            externalOnline = externalOnline || readCounter(files, supply, "online") == quint64(1);
            continue;
        }
        // Missing scope or present files do not exclude a battery, since an empty optional equals
        // no value. Once one is found the loop goes on, because a supply such as USB0 sorts after
        // BAT0 and still decides external power.
        if (found || *type != "Battery" || readWord(files, supply, "scope") == std::string("Device") ||
            readCounter(files, supply, "present") == quint64(0))
            continue;
        const auto charge = chargeOf(files, supply);
        // A battery without a usable charge is passed over, leaving the place to the next one.
        if (!charge)
            continue;
        found = HostStatistics::Battery{charge->first, charge->second, false};
        batteryStatus = readWord(files, supply, "status");
    }
    if (found)
        found->onExternalPower =
            externalSupplyListed ? externalOnline : batteryStatus == std::string("Charging");
    return found;
}

std::optional<HostStatistics::Disk> diskFromBlocks(quint64 availableBlocks, quint64 blocks,
                                                   quint64 fragmentSize) {
    HostStatistics::Disk disk;
    // 1000 blocks of 4096 bytes are 4096000 bytes; 2^52 such blocks would be 2^64 and give none.
    if (__builtin_mul_overflow(availableBlocks, fragmentSize, &disk.free) ||
        __builtin_mul_overflow(blocks, fragmentSize, &disk.total))
        return std::nullopt;
    return disk;
}

std::optional<std::string> readSmallFile(const std::string& path, size_t limit) {
    // The kernel's files are regular ones; a FIFO or device put in a test folder's place (or a
    // link to one) is never opened, and what is opened cannot block.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    // Checked again on the descriptor, because the path may have come to name something else
    // between stat and open.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text(limit, '\0');
    // One read returns the whole of a sysfs file and the head of a procfs one, which is all we need.
    const ssize_t n = ::read(fd, text.data(), limit);
    if (n < 0) {
        ::close(fd);
        return std::nullopt;
    }
    const size_t filled = size_t(n);
    ::close(fd);
    // Cuts off the unused zero bytes, which parseDecimal would refuse. An empty file gives an
    // empty string, not none.
    text.resize(filled);
    return text;
}

} // namespace proc
