#include "Zorbel/NotchSettings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace {

// Stored forms: enumerations by raw value, lists of them as lists of raw values, none removes the key.
std::optional<QJsonValue> stored(bool value) {
    return QJsonValue(value);
}
std::optional<QJsonValue> stored(double value) {
    return QJsonValue(value);
}
std::optional<QJsonValue> stored(qint64 value) {
    return QJsonValue(value);
}
std::optional<QJsonValue> stored(const QString& value) {
    return QJsonValue(value);
}
std::optional<QJsonValue> stored(const QStringList& value) {
    return QJsonValue(QJsonArray::fromStringList(value));
}
std::optional<QJsonValue> stored(NotchOpenMode value) {
    return QJsonValue(rawValue(value));
}
std::optional<QJsonValue> stored(const std::optional<double>& value) {
    if (!value)
        return std::nullopt;
    return QJsonValue(*value);
}
template <typename E> std::optional<QJsonValue> stored(const QList<E>& values) {
    QJsonArray array;
    for (E value : values)
        array.append(rawValue(value));
    return QJsonValue(array);
}
std::optional<QJsonValue> stored(const StringMap& value) {
    QJsonObject object;
    for (auto it = value.begin(); it != value.end(); ++it)
        object.insert(it.key(), it.value());
    return QJsonValue(object);
}

template <typename E> QList<E> parseKnown(const QStringList& raws) {
    QList<E> values;
    for (const QString& raw : raws)
        if (auto value = fromRawValue<E>(raw))
            values.append(*value);
    return values;
}

QList<NotchTool> allTools() {
    const auto& all = allCases<NotchTool>();
    return QList<NotchTool>(all.begin(), all.end());
}

QList<HomeWidget> allWidgets() {
    const auto& all = allCases<HomeWidget>();
    return QList<HomeWidget>(all.begin(), all.end());
}

bool localeUsesUSMeasurement() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
}

// Read forms, the inverse of `stored`: nothing when the key is missing or holds another kind.
std::optional<bool> read(const DefaultsStore& store, const QString& key, bool*) {
    return store.boolValue(key);
}
std::optional<double> read(const DefaultsStore& store, const QString& key, double*) {
    return store.doubleValue(key);
}
std::optional<qint64> read(const DefaultsStore& store, const QString& key, qint64*) {
    return store.integerValue(key);
}
std::optional<QString> read(const DefaultsStore& store, const QString& key, QString*) {
    return store.stringValue(key);
}
std::optional<QStringList> read(const DefaultsStore& store, const QString& key, QStringList*) {
    return store.stringListValue(key);
}
std::optional<StringMap> read(const DefaultsStore& store, const QString& key, StringMap*) {
    return store.stringMapValue(key);
}
std::optional<NotchOpenMode> read(const DefaultsStore& store, const QString& key, NotchOpenMode*) {
    if (auto raw = store.stringValue(key))
        return fromRawValue<NotchOpenMode>(*raw);
    return std::nullopt;
}
// A coordinate has no fallback: none stored is none.
std::optional<std::optional<double>> read(const DefaultsStore& store, const QString& key,
                                          std::optional<double>*) {
    return std::optional<std::optional<double>>(store.doubleValue(key));
}
// Unknown raw values are dropped; an empty result is a stored empty list.
template <typename E>
std::optional<QList<E>> read(const DefaultsStore& store, const QString& key, QList<E>*) {
    if (auto raws = store.stringListValue(key))
        return parseKnown<E>(*raws);
    return std::nullopt;
}

} // namespace

const SettingDescriptor<NotchOpenMode> NotchSettings::Setting::openMode{"openMode",
                                                                        [] { return NotchOpenMode::hover; }};
const SettingDescriptor<double> NotchSettings::Setting::hoverDelay{"hoverDelay", [] { return 0.12; }};
const SettingDescriptor<QList<NotchTool>> NotchSettings::Setting::tools{"tools", [] { return allTools(); }};
const SettingDescriptor<bool> NotchSettings::Setting::allDisplays{"allDisplays", [] { return false; }};
const SettingDescriptor<bool> NotchSettings::Setting::showWithoutNotch{"showWithoutNotch",
                                                                       [] { return true; }};
const SettingDescriptor<bool> NotchSettings::Setting::shortcutEnabled{"shortcutEnabled", [] { return true; }};
const SettingDescriptor<bool> NotchSettings::Setting::liveActivities{"liveActivities", [] { return true; }};
const SettingDescriptor<QString> NotchSettings::Setting::note{"note", [] { return QString(); }};
const SettingDescriptor<QStringList> NotchSettings::Setting::shelfPaths{"shelfPaths",
                                                                        [] { return QStringList(); }};
const SettingDescriptor<bool> NotchSettings::Setting::clipboardHistory{"clipboardHistory",
                                                                       [] { return true; }};
const SettingDescriptor<bool> NotchSettings::Setting::announceScreenshots{"announceScreenshots",
                                                                          [] { return true; }};
const SettingDescriptor<bool> NotchSettings::Setting::readCodexUsage{"readCodexUsage", [] { return false; }};
const SettingDescriptor<bool> NotchSettings::Setting::readClaudeUsage{"readClaudeUsage",
                                                                      [] { return false; }};
const SettingDescriptor<qint64> NotchSettings::Setting::claudeBlockBudget{"claudeBlockBudget",
                                                                          [] { return qint64(0); }};
const SettingDescriptor<QString> NotchSettings::Setting::weatherCity{"weatherCity", [] { return QString(); }};
const SettingDescriptor<std::optional<double>> NotchSettings::Setting::weatherLatitude{
    "weatherLatitude", [] { return std::optional<double>(); }};
const SettingDescriptor<std::optional<double>> NotchSettings::Setting::weatherLongitude{
    "weatherLongitude", [] { return std::optional<double>(); }};
const SettingDescriptor<bool> NotchSettings::Setting::useFahrenheit{"useFahrenheit",
                                                                    [] { return localeUsesUSMeasurement(); }};
const SettingDescriptor<QStringList> NotchSettings::Setting::tickers{
    "tickers", [] { return NotchSettings::defaultTickers(); }};
const SettingDescriptor<QString> NotchSettings::Setting::prompterText{"prompterText",
                                                                      [] { return QString(); }};
const SettingDescriptor<double> NotchSettings::Setting::prompterSpeed{"prompterSpeed", [] { return 28.0; }};
const SettingDescriptor<double> NotchSettings::Setting::prompterFontSize{"prompterFontSize",
                                                                         [] { return 22.0; }};
const SettingDescriptor<QList<HomeWidget>> NotchSettings::Setting::homeOrder{"homeOrder",
                                                                             [] { return allWidgets(); }};
const SettingDescriptor<StringMap> NotchSettings::Setting::homeColumns{
    "homeColumns", [] { return NotchSettings::defaultHomeColumnsRaw(); }};

template <typename T> T NotchSettings::load(const SettingDescriptor<T>& setting) const {
    if (auto value = read(m_store, setting.key(), static_cast<T*>(nullptr)))
        return *value;
    return setting.fallback();
}

template <typename T> void NotchSettings::save(const SettingDescriptor<T>& setting, const T& value) {
    if (const std::optional<QJsonValue> json = stored(value))
        m_store.set(setting.key(), *json);
    else
        m_store.remove(setting.key());
}

NotchSettings::NotchSettings(DefaultsStore& defaults, std::function<bool()> usesUSMeasurement,
                             QObject* parent)
    : QObject(parent), m_store(defaults) {
    m_openMode = load(Setting::openMode);
    m_hoverDelay = load(Setting::hoverDelay);

    // Known-tools migration: switch on, once, the tools this version introduces, without bringing
    // back tools the user switched off.
    const std::optional<QList<NotchTool>> saved =
        read(m_store, Setting::tools.key(), static_cast<QList<NotchTool>*>(nullptr));
    QSet<QString> known;
    if (auto raws = m_store.stringListValue(QLatin1String(knownToolsKey))) {
        known = QSet<QString>(raws->begin(), raws->end());
    } else {
        for (NotchTool tool : allCases<NotchTool>())
            if (tool != NotchTool::captures)
                known.insert(rawValue(tool));
    }
    QList<NotchTool> introduced;
    for (NotchTool tool : allCases<NotchTool>())
        if (!known.contains(rawValue(tool)))
            introduced.append(tool);
    if (!saved) {
        m_tools = Setting::tools.fallback();
    } else {
        for (NotchTool tool : allCases<NotchTool>())
            if (saved->contains(tool) || introduced.contains(tool))
                m_tools.append(tool);
    }

    m_allDisplays = load(Setting::allDisplays);
    m_showWithoutNotch = load(Setting::showWithoutNotch);
    m_shortcutEnabled = load(Setting::shortcutEnabled);
    m_liveActivities = load(Setting::liveActivities);
    m_note = load(Setting::note);
    m_shelfPaths = load(Setting::shelfPaths);
    m_clipboardHistory = load(Setting::clipboardHistory);
    m_announceScreenshots = load(Setting::announceScreenshots);
    m_readCodexUsage = load(Setting::readCodexUsage);
    m_readClaudeUsage = load(Setting::readClaudeUsage);
    m_claudeBlockBudget = load(Setting::claudeBlockBudget);
    m_weatherCity = load(Setting::weatherCity);
    m_weatherLatitude = load(Setting::weatherLatitude);
    m_weatherLongitude = load(Setting::weatherLongitude);
    // The locale question may be answered by the caller instead.
    if (auto fahrenheit = read(m_store, Setting::useFahrenheit.key(), static_cast<bool*>(nullptr)))
        m_useFahrenheit = *fahrenheit;
    else
        m_useFahrenheit = usesUSMeasurement ? usesUSMeasurement() : Setting::useFahrenheit.fallback();
    m_tickers = load(Setting::tickers);
    m_prompterText = load(Setting::prompterText);
    m_prompterSpeed = load(Setting::prompterSpeed);
    m_prompterFontSize = load(Setting::prompterFontSize);

    // The stored order keeps the user's arrangement; widgets it lacks join at the end. A widget named
    // twice keeps its first place only: a second one would draw its block twice, and the settings'
    // move buttons of its second row would move the first.
    for (HomeWidget widget : read(m_store, Setting::homeOrder.key(), static_cast<QList<HomeWidget>*>(nullptr))
                                 .value_or(QList<HomeWidget>()))
        if (!m_homeOrder.contains(widget))
            m_homeOrder.append(widget);
    for (HomeWidget widget : allCases<HomeWidget>())
        if (!m_homeOrder.contains(widget))
            m_homeOrder.append(widget);
    m_homeColumns = load(Setting::homeColumns);

    QStringList everyTool;
    for (NotchTool tool : allCases<NotchTool>())
        everyTool.append(rawValue(tool));
    m_store.setStringList(QLatin1String(knownToolsKey), everyTool);
    if (saved && !introduced.isEmpty())
        save(Setting::tools, m_tools);
}

template <typename T, typename Signal>
void NotchSettings::assign(const SettingDescriptor<T>& setting, T& field, const T& value, Signal changed) {
    const bool differs = !(field == value);
    field = value;
    save(setting, field);
    if (differs)
        emit(this->*changed)();
}

void NotchSettings::setOpenMode(NotchOpenMode value) {
    assign(Setting::openMode, m_openMode, value, &NotchSettings::openModeChanged);
}
void NotchSettings::setHoverDelay(double value) {
    assign(Setting::hoverDelay, m_hoverDelay, value, &NotchSettings::hoverDelayChanged);
}
void NotchSettings::setTools(const QList<NotchTool>& value) {
    assign(Setting::tools, m_tools, value, &NotchSettings::toolsChanged);
}
void NotchSettings::setAllDisplays(bool value) {
    assign(Setting::allDisplays, m_allDisplays, value, &NotchSettings::allDisplaysChanged);
}
void NotchSettings::setShowWithoutNotch(bool value) {
    assign(Setting::showWithoutNotch, m_showWithoutNotch, value, &NotchSettings::showWithoutNotchChanged);
}
void NotchSettings::setShortcutEnabled(bool value) {
    assign(Setting::shortcutEnabled, m_shortcutEnabled, value, &NotchSettings::shortcutEnabledChanged);
}
void NotchSettings::setLiveActivities(bool value) {
    assign(Setting::liveActivities, m_liveActivities, value, &NotchSettings::liveActivitiesChanged);
}
void NotchSettings::setNote(const QString& value) {
    assign(Setting::note, m_note, value, &NotchSettings::noteChanged);
}
void NotchSettings::setShelfPaths(const QStringList& value) {
    assign(Setting::shelfPaths, m_shelfPaths, value, &NotchSettings::shelfPathsChanged);
}
void NotchSettings::setClipboardHistory(bool value) {
    assign(Setting::clipboardHistory, m_clipboardHistory, value, &NotchSettings::clipboardHistoryChanged);
}
void NotchSettings::setAnnounceScreenshots(bool value) {
    assign(Setting::announceScreenshots, m_announceScreenshots, value,
           &NotchSettings::announceScreenshotsChanged);
}
void NotchSettings::setReadCodexUsage(bool value) {
    assign(Setting::readCodexUsage, m_readCodexUsage, value, &NotchSettings::readCodexUsageChanged);
}
void NotchSettings::setReadClaudeUsage(bool value) {
    assign(Setting::readClaudeUsage, m_readClaudeUsage, value, &NotchSettings::readClaudeUsageChanged);
}
void NotchSettings::setClaudeBlockBudget(qint64 value) {
    assign(Setting::claudeBlockBudget, m_claudeBlockBudget, value, &NotchSettings::claudeBlockBudgetChanged);
}
void NotchSettings::setWeatherCity(const QString& value) {
    assign(Setting::weatherCity, m_weatherCity, value, &NotchSettings::weatherCityChanged);
}
void NotchSettings::setWeatherLatitude(const std::optional<double>& value) {
    assign(Setting::weatherLatitude, m_weatherLatitude, value, &NotchSettings::weatherLatitudeChanged);
}
void NotchSettings::setWeatherLongitude(const std::optional<double>& value) {
    assign(Setting::weatherLongitude, m_weatherLongitude, value, &NotchSettings::weatherLongitudeChanged);
}
void NotchSettings::setUseFahrenheit(bool value) {
    assign(Setting::useFahrenheit, m_useFahrenheit, value, &NotchSettings::useFahrenheitChanged);
}
void NotchSettings::setTickers(const QStringList& value) {
    assign(Setting::tickers, m_tickers, value, &NotchSettings::tickersChanged);
}
void NotchSettings::setPrompterText(const QString& value) {
    assign(Setting::prompterText, m_prompterText, value, &NotchSettings::prompterTextChanged);
}
void NotchSettings::setPrompterSpeed(double value) {
    assign(Setting::prompterSpeed, m_prompterSpeed, value, &NotchSettings::prompterSpeedChanged);
}
void NotchSettings::setPrompterFontSize(double value) {
    assign(Setting::prompterFontSize, m_prompterFontSize, value, &NotchSettings::prompterFontSizeChanged);
}
void NotchSettings::setHomeOrder(const QList<HomeWidget>& value) {
    assign(Setting::homeOrder, m_homeOrder, value, &NotchSettings::homeOrderChanged);
}
void NotchSettings::setHomeColumns(const StringMap& value) {
    assign(Setting::homeColumns, m_homeColumns, value, &NotchSettings::homeColumnsChanged);
}

void NotchSettings::setEnabled(NotchTool tool, bool on) {
    if (on) {
        if (m_tools.contains(tool))
            return;
        QList<NotchTool> next;
        for (NotchTool candidate : allCases<NotchTool>())
            if (candidate == tool || m_tools.contains(candidate))
                next.append(candidate);
        setTools(next);
        return;
    }
    m_tools.removeAll(tool);
    save(Setting::tools, m_tools);
    emit toolsChanged();
}

HomeColumn NotchSettings::column(HomeWidget widget) const {
    auto it = m_homeColumns.constFind(rawValue(widget));
    if (it == m_homeColumns.constEnd())
        return HomeColumn::hidden;
    return fromRawValue<HomeColumn>(it.value()).value_or(HomeColumn::hidden);
}

void NotchSettings::setColumn(HomeColumn column, HomeWidget widget) {
    m_homeColumns.insert(rawValue(widget), rawValue(column));
    save(Setting::homeColumns, m_homeColumns);
    emit homeColumnsChanged();
}

QList<HomeWidget> NotchSettings::widgets(HomeColumn wanted) const {
    QList<HomeWidget> result;
    for (HomeWidget widget : m_homeOrder)
        if (column(widget) == wanted)
            result.append(widget);
    return result;
}

void NotchSettings::move(HomeWidget widget, qint64 offset) {
    const qsizetype i = m_homeOrder.indexOf(widget);
    if (i < 0)
        return;
    const qint64 last = qint64(m_homeOrder.size()) - 1;
    // Clamp without forming i + offset, which could overflow for extreme offsets.
    qint64 target;
    if (offset >= 0)
        target = offset > last - i ? last : i + offset;
    else
        target = offset < -qint64(i) ? 0 : i + offset;
    if (target == i)
        return;
    m_homeOrder.swapItemsAt(i, qsizetype(target));
    save(Setting::homeOrder, m_homeOrder);
    emit homeOrderChanged();
}

void NotchSettings::resetHome() {
    setHomeOrder(allWidgets());
    setHomeColumns(defaultHomeColumnsRaw());
}

const QMap<HomeWidget, HomeColumn>& NotchSettings::defaultHomeColumns() {
    static const QMap<HomeWidget, HomeColumn> columns{
        {HomeWidget::greeting, HomeColumn::left}, {HomeWidget::weather, HomeColumn::left},
        {HomeWidget::aiUsage, HomeColumn::left},  {HomeWidget::nowPlaying, HomeColumn::center},
        {HomeWidget::events, HomeColumn::right},  {HomeWidget::reminders, HomeColumn::right},
    };
    return columns;
}

StringMap NotchSettings::defaultHomeColumnsRaw() {
    StringMap raw;
    const auto& columns = defaultHomeColumns();
    for (auto it = columns.begin(); it != columns.end(); ++it)
        raw.insert(rawValue(it.key()), rawValue(it.value()));
    return raw;
}

const QStringList& NotchSettings::defaultTickers() {
    static const QStringList tickers{QStringLiteral("AAPL"), QStringLiteral("NVDA"), QStringLiteral("MSFT"),
                                     QStringLiteral("^GSPC")};
    return tickers;
}
