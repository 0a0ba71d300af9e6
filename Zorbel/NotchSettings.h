#pragma once

#include "Zorbel/NotchTool.h"
#include "platform/DefaultsStore.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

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

class NotchSettings final : public QObject {
    Q_OBJECT
    Q_PROPERTY(NotchOpenMode openMode READ openMode WRITE setOpenMode NOTIFY openModeChanged)
    Q_PROPERTY(double hoverDelay READ hoverDelay WRITE setHoverDelay NOTIFY hoverDelayChanged)
    Q_PROPERTY(QList<NotchTool> tools READ tools WRITE setTools NOTIFY toolsChanged)
    Q_PROPERTY(bool allDisplays READ allDisplays WRITE setAllDisplays NOTIFY allDisplaysChanged)
    Q_PROPERTY(
        bool showWithoutNotch READ showWithoutNotch WRITE setShowWithoutNotch NOTIFY showWithoutNotchChanged)
    Q_PROPERTY(
        bool shortcutEnabled READ shortcutEnabled WRITE setShortcutEnabled NOTIFY shortcutEnabledChanged)
    Q_PROPERTY(bool liveActivities READ liveActivities WRITE setLiveActivities NOTIFY liveActivitiesChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(QStringList shelfPaths READ shelfPaths WRITE setShelfPaths NOTIFY shelfPathsChanged)
    Q_PROPERTY(
        bool clipboardHistory READ clipboardHistory WRITE setClipboardHistory NOTIFY clipboardHistoryChanged)
    Q_PROPERTY(bool announceScreenshots READ announceScreenshots WRITE setAnnounceScreenshots NOTIFY
                   announceScreenshotsChanged)
    Q_PROPERTY(bool readCodexUsage READ readCodexUsage WRITE setReadCodexUsage NOTIFY readCodexUsageChanged)
    Q_PROPERTY(
        bool readClaudeUsage READ readClaudeUsage WRITE setReadClaudeUsage NOTIFY readClaudeUsageChanged)
    Q_PROPERTY(qint64 claudeBlockBudget READ claudeBlockBudget WRITE setClaudeBlockBudget NOTIFY
                   claudeBlockBudgetChanged)
    Q_PROPERTY(QString weatherCity READ weatherCity WRITE setWeatherCity NOTIFY weatherCityChanged)
    Q_PROPERTY(std::optional<double> weatherLatitude READ weatherLatitude WRITE setWeatherLatitude NOTIFY
                   weatherLatitudeChanged)
    Q_PROPERTY(std::optional<double> weatherLongitude READ weatherLongitude WRITE setWeatherLongitude NOTIFY
                   weatherLongitudeChanged)
    Q_PROPERTY(bool useFahrenheit READ useFahrenheit WRITE setUseFahrenheit NOTIFY useFahrenheitChanged)
    Q_PROPERTY(QStringList tickers READ tickers WRITE setTickers NOTIFY tickersChanged)
    Q_PROPERTY(QString prompterText READ prompterText WRITE setPrompterText NOTIFY prompterTextChanged)
    Q_PROPERTY(double prompterSpeed READ prompterSpeed WRITE setPrompterSpeed NOTIFY prompterSpeedChanged)
    Q_PROPERTY(double prompterFontSize READ prompterFontSize WRITE setPrompterFontSize NOTIFY
                   prompterFontSizeChanged)
    Q_PROPERTY(QList<HomeWidget> homeOrder READ homeOrder WRITE setHomeOrder NOTIFY homeOrderChanged)
    Q_PROPERTY(StringMap homeColumns READ homeColumns WRITE setHomeColumns NOTIFY homeColumnsChanged)
public:
    // `usesUSMeasurement` answers the locale question behind the default of useFahrenheit.
    explicit NotchSettings(DefaultsStore& defaults, std::function<bool()> usesUSMeasurement = {},
                           QObject* parent = nullptr);

    DefaultsStore& defaults() const { return m_store; }

    NotchOpenMode openMode() const { return m_openMode; }
    double hoverDelay() const { return m_hoverDelay; }
    const QList<NotchTool>& tools() const { return m_tools; }
    bool allDisplays() const { return m_allDisplays; }
    bool showWithoutNotch() const { return m_showWithoutNotch; }
    bool shortcutEnabled() const { return m_shortcutEnabled; }
    bool liveActivities() const { return m_liveActivities; }
    const QString& note() const { return m_note; }
    const QStringList& shelfPaths() const { return m_shelfPaths; }
    bool clipboardHistory() const { return m_clipboardHistory; }
    bool announceScreenshots() const { return m_announceScreenshots; }
    bool readCodexUsage() const { return m_readCodexUsage; }
    bool readClaudeUsage() const { return m_readClaudeUsage; }
    qint64 claudeBlockBudget() const { return m_claudeBlockBudget; }
    const QString& weatherCity() const { return m_weatherCity; }
    const std::optional<double>& weatherLatitude() const { return m_weatherLatitude; }
    const std::optional<double>& weatherLongitude() const { return m_weatherLongitude; }
    bool useFahrenheit() const { return m_useFahrenheit; }
    const QStringList& tickers() const { return m_tickers; }
    const QString& prompterText() const { return m_prompterText; }
    double prompterSpeed() const { return m_prompterSpeed; }
    double prompterFontSize() const { return m_prompterFontSize; }
    const QList<HomeWidget>& homeOrder() const { return m_homeOrder; }
    const StringMap& homeColumns() const { return m_homeColumns; }

    void setOpenMode(NotchOpenMode value);
    void setHoverDelay(double value);
    void setTools(const QList<NotchTool>& value);
    void setAllDisplays(bool value);
    void setShowWithoutNotch(bool value);
    void setShortcutEnabled(bool value);
    void setLiveActivities(bool value);
    void setNote(const QString& value);
    void setShelfPaths(const QStringList& value);
    void setClipboardHistory(bool value);
    void setAnnounceScreenshots(bool value);
    void setReadCodexUsage(bool value);
    void setReadClaudeUsage(bool value);
    void setClaudeBlockBudget(qint64 value);
    void setWeatherCity(const QString& value);
    void setWeatherLatitude(const std::optional<double>& value);
    void setWeatherLongitude(const std::optional<double>& value);
    void setUseFahrenheit(bool value);
    void setTickers(const QStringList& value);
    void setPrompterText(const QString& value);
    void setPrompterSpeed(double value);
    void setPrompterFontSize(double value);
    void setHomeOrder(const QList<HomeWidget>& value);
    void setHomeColumns(const StringMap& value);

signals:
    void openModeChanged();
    void hoverDelayChanged();
    void toolsChanged();
    void allDisplaysChanged();
    void showWithoutNotchChanged();
    void shortcutEnabledChanged();
    void liveActivitiesChanged();
    void noteChanged();
    void shelfPathsChanged();
    void clipboardHistoryChanged();
    void announceScreenshotsChanged();
    void readCodexUsageChanged();
    void readClaudeUsageChanged();
    void claudeBlockBudgetChanged();
    void weatherCityChanged();
    void weatherLatitudeChanged();
    void weatherLongitudeChanged();
    void useFahrenheitChanged();
    void tickersChanged();
    void prompterTextChanged();
    void prompterSpeedChanged();
    void prompterFontSizeChanged();
    void homeOrderChanged();
    void homeColumnsChanged();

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
        static const SettingDescriptor<NotchOpenMode> openMode;
        static const SettingDescriptor<double> hoverDelay;
        static const SettingDescriptor<QList<NotchTool>> tools;
        static const SettingDescriptor<bool> allDisplays;
        static const SettingDescriptor<bool> showWithoutNotch;
        static const SettingDescriptor<bool> shortcutEnabled;
        static const SettingDescriptor<bool> liveActivities;
        static const SettingDescriptor<QString> note;
        static const SettingDescriptor<QStringList> shelfPaths;
        static const SettingDescriptor<bool> clipboardHistory;
        static const SettingDescriptor<bool> announceScreenshots;
        static const SettingDescriptor<bool> readCodexUsage;
        static const SettingDescriptor<bool> readClaudeUsage;
        static const SettingDescriptor<qint64> claudeBlockBudget;
        static const SettingDescriptor<QString> weatherCity;
        static const SettingDescriptor<std::optional<double>> weatherLatitude;
        static const SettingDescriptor<std::optional<double>> weatherLongitude;
        static const SettingDescriptor<bool> useFahrenheit;
        static const SettingDescriptor<QStringList> tickers;
        static const SettingDescriptor<QString> prompterText;
        static const SettingDescriptor<double> prompterSpeed;
        static const SettingDescriptor<double> prompterFontSize;
        static const SettingDescriptor<QList<HomeWidget>> homeOrder;
        static const SettingDescriptor<StringMap> homeColumns;
    };

private:
    template <typename T> void save(const SettingDescriptor<T>& setting, const T& value);
    template <typename T> T load(const SettingDescriptor<T>& setting) const;
    template <typename T, typename Signal>
    void assign(const SettingDescriptor<T>& setting, T& field, const T& value, Signal changed);

    DefaultsStore& m_store;
    NotchOpenMode m_openMode{};
    double m_hoverDelay{};
    QList<NotchTool> m_tools{};
    bool m_allDisplays{};
    bool m_showWithoutNotch{};
    bool m_shortcutEnabled{};
    bool m_liveActivities{};
    QString m_note{};
    QStringList m_shelfPaths{};
    bool m_clipboardHistory{};
    bool m_announceScreenshots{};
    bool m_readCodexUsage{};
    bool m_readClaudeUsage{};
    qint64 m_claudeBlockBudget{};
    QString m_weatherCity{};
    std::optional<double> m_weatherLatitude{};
    std::optional<double> m_weatherLongitude{};
    bool m_useFahrenheit{};
    QStringList m_tickers{};
    QString m_prompterText{};
    double m_prompterSpeed{};
    double m_prompterFontSize{};
    QList<HomeWidget> m_homeOrder{};
    StringMap m_homeColumns{};
};
