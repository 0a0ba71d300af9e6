/*
 * Reads every preference from the key-value store into members at construction, then serves reads
 * from those members and writes each assignment straight back to the store. The settings table is
 * expanded here three times, for the descriptors, the constructor's loads and the setters, so a
 * new row needs matching `stored` and `read` overloads for its type. Generated setters go through
 * `assign`, which notifies only on a real change; the methods that edit a member in place save and
 * emit by themselves. Tools, Fahrenheit and home order have their own loaders, because what is
 * stored may have to be completed first.
 */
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
// An empty value becomes no JSON at all, which makes `save` remove the key.
std::optional<QJsonValue> stored(const std::optional<double>& value) {
    if (!value)
        return std::nullopt;
    return QJsonValue(*value);
}
// An empty list is still stored, as an empty array, so it stays distinct from a key that was never
// written.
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

// Order and duplicates are kept; only names that match no enumerator disappear.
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

// Only the US variant counts: a locale with the UK imperial system gives false.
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
// A stored name that matches no mode also yields nothing, so `load` falls back to the default.
std::optional<NotchOpenMode> read(const DefaultsStore& store, const QString& key, NotchOpenMode*) {
    if (auto raw = store.stringValue(key))
        return fromRawValue<NotchOpenMode>(*raw);
    return std::nullopt;
}
// A coordinate has no fallback: none stored is none.
std::optional<std::optional<double>> read(const DefaultsStore& store, const QString& key,
                                          std::optional<double>*) {
    // The outer optional is always filled, even around an empty inner one, so `load` returns the
    // inner value and never asks for the fallback.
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

// The fallback is wrapped in a captureless lambda, so it is evaluated when a load needs it and not
// during static initialization; this matters for the locale query.
#define NOTCH_SETTING_DEFINE_DESCRIPTOR(T, name, Name, fallback, load)                                       \
    const SettingDescriptor<T> NotchSettings::Setting::name{#name, [] { return T(fallback); }};
NOTCH_SETTINGS(NOTCH_SETTING_DEFINE_DESCRIPTOR)

template <typename T> T NotchSettings::load(const SettingDescriptor<T>& setting) const {
    // The null pointer is never dereferenced; its type alone selects the `read` overload, since
    // overloads cannot differ by return type only.
    if (auto value = read(m_store, setting.key(), static_cast<T*>(nullptr)))
        return *value;
    return setting.fallback();
}

// Writes without comparing and emits nothing; notifying is left to the caller.
template <typename T> void NotchSettings::save(const SettingDescriptor<T>& setting, const T& value) {
    if (const std::optional<QJsonValue> json = stored(value))
        m_store.set(setting.key(), *json);
    else
        m_store.remove(setting.key());
}

// The store is held by reference and must outlive this object. Members are filled directly, so
// loading emits no change signals, though `loadTools` does write to the store.
NotchSettings::NotchSettings(DefaultsStore& defaults, std::function<bool()> usesUSMeasurement,
                             QObject* parent)
    : QObject(parent), m_store(defaults), m_usesUSMeasurement(std::move(usesUSMeasurement)) {
// `load` here is the macro parameter, replaced by the row's reader such as `loadStored` or
// `loadTools`, not the member template of that name.
#define NOTCH_SETTING_LOAD(T, name, Name, fallback, load) m_##name = load(Setting::name);
    NOTCH_SETTINGS(NOTCH_SETTING_LOAD)
}

// Known-tools migration: switch on, once, the tools this version introduces, without bringing back
// tools the user switched off.
QList<NotchTool> NotchSettings::loadTools(const SettingDescriptor<QList<NotchTool>>& setting) {
    // Read without the fallback, to tell a user who never saved a choice from one who saved an
    // empty list.
    const std::optional<QList<NotchTool>> saved =
        read(m_store, setting.key(), static_cast<QList<NotchTool>*>(nullptr));
    QSet<QString> known;
    // Without a known-tools record, every tool except captures counts as known. A saved list from
    // such a store therefore gains captures and nothing else.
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
    QList<NotchTool> tools;
    if (!saved) {
        // The default is not saved, so an untouched setting keeps following the fallback on later
        // runs.
        tools = setting.fallback();
    } else {
        // Rebuilding from all cases puts the tools in declaration order and drops duplicates,
        // whatever order was saved.
        for (NotchTool tool : allCases<NotchTool>())
            if (saved->contains(tool) || introduced.contains(tool))
                tools.append(tool);
    }

    QStringList everyTool;
    for (NotchTool tool : allCases<NotchTool>())
        everyTool.append(rawValue(tool));
    // Recorded only after the old record was used above. From the next load on, these tools are
    // known, so one that is switched off stays off.
    m_store.setStringList(QLatin1String(knownToolsKey), everyTool);
    if (saved && !introduced.isEmpty())
        save(setting, tools);
    return tools;
}

// The locale question may be answered by the caller instead.
bool NotchSettings::loadFahrenheit(const SettingDescriptor<bool>& setting) {
    // A stored choice wins over any locale answer. Without one the result is not saved, so it is
    // worked out again at each construction.
    if (auto fahrenheit = read(m_store, setting.key(), static_cast<bool*>(nullptr)))
        return *fahrenheit;
    return m_usesUSMeasurement ? m_usesUSMeasurement() : setting.fallback();
}

// The stored order keeps the user's arrangement; widgets it lacks join at the end. A widget named twice
// keeps its first place only: a second one would draw its block twice, and the settings' move buttons
// of its second row would move the first.
QList<HomeWidget> NotchSettings::loadHomeOrder(const SettingDescriptor<QList<HomeWidget>>& setting) {
    QList<HomeWidget> order;
    for (HomeWidget widget :
         read(m_store, setting.key(), static_cast<QList<HomeWidget>*>(nullptr)).value_or(QList<HomeWidget>()))
        if (!order.contains(widget))
            order.append(widget);
    // With nothing stored this loop alone builds the list, in declaration order. For a stored
    // weather, greeting, weather, the result is weather, greeting, then the remaining widgets.
    for (HomeWidget widget : allCases<HomeWidget>())
        if (!order.contains(widget))
            order.append(widget);
    return order;
}

template <typename T, typename Signal>
void NotchSettings::assign(const SettingDescriptor<T>& setting, T& field, const T& value, Signal changed) {
    // Compared before the field is overwritten, and emitted last, so handlers already see the new
    // value in both the member and the store.
    const bool differs = !(field == value);
    field = value;
    save(setting, field);
    if (differs)
        emit(this->*changed)();
}

#define NOTCH_SETTING_DEFINE_SETTER(T, name, Name, fallback, load)                                           \
    void NotchSettings::set##Name(SettingGet<T> value) {                                                     \
        assign(Setting::name, m_##name, value, &NotchSettings::name##Changed);                               \
    }
NOTCH_SETTINGS(NOTCH_SETTING_DEFINE_SETTER)

void NotchSettings::setEnabled(NotchTool tool, bool on) {
    if (on) {
        if (m_tools.contains(tool))
            return;
        // Rebuilt in declaration order instead of appended, so switching a tool off and on returns
        // it to its usual place.
        QList<NotchTool> next;
        for (NotchTool candidate : allCases<NotchTool>())
            if (candidate == tool || m_tools.contains(candidate))
                next.append(candidate);
        setTools(next);
        return;
    }
    // Unlike switching on, this path has no early return: it saves and notifies even if the tool
    // was already off.
    m_tools.removeAll(tool);
    save(Setting::tools, m_tools);
    emit toolsChanged();
}

// A widget with no entry, or with a column name that is not recognized, counts as hidden.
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

// Order within a column comes from the single overall order; a widget missing from that order
// appears in no column.
QList<HomeWidget> NotchSettings::widgets(HomeColumn wanted) const {
    QList<HomeWidget> result;
    for (HomeWidget widget : m_homeOrder)
        if (column(widget) == wanted)
            result.append(widget);
    return result;
}

// Swaps two places in the overall order, not within a column, and leaves those between untouched.
// In a list of six, index 1 with offset 3 trades places with index 4, while offset -5 is clamped
// to index 0.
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
    // Moving past an end from that end lands on the same index, so nothing is saved or emitted.
    if (target == i)
        return;
    m_homeOrder.swapItemsAt(i, qsizetype(target));
    save(Setting::homeOrder, m_homeOrder);
    emit homeOrderChanged();
}

// Each setter notifies separately, so handlers of the order change still see the old columns.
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

// Same layout in the raw-string form that is stored; it serves as the fallback for `homeColumns`.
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
