#pragma once

#include "Zorbel/NotchTool.h"
#include "platform/DefaultsStore.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>
#include <type_traits>

// The one preferences object. Every setting persists under "notch." + its name the moment it is
// assigned (equal or not); observers hear only of real changes, in-place edits always notify.
using StringMap = QMap<QString, QString>;

// One setting's stored name (under "notch." + name) and its value when nothing usable is stored.
// Loading and the setter both use it; a settings form can list the settings from the same table.
template <typename T> struct SettingDescriptor {
    const char* name;
    T (*fallback)();
    QString key() const { return QStringLiteral("notch.") + QLatin1String(name); }
};

// Every setting, one row: X(type, name, Name, fallback, load). The row makes the property `name` (READ
// `name`, WRITE `setName`, NOTIFY `nameChanged`), its member, and the descriptor `Setting::name`, stored
// under "notch." + name with `fallback` when nothing usable is stored. `load` is the member that reads
// it at construction: `loadStored`, or a reader of its own where the stored value is completed.
// moc expands the table too, so it sees each property and signal.
#define NOTCH_SETTINGS(X)                                                                                    \
    X(NotchOpenMode, openMode, OpenMode, NotchOpenMode::hover, loadStored)                                   \
    X(double, hoverDelay, HoverDelay, 0.12, loadStored)                                                      \
    X(QList<NotchTool>, tools, Tools, allTools(), loadTools)                                                 \
    X(bool, allDisplays, AllDisplays, false, loadStored)                                                     \
    X(bool, showWithoutNotch, ShowWithoutNotch, true, loadStored)                                            \
    X(bool, shortcutEnabled, ShortcutEnabled, true, loadStored)                                              \
    X(bool, liveActivities, LiveActivities, true, loadStored)                                                \
    X(QString, note, Note, QString(), loadStored)                                                            \
    X(QStringList, shelfPaths, ShelfPaths, QStringList(), loadStored)                                        \
    X(bool, clipboardHistory, ClipboardHistory, true, loadStored)                                            \
    X(bool, announceScreenshots, AnnounceScreenshots, true, loadStored)                                      \
    X(bool, readCodexUsage, ReadCodexUsage, false, loadStored)                                               \
    X(bool, readClaudeUsage, ReadClaudeUsage, false, loadStored)                                             \
    X(qint64, claudeBlockBudget, ClaudeBlockBudget, 0, loadStored)                                           \
    X(QString, weatherCity, WeatherCity, QString(), loadStored)                                              \
    X(std::optional<double>, weatherLatitude, WeatherLatitude, std::nullopt, loadStored)                     \
    X(std::optional<double>, weatherLongitude, WeatherLongitude, std::nullopt, loadStored)                   \
    X(bool, useFahrenheit, UseFahrenheit, localeUsesUSMeasurement(), loadFahrenheit)                         \
    X(QStringList, tickers, Tickers, NotchSettings::defaultTickers(), loadStored)                            \
    X(QString, prompterText, PrompterText, QString(), loadStored)                                            \
    X(double, prompterSpeed, PrompterSpeed, 28.0, loadStored)                                                \
    X(double, prompterFontSize, PrompterFontSize, 22.0, loadStored)                                          \
    X(QList<HomeWidget>, homeOrder, HomeOrder, allWidgets(), loadHomeOrder)                                  \
    X(StringMap, homeColumns, HomeColumns, NotchSettings::defaultHomeColumnsRaw(), loadStored)

// Small values are handed out by value, the rest by reference.
template <typename T> using SettingGet = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

#define NOTCH_SETTING_PROPERTY(T, name, Name, fallback, load)                                                \
    Q_PROPERTY(T name READ name WRITE set##Name NOTIFY name##Changed)
#define NOTCH_SETTING_ACCESSORS(T, name, Name, fallback, load)                                               \
    SettingGet<T> name() const {                                                                             \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void set##Name(SettingGet<T> value);
#define NOTCH_SETTING_SIGNAL(T, name, Name, fallback, load) void name##Changed();
#define NOTCH_SETTING_DESCRIPTOR(T, name, Name, fallback, load) static const SettingDescriptor<T> name;
#define NOTCH_SETTING_MEMBER(T, name, Name, fallback, load) T m_##name{};

class NotchSettings final : public QObject {
    Q_OBJECT
    NOTCH_SETTINGS(NOTCH_SETTING_PROPERTY)
public:
    // `usesUSMeasurement` answers the locale question behind the default of useFahrenheit.
    explicit NotchSettings(DefaultsStore& defaults, std::function<bool()> usesUSMeasurement = {},
                           QObject* parent = nullptr);

    DefaultsStore& defaults() const { return m_store; }

    NOTCH_SETTINGS(NOTCH_SETTING_ACCESSORS)

signals:
    NOTCH_SETTINGS(NOTCH_SETTING_SIGNAL)

public:
    bool isEnabled(NotchTool tool) const { return m_tools.contains(tool); }
    void setEnabled(NotchTool tool, bool on);

    HomeColumn column(HomeWidget widget) const;
    void setColumn(HomeColumn column, HomeWidget widget);
    QList<HomeWidget> widgets(HomeColumn column) const;
    void move(HomeWidget widget, qint64 offset);
    void resetHome();

    static const QMap<HomeWidget, HomeColumn>& defaultHomeColumns();
    static QMap<QString, QString> defaultHomeColumnsRaw();
    static const QStringList& defaultTickers();

    static constexpr const char* knownToolsKey = "notch.knownTools";

    // The descriptors, one per property of the same name.
    struct Setting {
        NOTCH_SETTINGS(NOTCH_SETTING_DESCRIPTOR)
    };

private:
    template <typename T> void save(const SettingDescriptor<T>& setting, const T& value);
    template <typename T> T load(const SettingDescriptor<T>& setting) const;
    template <typename T, typename Signal>
    void assign(const SettingDescriptor<T>& setting, T& field, const T& value, Signal changed);

    // The readers of the table's `load` column.
    template <typename T> T loadStored(const SettingDescriptor<T>& setting) { return load(setting); }
    QList<NotchTool> loadTools(const SettingDescriptor<QList<NotchTool>>& setting);
    bool loadFahrenheit(const SettingDescriptor<bool>& setting);
    QList<HomeWidget> loadHomeOrder(const SettingDescriptor<QList<HomeWidget>>& setting);

    DefaultsStore& m_store;
    std::function<bool()> m_usesUSMeasurement;
    NOTCH_SETTINGS(NOTCH_SETTING_MEMBER)
};
