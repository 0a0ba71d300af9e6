#include "Zorbel/NotchSettings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace {

QString keyFor(const QString& name) {
    return QStringLiteral("notch.") + name;
}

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

} // namespace

NotchSettings::NotchSettings(DefaultsStore& defaults, std::function<bool()> usesUSMeasurement,
                             QObject* parent)
    : QObject(parent), store(defaults) {
    auto key = [](const char* name) { return keyFor(QLatin1String(name)); };

    m_openMode = store.stringValue(key("openMode")) == QStringLiteral("click") ? NotchOpenMode::click
                                                                               : NotchOpenMode::hover;
    m_hoverDelay = store.doubleValue(key("hoverDelay")).value_or(0.12);

    // Known-tools migration: switch on, once, the tools this version introduces, without bringing
    // back tools the user switched off.
    std::optional<QList<NotchTool>> saved;
    if (auto raws = store.stringListValue(key("tools")))
        saved = parseKnown<NotchTool>(*raws);
    QSet<QString> known;
    if (auto raws = store.stringListValue(QLatin1String(knownToolsKey))) {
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
        m_tools = allTools();
    } else {
        for (NotchTool tool : allCases<NotchTool>())
            if (saved->contains(tool) || introduced.contains(tool))
                m_tools.append(tool);
    }

    m_allDisplays = store.boolValue(key("allDisplays")).value_or(false);
    m_showWithoutNotch = store.boolValue(key("showWithoutNotch")).value_or(true);
    m_shortcutEnabled = store.boolValue(key("shortcutEnabled")).value_or(true);
    m_liveActivities = store.boolValue(key("liveActivities")).value_or(true);
    m_note = store.stringValue(key("note")).value_or(QString());
    m_shelfPaths = store.stringListValue(key("shelfPaths")).value_or(QStringList());
    m_clipboardHistory = store.boolValue(key("clipboardHistory")).value_or(true);
    m_announceScreenshots = store.boolValue(key("announceScreenshots")).value_or(true);
    m_readCodexUsage = store.boolValue(key("readCodexUsage")).value_or(false);
    m_readClaudeUsage = store.boolValue(key("readClaudeUsage")).value_or(false);
    m_claudeBlockBudget = store.integerValue(key("claudeBlockBudget")).value_or(0);
    m_weatherCity = store.stringValue(key("weatherCity")).value_or(QString());
    m_weatherLatitude = store.doubleValue(key("weatherLatitude"));
    m_weatherLongitude = store.doubleValue(key("weatherLongitude"));
    if (auto fahrenheit = store.boolValue(key("useFahrenheit")))
        m_useFahrenheit = *fahrenheit;
    else
        m_useFahrenheit = usesUSMeasurement ? usesUSMeasurement() : localeUsesUSMeasurement();
    m_tickers = store.stringListValue(key("tickers")).value_or(defaultTickers());
    m_prompterText = store.stringValue(key("prompterText")).value_or(QString());
    m_prompterSpeed = store.doubleValue(key("prompterSpeed")).value_or(28);
    m_prompterFontSize = store.doubleValue(key("prompterFontSize")).value_or(22);

    // The stored order keeps the user's arrangement; widgets it lacks join at the end. A widget named
    // twice keeps its first place only: a second one would draw its block twice, and the settings'
    // move buttons of its second row would move the first.
    for (HomeWidget widget :
         parseKnown<HomeWidget>(store.stringListValue(key("homeOrder")).value_or(QStringList())))
        if (!m_homeOrder.contains(widget))
            m_homeOrder.append(widget);
    for (HomeWidget widget : allCases<HomeWidget>())
        if (!m_homeOrder.contains(widget))
            m_homeOrder.append(widget);
    m_homeColumns = store.stringMapValue(key("homeColumns")).value_or(defaultHomeColumnsRaw());

    QStringList everyTool;
    for (NotchTool tool : allCases<NotchTool>())
        everyTool.append(rawValue(tool));
    store.setStringList(QLatin1String(knownToolsKey), everyTool);
    if (saved && !introduced.isEmpty())
        save(QStringLiteral("tools"), stored(m_tools));
}

template <typename T, typename Signal>
void NotchSettings::assign(const char* name, T& field, const T& value, Signal changed) {
    const bool differs = !(field == value);
    field = value;
    save(QLatin1String(name), stored(field));
    if (differs)
        emit(this->*changed)();
}

void NotchSettings::save(const QString& name, const std::optional<QJsonValue>& value) {
    if (value)
        store.set(keyFor(name), *value);
    else
        store.remove(keyFor(name));
}

void NotchSettings::setOpenMode(NotchOpenMode value) {
    assign("openMode", m_openMode, value, &NotchSettings::openModeChanged);
}
void NotchSettings::setHoverDelay(double value) {
    assign("hoverDelay", m_hoverDelay, value, &NotchSettings::hoverDelayChanged);
}
void NotchSettings::setTools(const QList<NotchTool>& value) {
    assign("tools", m_tools, value, &NotchSettings::toolsChanged);
}
void NotchSettings::setAllDisplays(bool value) {
    assign("allDisplays", m_allDisplays, value, &NotchSettings::allDisplaysChanged);
}
void NotchSettings::setShowWithoutNotch(bool value) {
    assign("showWithoutNotch", m_showWithoutNotch, value, &NotchSettings::showWithoutNotchChanged);
}
void NotchSettings::setShortcutEnabled(bool value) {
    assign("shortcutEnabled", m_shortcutEnabled, value, &NotchSettings::shortcutEnabledChanged);
}
void NotchSettings::setLiveActivities(bool value) {
    assign("liveActivities", m_liveActivities, value, &NotchSettings::liveActivitiesChanged);
}
void NotchSettings::setNote(const QString& value) {
    assign("note", m_note, value, &NotchSettings::noteChanged);
}
void NotchSettings::setShelfPaths(const QStringList& value) {
    assign("shelfPaths", m_shelfPaths, value, &NotchSettings::shelfPathsChanged);
}
void NotchSettings::setClipboardHistory(bool value) {
    assign("clipboardHistory", m_clipboardHistory, value, &NotchSettings::clipboardHistoryChanged);
}
void NotchSettings::setAnnounceScreenshots(bool value) {
    assign("announceScreenshots", m_announceScreenshots, value, &NotchSettings::announceScreenshotsChanged);
}
void NotchSettings::setReadCodexUsage(bool value) {
    assign("readCodexUsage", m_readCodexUsage, value, &NotchSettings::readCodexUsageChanged);
}
void NotchSettings::setReadClaudeUsage(bool value) {
    assign("readClaudeUsage", m_readClaudeUsage, value, &NotchSettings::readClaudeUsageChanged);
}
void NotchSettings::setClaudeBlockBudget(qint64 value) {
    assign("claudeBlockBudget", m_claudeBlockBudget, value, &NotchSettings::claudeBlockBudgetChanged);
}
void NotchSettings::setWeatherCity(const QString& value) {
    assign("weatherCity", m_weatherCity, value, &NotchSettings::weatherCityChanged);
}
void NotchSettings::setWeatherLatitude(const std::optional<double>& value) {
    assign("weatherLatitude", m_weatherLatitude, value, &NotchSettings::weatherLatitudeChanged);
}
void NotchSettings::setWeatherLongitude(const std::optional<double>& value) {
    assign("weatherLongitude", m_weatherLongitude, value, &NotchSettings::weatherLongitudeChanged);
}
void NotchSettings::setUseFahrenheit(bool value) {
    assign("useFahrenheit", m_useFahrenheit, value, &NotchSettings::useFahrenheitChanged);
}
void NotchSettings::setTickers(const QStringList& value) {
    assign("tickers", m_tickers, value, &NotchSettings::tickersChanged);
}
void NotchSettings::setPrompterText(const QString& value) {
    assign("prompterText", m_prompterText, value, &NotchSettings::prompterTextChanged);
}
void NotchSettings::setPrompterSpeed(double value) {
    assign("prompterSpeed", m_prompterSpeed, value, &NotchSettings::prompterSpeedChanged);
}
void NotchSettings::setPrompterFontSize(double value) {
    assign("prompterFontSize", m_prompterFontSize, value, &NotchSettings::prompterFontSizeChanged);
}
void NotchSettings::setHomeOrder(const QList<HomeWidget>& value) {
    assign("homeOrder", m_homeOrder, value, &NotchSettings::homeOrderChanged);
}
void NotchSettings::setHomeColumns(const StringMap& value) {
    assign("homeColumns", m_homeColumns, value, &NotchSettings::homeColumnsChanged);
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
    save(QStringLiteral("tools"), stored(m_tools));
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
    save(QStringLiteral("homeColumns"), stored(m_homeColumns));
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
    save(QStringLiteral("homeOrder"), stored(m_homeOrder));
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
