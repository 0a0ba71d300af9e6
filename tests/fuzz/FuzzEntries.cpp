#include "tests/fuzz/FuzzEntries.h"

#include "Plinvar/SingleInstance.h"
#include "Zorbel/tools/aiusage/AIUsageModel.h"
#include "Zorbel/tools/aiusage/ClaudeLogReader.h"
#include "Zorbel/tools/clipboard/ClipboardCodec.h"
#include "Zorbel/tools/nowplaying/ScriptBridge.h"
#include "Zorbel/tools/stocks/ChartAnswer.h"
#include "Zorbel/tools/weather/ForecastAnswer.h"
#include "Zorbel/tools/weather/GeocodingAnswer.h"
#include "platform/doubles/FakeDefaultsStore.h"
#include "platform/linux/JsonDefaultsStore.h"
#include "platform/linux/ProcParsers.h"
#include "platform/linux/XdgScreenshotLocation.h"
#include "platform/linux/eds/ICalendarRecords.h"

#include <QByteArray>
#include <QDir>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace fuzz {

namespace {

// A broken promise of the code under test: a finding, reported as a crash so that libFuzzer keeps
// the input and the replay test fails on it.
void check(bool holds) {
    if (!holds)
        __builtin_trap();
}

QList<QByteArrayView> splitLines(QByteArrayView input) {
    QList<QByteArrayView> lines;
    while (!input.isEmpty()) {
        const qsizetype end = input.indexOf('\n');
        lines << (end < 0 ? input : input.first(end));
        input = end < 0 ? QByteArrayView() : input.sliced(end + 1);
    }
    return lines;
}

// --- Web answers -------------------------------------------------------------------------------

void forecast(QByteArrayView input) {
    const auto answer = parseForecast(input.toByteArray());
    if (answer && answer->days)
        for (const WeatherDay& day : *answer->days)
            check(day.date.isValid());
}

// The body is also taken as typed city text: whatever it holds, the request stays on the service's
// host and path.
void geocoding(QByteArrayView input) {
    parseGeocoding(input.toByteArray());
    const QString city = trimmedCityText(QString::fromUtf8(input));
    const QUrl base(QStringLiteral("http://127.0.0.1:8080"));
    const QUrl url = geocodingUrl(base, searchLanguage(city), city);
    check(url.isValid() && url.host() == base.host() && url.port() == base.port());
    check(url.path() == QLatin1String("/v1/search"));
    check(QUrlQuery(url).queryItems().size() == 3);
}

// The body is also taken as a ticker: a symbol never changes the host or leaves the chart path.
void chart(QByteArrayView input) {
    const QString symbol = QStringLiteral("ACME");
    if (const auto quote = parseChart(input.toByteArray(), symbol)) {
        check(quote->symbol == symbol);
        quote->change();
        check(assembleQuotes({symbol, QStringLiteral("OTHER"), symbol}, {*quote}).size() == 2);
    }
    const QString typed = QString::fromUtf8(input);
    const QUrl host(QStringLiteral("http://127.0.0.1:8080"));
    const QUrl url = chartUrl(host, typed);
    if (url.isValid()) {
        check(url.host() == host.host() && url.port() == host.port());
        check(url.path(QUrl::FullyEncoded).startsWith(QLatin1String("/v8/finance/chart/")));
        check(url.path(QUrl::FullyEncoded).count(QLatin1Char('/')) == 4);
    }
}

// --- Stored files ------------------------------------------------------------------------------

bool sameEntries(const QList<ClipboardItem>& a, const QList<ClipboardItem>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].kind != b[i].kind || a[i].text != b[i].text ||
            a[i].paths != b[i].paths || a[i].date != b[i].date)
            return false;
    return true;
}

bool validText(const QList<ClipboardItem>& items) {
    return std::all_of(items.begin(), items.end(), [](const ClipboardItem& item) {
        return item.text.isValidUtf16() && std::all_of(item.paths.begin(), item.paths.end(),
                                                       [](const QString& p) { return p.isValidUtf16(); });
    });
}

// What the history reads back, written again, reads back the same (a load and a save lose nothing).
void clipboardCodec(QByteArrayView input) {
    const auto decoded = ClipboardCodec::decode(input.toByteArray());
    if (!decoded)
        return;
    const QList<ClipboardItem> saved = ClipboardCodec::savedEntries(*decoded);
    const auto again = ClipboardCodec::decode(ClipboardCodec::encode(saved));
    check(again.has_value());
    if (validText(saved))
        check(sameEntries(saved, *again));
}

// Each key of the file read through every typed reader the settings use.
void defaults(QByteArrayView input) {
    const auto values = JsonDefaultsStore::parse(input.toByteArray());
    if (!values)
        return;
    const FakeDefaultsStore store(*values);
    for (const QString& key : values->keys()) {
        store.boolValue(key);
        store.integerValue(key);
        store.doubleValue(key);
        store.stringValue(key);
        store.stringListValue(key);
        store.stringMapValue(key);
        store.dataValue(key);
    }
}

// --- D-Bus answers -----------------------------------------------------------------------------

// A property map from lines "key type value"; the types are the D-Bus letters the players send
// (s x t i u n q y d b as), "av" and "a{sv}" open a list or map that a line "]" or "}" ends, and any
// other type gives raw bytes, a kind no player property has.
class VariantReader {
public:
    explicit VariantReader(QByteArrayView input) : m_lines(splitLines(input)) {}

    MediaPlayerBus::Properties properties() {
        MediaPlayerBus::Properties result;
        result.status = MediaPlayerBus::Properties::Status::ok;
        if (!m_lines.isEmpty() && m_lines.front() == "!denied")
            result.status = MediaPlayerBus::Properties::Status::denied;
        else if (!m_lines.isEmpty() && m_lines.front() == "!failed")
            result.status = MediaPlayerBus::Properties::Status::failed;
        result.values = map(0);
        return result;
    }

    const QStringList& strings() const { return m_strings; }

private:
    QVariantMap map(int depth) {
        QVariantMap result;
        while (m_next < m_lines.size()) {
            const QByteArrayView line = m_lines[m_next++];
            if (line == "}")
                break;
            const QList<QByteArray> parts = line.toByteArray().split(' ');
            if (parts.size() < 2)
                continue;
            const QString key = QString::fromUtf8(parts[0]);
            m_strings << key;
            result.insert(key, value(parts[1], rest(line, parts), depth));
        }
        return result;
    }

    QVariantList list(int depth) {
        QVariantList result;
        while (m_next < m_lines.size()) {
            const QByteArrayView line = m_lines[m_next++];
            if (line == "]")
                break;
            const QList<QByteArray> parts = line.toByteArray().split(' ');
            result << value(parts[0], parts.size() > 1 ? line.sliced(parts[0].size() + 1) : QByteArrayView(),
                            depth);
        }
        return result;
    }

    static QByteArrayView rest(QByteArrayView line, const QList<QByteArray>& parts) {
        const qsizetype skip = parts[0].size() + 1 + parts[1].size() + 1;
        return skip <= line.size() ? line.sliced(skip) : QByteArrayView();
    }

    QVariant value(const QByteArray& type, QByteArrayView text, int depth) {
        const QByteArray raw = text.toByteArray();
        const std::string digits = raw.toStdString();
        if (type == "s") {
            const QString string = QString::fromUtf8(raw);
            m_strings << string;
            return string;
        }
        if (type == "x")
            return QVariant::fromValue<qlonglong>(std::strtoll(digits.c_str(), nullptr, 10));
        if (type == "t")
            return QVariant::fromValue<qulonglong>(std::strtoull(digits.c_str(), nullptr, 10));
        if (type == "i")
            return QVariant::fromValue<int>(int(std::strtol(digits.c_str(), nullptr, 10)));
        if (type == "u")
            return QVariant::fromValue<uint>(uint(std::strtoul(digits.c_str(), nullptr, 10)));
        if (type == "n")
            return QVariant::fromValue<short>(short(std::strtol(digits.c_str(), nullptr, 10)));
        if (type == "q")
            return QVariant::fromValue<ushort>(ushort(std::strtoul(digits.c_str(), nullptr, 10)));
        if (type == "y")
            return QVariant::fromValue<uchar>(uchar(std::strtoul(digits.c_str(), nullptr, 10)));
        if (type == "d")
            return QVariant::fromValue<double>(std::strtod(digits.c_str(), nullptr));
        if (type == "f")
            return QVariant::fromValue<float>(std::strtof(digits.c_str(), nullptr));
        if (type == "b")
            return QVariant::fromValue<bool>(raw == "1" || raw == "true");
        if (type == "as") {
            const QStringList names = QString::fromUtf8(raw).split(QLatin1Char(','));
            m_strings << names;
            return names;
        }
        // Deeper nesting than any player sends is cut off, so the harness itself never runs deep.
        if (type == "av")
            return depth < 8 ? QVariant(list(depth + 1)) : QVariant();
        if (type == "a{sv}")
            return depth < 8 ? QVariant(map(depth + 1)) : QVariant();
        return raw;
    }

    QList<QByteArrayView> m_lines;
    qsizetype m_next = 1; // the first line is the status
    QStringList m_strings;
};

void mpris(QByteArrayView input) {
    VariantReader reader(input);
    const MediaPlayerBus::Properties properties = reader.properties();
    const ScriptBridge::Result result = ScriptBridge::resultFrom(properties);
    if (result.kind == ScriptBridge::Result::Kind::track) {
        check(result.track.duration >= 0 && std::isfinite(result.track.duration));
        check(result.track.position >= 0 && std::isfinite(result.track.position));
    }
    ScriptBridge::artUrlFrom(properties);
    // The names on the bus are outside text too.
    const auto assigned = ScriptBridge::slotNames(reader.strings());
    for (const QStringList& names : assigned)
        for (const QString& name : names)
            check(name.startsWith(QLatin1String("org.mpris.MediaPlayer2.")));
}

// --- Kernel files ------------------------------------------------------------------------------

void procStat(QByteArrayView input) {
    if (const auto ticks = proc::parseStat(std::string_view(input.data(), size_t(input.size()))))
        check(ticks->busy <= ticks->total);
}

void procMeminfo(QByteArrayView input) {
    const std::string_view text(input.data(), size_t(input.size()));
    if (const auto info = proc::parseMeminfo(text))
        check(proc::memoryInUse(*info) <= info->total);
    proc::parseCounter(text);
}

// A power_supply folder from lines "supply file contents", with "\n" in the contents for a line
// feed; a supply is listed once, where its first line is.
void powerSupply(QByteArrayView input) {
    std::vector<std::string> supplies;
    std::map<std::pair<std::string, std::string>, std::string> files;
    for (QByteArrayView line : splitLines(input)) {
        const QList<QByteArray> parts = line.toByteArray().split(' ');
        if (parts.size() < 2)
            continue;
        const std::string supply = parts[0].toStdString();
        QByteArray contents = parts.size() > 2
                                  ? line.sliced(parts[0].size() + parts[1].size() + 2).toByteArray()
                                  : QByteArray();
        contents.replace("\\n", "\n");
        if (std::find(supplies.begin(), supplies.end(), supply) == supplies.end())
            supplies.push_back(supply);
        files[{supply, parts[1].toStdString()}] = contents.toStdString();
    }
    std::sort(supplies.begin(), supplies.end());
    const auto battery = proc::batteryFrom(
        supplies,
        [&files](const std::string& supply, const char* file, size_t limit) -> std::optional<std::string> {
            const auto it = files.find({supply, file});
            if (it == files.end())
                return std::nullopt;
            return it->second.substr(0, limit);
        });
    if (battery)
        check(battery->maximum >= 1 && battery->current >= 0);
}

// A user-dirs.dirs file, and the same text as the environment's value: any folder chosen is absolute
// and clean, so nothing in the file can point the screenshot scan at a relative or ".." path.
void userDirs(QByteArrayView input) {
    const QString text = QString::fromUtf8(input);
    const QString home = QStringLiteral("/home/user");
    const auto clean = [](const QString& path) {
        return path.startsWith(QLatin1Char('/')) && path == QDir::cleanPath(path);
    };
    for (const QString& environment : {QString(), text}) {
        const ScreenshotFolder folder =
            xdg::chooseScreenshotFolder(environment, text, home, {}, [](const QString&) { return false; });
        check(clean(folder.path));
    }
    if (const auto pictures = xdg::userDir(text, QStringLiteral("XDG_PICTURES_DIR"), home))
        check(clean(*pictures));
}

// --- Calendar store ----------------------------------------------------------------------------

void icalendar(QByteArrayView input) {
    const QByteArray text = input.toByteArray();
    if (const auto event =
            ICalendarRecords::eventFromText(text, QStringLiteral("source"), QStringLiteral("#336699")))
        check(event->start.isValid() && event->end.isValid() && event->end >= event->start);
    if (const auto reminder = ICalendarRecords::reminderFromText(text, QStringLiteral("tasks"))) {
        const auto parts = ICalendarRecords::splitReminderId(reminder->id);
        check(parts.has_value() && std::get<0>(*parts) == QLatin1String("tasks"));
    }
    ICalendarRecords::colorFrom(QString::fromUtf8(text));
}

// --- Logs --------------------------------------------------------------------------------------

// Claude Code's logs as the reader streams them: the input is cut into chunks whose size its first
// byte picks, so lines cross chunk ends, and split twice, once as the reader does and once with a
// small line limit. The second hands on exactly the lines of the first that fit the limit, and both
// count the bytes up to the last line feed as consumed.
void claudeLog(QByteArrayView input) {
    if (input.isEmpty())
        return;
    const qsizetype chunk = 1 + qsizetype(uchar(input[0]) % 64);
    const qsizetype limit = 16 + qsizetype(uchar(input[0]) / 4);
    input = input.sliced(1);
    const QByteArray needle = QByteArrayLiteral("\"usage\"");

    ClaudeLogReader::LineSplitter whole(needle);
    QList<QByteArray> wholeLines;
    whole.feed(input, [&wholeLines](QByteArrayView line) { wholeLines << line.toByteArray(); });

    ClaudeLogReader::LineSplitter chunked(needle, limit);
    QList<QByteArray> chunkedLines;
    for (qsizetype at = 0; at < input.size(); at += chunk)
        chunked.feed(input.sliced(at, std::min(chunk, input.size() - at)),
                     [&chunkedLines](QByteArrayView line) { chunkedLines << line.toByteArray(); });

    const quint64 lastFeed = quint64(input.lastIndexOf('\n') + 1);
    check(whole.consumed() == lastFeed && chunked.consumed() == lastFeed);
    QList<QByteArray> fitting;
    for (const QByteArray& line : std::as_const(wholeLines)) {
        check(line.contains(needle) && !line.contains('\n'));
        if (line.size() <= limit)
            fitting << line;
    }
    check(fitting == chunkedLines);

    // The time stamp reader on its own, over the first line.
    ClaudeLogReader::parseTimestamp(input.first(input.contains('\n') ? input.indexOf('\n') : input.size()));

    std::vector<ClaudeLogReader::Entry> entries;
    for (const QByteArray& line : std::as_const(wholeLines))
        if (const auto record = ClaudeLogReader::parseRecord(line))
            entries.push_back(record->entry);
    std::sort(
        entries.begin(), entries.end(),
        [](const ClaudeLogReader::Entry& a, const ClaudeLogReader::Entry& b) { return a.msecs < b.msecs; });
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    const AIUsageClaude summary = ClaudeLogReader::summarize(entries, now, QTimeZone::utc());
    check(summary.dailyTokens.size() == 7);
}

// The tail of a Codex session file, read backwards for its last rate-limit record.
void codexTail(QByteArrayView input) {
    const QDateTime anchor = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    // Both as a whole file and as a tail cut out of a longer one.
    for (const bool cut : {false, true}) {
        const auto limits = AIUsageModel::rateLimitsInTail(input, anchor, cut);
        if (!limits)
            continue;
        check(limits->first || limits->second);
        for (const auto& window : {limits->first, limits->second})
            if (window && window->resetsAt)
                check(window->resetsAt->isValid());
    }
}

// --- Hand-over ---------------------------------------------------------------------------------

void singleInstance(QByteArrayView input) {
    const auto arguments = SingleInstance::decode(input.toByteArray());
    if (!arguments)
        return;
    const QByteArray line = SingleInstance::encode(*arguments);
    check(line.endsWith('\n') && line.count('\n') == 1);
    if (std::all_of(arguments->begin(), arguments->end(), [](const QString& a) { return a.isValidUtf16(); }))
        check(SingleInstance::decode(line) == arguments);
}

constexpr Target table[] = {
    {"forecast", forecast},
    {"geocoding", geocoding},
    {"chart", chart},
    {"clipboard_codec", clipboardCodec},
    {"defaults", defaults},
    {"mpris", mpris},
    {"proc_stat", procStat},
    {"proc_meminfo", procMeminfo},
    {"power_supply", powerSupply},
    {"user_dirs", userDirs},
    {"icalendar", icalendar},
    {"claude_log", claudeLog},
    {"codex_tail", codexTail},
    {"single_instance", singleInstance},
};

} // namespace

std::span<const Target> targets() {
    return table;
}

const Target* target(std::string_view name) {
    for (const Target& entry : table)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

} // namespace fuzz
