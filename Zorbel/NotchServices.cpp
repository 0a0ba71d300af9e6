#include "Zorbel/NotchServices.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/Observe.h"
#include "Zorbel/net/HttpClient.h"
#include "Zorbel/tools/aiusage/AIUsageModel.h"
#include "Zorbel/tools/calendar/CalendarModel.h"
#include "Zorbel/tools/captures/CapturesModel.h"
#include "Zorbel/tools/clipboard/ClipboardModel.h"
#include "Zorbel/tools/mirror/MirrorModel.h"
#include "Zorbel/tools/nowplaying/NowPlayingModel.h"
#include "Zorbel/tools/shelf/ShelfModel.h"
#include "Zorbel/tools/stocks/StocksModel.h"
#include "Zorbel/tools/system/SystemModel.h"
#include "Zorbel/tools/teleprompter/TeleprompterModel.h"
#include "Zorbel/tools/timer/TimerModel.h"
#include "Zorbel/tools/weather/WeatherModel.h"

#include <QDir>
#include <QTimer>

namespace {

constexpr int clockIntervalMs = 1000;
constexpr int fastIntervalMs = 50;
constexpr qint64 clipboardEveryTicks = 10;
constexpr double fastTicksPerSecond = 20;
constexpr qint64 quietPlayerPeriod = 5;
constexpr qint64 busyPlayerPeriod = 2;
constexpr qint64 slowMarkPeriod = 30;

bool placed(const StringMap& columns, HomeWidget widget) {
    const QString column = columns.value(rawValue(widget));
    return column == rawValue(HomeColumn::left) || column == rawValue(HomeColumn::center) ||
           column == rawValue(HomeColumn::right);
}

} // namespace

NotchServices::NotchServices(NotchSettings& settings, NotchBranding branding, const NotchPlatform& platform,
                             QObject* parent)
    : QObject(parent), m_settings(settings), m_branding(std::move(branding)), platform(platform) {
    m_timer = std::make_unique<TimerModel>(platform.clock, platform.sound);
    m_nowPlaying = std::make_unique<NowPlayingModel>(platform.mediaPlayers);
    m_system = std::make_unique<SystemModel>(platform.hostStatistics);
    m_calendar = std::make_unique<CalendarModel>(platform.calendar, platform.clock);
    m_mirror = std::make_unique<MirrorModel>(platform.camera);
    m_captures = std::make_unique<CapturesModel>(platform);
    m_prompter = std::make_unique<TeleprompterModel>();
    m_now = platform.clock.now();
    m_shelf = std::make_unique<ShelfModel>(settings, platform.workspace, platform.sharing);
    m_clipboard = std::make_unique<ClipboardModel>(settings, platform.pasteboard, platform.clipboardHistory,
                                                   platform.clock);
    // Both tools write below $HOME; their own folder variables are not followed.
    m_aiUsage = std::make_unique<AIUsageModel>(settings, platform.clock, QDir::homePath());
    m_http = std::make_unique<HttpClient>();
    m_weather = std::make_unique<WeatherModel>(
        settings, *m_http, platform.location, platform.clock,
        WeatherModel::Endpoints{platform.endpoints.forecast, platform.endpoints.geocoding});
    m_stocks = std::make_unique<StocksModel>(
        settings, *m_http, platform.clock,
        StocksModel::Endpoints{platform.endpoints.chart, platform.endpoints.chartSecondary});
}

NotchServices::~NotchServices() = default;

void NotchServices::note(const char* call) const {
    if (trace)
        trace(call);
}

void NotchServices::start() {
    if (clock)
        return;
    tick();
    clock = std::make_unique<QTimer>();
    clock->setInterval(clockIntervalMs);
    connect(clock.get(), &QTimer::timeout, this, &NotchServices::tick);
    clock->start();
    fast = std::make_unique<QTimer>();
    fast->setTimerType(Qt::PreciseTimer);
    fast->setInterval(fastIntervalMs);
    connect(fast.get(), &QTimer::timeout, this, &NotchServices::fastTick);
    fast->start();
    if (m_settings.isEnabled(NotchTool::captures)) {
        note("captures.start");
        m_captures->start();
    }
}

void NotchServices::stop() {
    clock.reset();
    fast.reset();
    note("mirror.stop");
    m_mirror->stop();
    note("captures.stop");
    m_captures->stop();
    m_prompter->setPlaying(false);
}

void NotchServices::tick() {
    observe::assign(this, m_now, platform.clock.now(), &NotchServices::nowChanged);
    // Every modulus is of the wall-clock second, not of a count of ticks: a late or early firing may
    // skip or repeat a due second.
    const qint64 s = m_now.toSecsSinceEpoch();
    note("timer.tick");
    m_timer->tick(m_now);
    note("captures.tick");
    m_captures->tick(m_now);
    if (m_settings.isEnabled(NotchTool::nowPlaying)) {
        const qint64 period =
            (m_anyExpanded || m_settings.liveActivities()) ? busyPlayerPeriod : quietPlayerPeriod;
        if (s % period == 0)
            refreshNowPlaying();
    }
    if (!m_anyExpanded)
        return;
    if (m_visibleTool) {
        if (*m_visibleTool == NotchTool::home)
            refreshHomeBlocks();
        else
            refreshLiveTool(*m_visibleTool);
    }
    if (s % slowMarkPeriod == 0) {
        note("calendar.refresh");
        m_calendar->refresh();
        note("shelf.prune");
        m_shelf->prune();
    }
}

void NotchServices::fastTick() {
    ++m_ticks;
    if (m_ticks % clipboardEveryTicks == 0 && m_settings.isEnabled(NotchTool::clipboard)) {
        note("clipboard.poll");
        m_clipboard->poll();
    }
    if (m_prompter->playing())
        m_prompter->advance(TeleprompterModel::speedInUse(m_settings.prompterSpeed()) / fastTicksPerSecond);
}

void NotchServices::show(std::optional<NotchTool> tool) {
    m_visibleTool = tool;
    if (!tool) {
        note("mirror.stop");
        m_mirror->stop();
        m_prompter->setPlaying(false);
        return;
    }
    if (*tool == NotchTool::mirror) {
        note("mirror.start");
        m_mirror->start();
    } else {
        note("mirror.stop");
        m_mirror->stop();
    }
    if (*tool != NotchTool::teleprompter)
        m_prompter->setPlaying(false);
    switch (*tool) {
    case NotchTool::home:
        note("calendar.refresh");
        m_calendar->refresh();
        refreshHomeBlocks();
        break;
    case NotchTool::captures:
        note("captures.requestAccess");
        m_captures->requestAccess();
        break;
    case NotchTool::calendar:
        note("calendar.refresh");
        m_calendar->refresh();
        break;
    case NotchTool::shelf:
        note("shelf.prune");
        m_shelf->prune();
        break;
    default: // now playing is handled below, the mirror above
        refreshLiveTool(*tool);
        break;
    }
    if (m_settings.isEnabled(NotchTool::nowPlaying) &&
        (*tool == NotchTool::nowPlaying || *tool == NotchTool::home))
        refreshNowPlaying();
}

bool NotchServices::hasActivity() const {
    if (m_settings.announceScreenshots() && m_settings.isEnabled(NotchTool::captures) && m_captures->fresh())
        return true;
    if (!m_settings.liveActivities())
        return false;
    if (m_settings.isEnabled(NotchTool::timer) && (m_timer->endDate() || m_timer->pausedRemaining()))
        return true;
    if (m_settings.isEnabled(NotchTool::nowPlaying)) {
        const auto& track = m_nowPlaying->track();
        if (track && track->playing)
            return true;
    }
    return false;
}

void NotchServices::refreshHomeBlocks() {
    const StringMap& columns = m_settings.homeColumns();
    QList<HomeWidget> shown;
    for (HomeWidget widget : m_settings.homeOrder())
        if (placed(columns, widget))
            shown.append(widget);
    if (shown.isEmpty())
        return;
    const std::pair<HomeWidget, NotchTool> liveBlocks[] = {{HomeWidget::weather, NotchTool::weather},
                                                           {HomeWidget::stocks, NotchTool::stocks},
                                                           {HomeWidget::aiUsage, NotchTool::aiUsage},
                                                           {HomeWidget::system, NotchTool::system}};
    for (const auto& [widget, tool] : liveBlocks)
        if (shown.contains(widget))
            refreshLiveTool(tool);
    if (shown.contains(HomeWidget::captures)) {
        note("captures.requestAccess");
        m_captures->requestAccess();
    }
}

void NotchServices::refreshLiveTool(NotchTool tool) {
    // The tools whose data is kept fresh every second while they are visible; each model throttles
    // its own fetching.
    switch (tool) {
    case NotchTool::aiUsage:
        note("aiUsage.refresh");
        m_aiUsage->refresh(false);
        break;
    case NotchTool::weather:
        note("weather.refresh");
        m_weather->refresh(false);
        break;
    case NotchTool::stocks:
        note("stocks.refresh");
        m_stocks->refresh(false);
        break;
    case NotchTool::system:
        note("system.refresh");
        m_system->refresh();
        break;
    default:
        break;
    }
}

void NotchServices::refreshNowPlaying() {
    // The refresh returns at once; the player queries run in the model's own background work.
    note("nowPlaying.refresh");
    m_nowPlaying->refresh();
}
