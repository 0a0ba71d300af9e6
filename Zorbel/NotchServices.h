#pragma once

#include "Zorbel/NotchBranding.h"
#include "Zorbel/NotchPlatform.h"
#include "Zorbel/NotchTool.h"

#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>

class AIUsageModel;
class CalendarModel;
class CapturesModel;
class ClipboardModel;
class HttpClient;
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

// The hub: owns every tool model for the whole run and drives them by time and by what the open
// panel shows. Only `now` is observable. The platform record must outlive the hub (the controller
// keeps the one the hub refers to).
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
    bool isRunning() const { return clock != nullptr; }

    // The tool the open panel now shows, none when no panel is open.
    void show(std::optional<NotchTool> tool);
    // A live activity widens the closed notch.
    bool hasActivity() const;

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
    HttpClient& http() const { return *m_http; }
    MirrorModel& mirror() const { return *m_mirror; }
    CapturesModel& captures() const { return *m_captures; }
    TeleprompterModel& prompter() const { return *m_prompter; }
    // The desktop's privacy pages, for panes that explain a refused permission.
    PrivacySettings& privacy() const { return platform.privacy; }
    // Who is logged in, for the home greeting.
    const UserInfo& userInfo() const { return platform.userInfo; }

    // Opens the settings window; installed by the application. Empty until then.
    std::function<void()> openSettings;
    // Pops up the application's menu at a global position, for a right-click on the notch where
    // the desktop has no tray to hold it; installed by the application. Empty until then.
    std::function<void(QPoint globalPosition)> showApplicationMenu;
    // Collapses every open panel; installed by the controller. Does nothing until then.
    std::function<void()> collapseAll = [] {};

    // The clock's and the fast timer's work; public so tests can drive them with a fake clock.
    void tick();
    void fastTick();

    // Test seam: told of every call the hub makes on a tool model, as "model.operation".
    std::function<void(const char* call)> trace;

signals:
    void nowChanged();

private:
    void refreshHomeBlocks();
    void refreshLiveTool(NotchTool tool);
    void refreshNowPlaying();
    void note(const char* call) const;

    NotchSettings& m_settings;
    NotchBranding m_branding;
    const NotchPlatform& platform;

    // The one HTTP client of the tools that go online, made before and gone after them.
    std::unique_ptr<HttpClient> m_http;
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
    // Owned by the hub, so neither can fire once it is gone.
    std::unique_ptr<QTimer> clock;
    std::unique_ptr<QTimer> fast;
    qint64 m_ticks = 0;
};
