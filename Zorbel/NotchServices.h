#pragma once

#include "Zorbel/NotchBranding.h"
#include "Zorbel/NotchPlatform.h"
#include "Zorbel/NotchTool.h"

#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <memory>
#include <optional>

class AIUsageModel;
class CalendarModel;
class CapturesModel;
class ClipboardModel;
class MirrorModel;
class NotchSettings;
class NowPlayingModel;
class ShelfModel;
class StocksModel;
class SystemModel;
class TeleprompterModel;
class TimerModel;
class QTimer;
class WeatherModel;

// What the wings of a closed notch show.
enum class ActivityKind { screenshot, timer, music };

// The hub: owns every tool model for the whole run and drives them by time and by what the open
// panel shows. Observable: `now` and the live activity. The platform record must outlive the hub (the
// controller keeps the one the hub refers to).
class NotchServices final : public QObject {
    Q_OBJECT
public:
    NotchServices(NotchSettings& settings, NotchBranding branding, const NotchPlatform& platform,
                  QObject* parent = nullptr);
    ~NotchServices() override;

    // Runs one tick at once, then the 1 s clock and the 0.05 s fast timer; starts the screenshot watch
    // when the Screenshots tool is on at this moment. A second start does nothing.
    void start();
    // Ends both timers, the camera and the screenshot watch, and pauses the teleprompter.
    void stop();
    bool isRunning() const { return m_clock != nullptr; }

    // The tool the open panel now shows, none when no panel is open.
    void show(std::optional<NotchTool> tool);
    // A live activity widens the closed notch. Kept up to date from the hub's own inputs; the kind
    // says what the wings show.
    bool hasActivity() const { return m_hasActivity; }
    ActivityKind activityKind() const { return m_activityKind; }
    // First match wins; enabled tools and the live-activities switch are not looked at here.
    static ActivityKind chooseActivity(bool freshScreenshot, bool announceScreenshots, bool countdownActive);

    bool anyExpanded() const { return m_anyExpanded; }
    void setAnyExpanded(bool value) { m_anyExpanded = value; } // written by the controller only
    std::optional<NotchTool> visibleTool() const { return m_visibleTool; }
    QDateTime now() const { return m_now; }
    qint64 ticks() const { return m_ticks; }

    NotchSettings& settings() const { return m_settings; }
    const NotchBranding& branding() const { return m_branding; }
    TimerModel& timer() const { return *m_timer; }
    NowPlayingModel& nowPlaying() const { return *m_nowPlaying; }
    SystemModel& system() const { return *m_system; }
    CalendarModel& calendar() const { return *m_calendar; }
    ShelfModel& shelf() const { return *m_shelf; }
    ClipboardModel& clipboard() const { return *m_clipboard; }
    AIUsageModel& aiUsage() const { return *m_aiUsage; }
    WeatherModel& weather() const { return *m_weather; }
    StocksModel& stocks() const { return *m_stocks; }
    MirrorModel& mirror() const { return *m_mirror; }
    CapturesModel& captures() const { return *m_captures; }
    TeleprompterModel& prompter() const { return *m_prompter; }
    // The desktop's privacy pages, for panes that explain a refused permission.
    PrivacySettings& privacy() const { return m_platform.privacy; }
    // Who is logged in, for the home greeting.
    const UserInfo& userInfo() const { return m_platform.userInfo; }

    // Asks the application to open its settings window, after every open panel is collapsed, so
    // the window does not open under an open notch.
    void requestSettings();
    // True once something listens for settingsRequested(): only then is there a settings button.
    bool opensSettings() const;
    // Asks the application for its menu at a global position, for a right-click on the notch where
    // the desktop has no tray to hold it.
    void requestApplicationMenu(QPoint globalPosition);
    void requestCollapseAll();

    // The clock's and the fast timer's work; public so tests can drive them with a fake clock.
    void tick();
    void fastTick();

signals:
    void nowChanged();
    // Whether there is a live activity, its kind, or what its wings show may have changed.
    void activityChanged();
    // Connected by the composition root (settings, menu) and the controller (collapse).
    void settingsRequested();
    void applicationMenuRequested(QPoint globalPosition);
    void collapseAllRequested();
    // Every call the hub makes on a tool model, as "model.operation"; for tests.
    void traced(const char* call);

private:
    void refreshHomeBlocks();
    void refreshLiveTool(NotchTool tool);
    // Runs the tool's rows of the call table; only its every-second rows when `everySecondOnly`.
    void callTool(NotchTool tool, bool everySecondOnly);
    void refreshNowPlaying();
    void note(const char* call);
    void watchActivity();
    void updateActivity();

    NotchSettings& m_settings;
    NotchBranding m_branding;
    const NotchPlatform& m_platform;

    std::unique_ptr<TimerModel> m_timer;
    std::unique_ptr<NowPlayingModel> m_nowPlaying;
    std::unique_ptr<SystemModel> m_system;
    std::unique_ptr<CalendarModel> m_calendar;
    std::unique_ptr<MirrorModel> m_mirror;
    std::unique_ptr<CapturesModel> m_captures;
    std::unique_ptr<TeleprompterModel> m_prompter;
    std::unique_ptr<ShelfModel> m_shelf;
    std::unique_ptr<ClipboardModel> m_clipboard;
    std::unique_ptr<AIUsageModel> m_aiUsage;
    std::unique_ptr<WeatherModel> m_weather;
    std::unique_ptr<StocksModel> m_stocks;

    QDateTime m_now;
    bool m_anyExpanded = false;
    std::optional<NotchTool> m_visibleTool;
    bool m_hasActivity = false;
    ActivityKind m_activityKind = ActivityKind::music;
    // Owned by the hub, so neither can fire once it is gone.
    std::unique_ptr<QTimer> m_clock;
    std::unique_ptr<QTimer> m_fast;
    qint64 m_ticks = 0;
};
