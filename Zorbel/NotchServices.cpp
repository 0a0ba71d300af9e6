#include "Zorbel/NotchServices.h"

#include "Zorbel/NotchSettings.h"
#include "Zorbel/Observe.h"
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
#include <QMetaMethod>
#include <QTimer>

namespace {

constexpr int clockIntervalMs = 1000;
constexpr int fastIntervalMs = 50;
constexpr qint64 clipboardEveryTicks = 10;
constexpr double fastTicksPerSecond = 20;
constexpr qint64 quietPlayerPeriod = 5;
constexpr qint64 busyPlayerPeriod = 2;
constexpr qint64 slowMarkPeriod = 30;

// Each call the hub makes on a tool's model when the tool is shown, written once with its trace
// name. `everySecond` rows run again at each tick while the tool is visible (each model throttles
// its own fetching); the others run when the tool is shown and at the hub's slow marks.
struct ToolCall {
    NotchTool tool;
    const char* name;
    bool everySecond;
    void (*call)(NotchServices&);
};

const ToolCall toolCalls[] = {
    {NotchTool::aiUsage, "aiUsage.refresh", true, [](NotchServices& s) { s.aiUsage().refresh(false); }},
    {NotchTool::weather, "weather.refresh", true, [](NotchServices& s) { s.weather().refresh(false); }},
    {NotchTool::stocks, "stocks.refresh", true, [](NotchServices& s) { s.stocks().refresh(false); }},
    {NotchTool::system, "system.refresh", true, [](NotchServices& s) { s.system().refresh(); }},
    {NotchTool::captures, "captures.requestAccess", false,
     [](NotchServices& s) { s.captures().requestAccess(); }},
    {NotchTool::calendar, "calendar.refresh", false, [](NotchServices& s) { s.calendar().refresh(); }},
    {NotchTool::shelf, "shelf.prune", false, [](NotchServices& s) { s.shelf().prune(); }},
};

bool placed(const StringMap& columns, HomeWidget widget) {
    const QString column = columns.value(rawValue(widget));
    return column == rawValue(HomeColumn::left) || column == rawValue(HomeColumn::center) ||
           column == rawValue(HomeColumn::right);
}

} // namespace

NotchServices::NotchServices(NotchSettings& settings, NotchBranding branding, const NotchPlatform& platform,
                             QObject* parent)
    : QObject(parent), m_settings(settings), m_branding(std::move(branding)), m_platform(platform) {
    m_timer = std::make_unique<TimerModel>(platform.clock, platform.sound);
    m_nowPlaying = std::make_unique<NowPlayingModel>(platform.mediaPlayers, platform.http);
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
    m_weather = std::make_unique<WeatherModel>(
        settings, platform.http, platform.location, platform.clock,
        WeatherModel::Endpoints{platform.endpoints.forecast, platform.endpoints.geocoding});
    m_stocks = std::make_unique<StocksModel>(
        settings, platform.http, platform.clock,
        StocksModel::Endpoints{platform.endpoints.chart, platform.endpoints.chartSecondary});
    watchActivity();
}

NotchServices::~NotchServices() = default;

void NotchServices::note(const char* call) {
    emit traced(call);
}

void NotchServices::requestSettings() {
    emit collapseAllRequested();
    emit settingsRequested();
}

bool NotchServices::opensSettings() const {
    return isSignalConnected(QMetaMethod::fromSignal(&NotchServices::settingsRequested));
}

void NotchServices::requestApplicationMenu(QPoint globalPosition) {
    emit applicationMenuRequested(globalPosition);
}

void NotchServices::requestCollapseAll() {
    emit collapseAllRequested();
}

void NotchServices::start() {
    if (m_clock)
        return;
    tick();
    m_clock = std::make_unique<QTimer>();
    m_clock->setInterval(clockIntervalMs);
    connect(m_clock.get(), &QTimer::timeout, this, &NotchServices::tick);
    m_clock->start();
    m_fast = std::make_unique<QTimer>();
    m_fast->setTimerType(Qt::PreciseTimer);
    m_fast->setInterval(fastIntervalMs);
    connect(m_fast.get(), &QTimer::timeout, this, &NotchServices::fastTick);
    m_fast->start();
    if (m_settings.isEnabled(NotchTool::captures)) {
        note("captures.start");
        m_captures->start();
    }
}

void NotchServices::stop() {
    m_clock.reset();
    m_fast.reset();
    note("mirror.stop");
    m_mirror->stop();
    note("captures.stop");
    m_captures->stop();
    m_prompter->setPlaying(false);
}

void NotchServices::tick() {
    observe::assign(this, m_now, m_platform.clock.now(), &NotchServices::nowChanged);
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
        callTool(NotchTool::calendar, false);
        callTool(NotchTool::shelf, false);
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
    // Now playing is handled below, the mirror above.
    if (*tool == NotchTool::home) {
        callTool(NotchTool::calendar, false);
        refreshHomeBlocks();
    } else {
        callTool(*tool, false);
    }
    if (m_settings.isEnabled(NotchTool::nowPlaying) &&
        (*tool == NotchTool::nowPlaying || *tool == NotchTool::home))
        refreshNowPlaying();
}

// The live activity in one place: a tool that brings an activity adds the signals of what it
// shows to watchActivity() and its case to updateActivity().
void NotchServices::watchActivity() {
    const auto changed = [this] { updateActivity(); };
    connect(&m_settings, &NotchSettings::toolsChanged, this, changed);
    connect(&m_settings, &NotchSettings::liveActivitiesChanged, this, changed);
    connect(&m_settings, &NotchSettings::announceScreenshotsChanged, this, changed);
    connect(m_captures.get(), &CapturesModel::freshChanged, this, changed);
    connect(m_captures.get(), &CapturesModel::thumbnailsChanged, this, changed);
    connect(m_timer.get(), &TimerModel::endDateChanged, this, changed);
    connect(m_timer.get(), &TimerModel::pausedRemainingChanged, this, changed);
    connect(m_timer.get(), &TimerModel::durationChanged, this, changed);
    connect(m_nowPlaying.get(), &NowPlayingModel::trackChanged, this, changed);
    connect(m_nowPlaying.get(), &NowPlayingModel::artworkChanged, this, changed);
    // The countdown's text moves with the clock; a model that changes without a signal is caught at
    // the next tick too.
    connect(this, &NotchServices::nowChanged, this, changed);
    updateActivity();
}

ActivityKind NotchServices::chooseActivity(bool freshScreenshot, bool announceScreenshots,
                                           bool countdownActive) {
    if (freshScreenshot && announceScreenshots)
        return ActivityKind::screenshot;
    if (countdownActive)
        return ActivityKind::timer;
    return ActivityKind::music;
}

void NotchServices::updateActivity() {
    const bool countdown = m_timer->isActive();
    const auto wanted = [&] {
        if (m_settings.announceScreenshots() && m_settings.isEnabled(NotchTool::captures) &&
            m_captures->fresh())
            return true;
        if (!m_settings.liveActivities())
            return false;
        if (m_settings.isEnabled(NotchTool::timer) && countdown)
            return true;
        if (m_settings.isEnabled(NotchTool::nowPlaying)) {
            const auto& track = m_nowPlaying->track();
            if (track && track->playing)
                return true;
        }
        return false;
    };
    const bool shown = wanted();
    const ActivityKind kind =
        chooseActivity(m_captures->fresh().has_value(), m_settings.announceScreenshots(), countdown);
    // The clock calls this every second; with no activity shown and none coming, nothing a view
    // draws has moved, so the closed notch is not woken for it. A shown activity is published each
    // time, as its countdown or artwork may have changed without a signal of its own.
    if (!shown && !m_hasActivity && kind == m_activityKind)
        return;
    m_hasActivity = shown;
    m_activityKind = kind;
    emit activityChanged();
}

void NotchServices::refreshHomeBlocks() {
    const StringMap& columns = m_settings.homeColumns();
    QList<HomeWidget> shown;
    for (HomeWidget widget : m_settings.homeOrder())
        if (placed(columns, widget))
            shown.append(widget);
    if (shown.isEmpty())
        return;
    for (HomeWidget widget :
         {HomeWidget::weather, HomeWidget::stocks, HomeWidget::aiUsage, HomeWidget::system})
        if (shown.contains(widget))
            refreshLiveTool(tool(widget));
    if (shown.contains(HomeWidget::captures))
        callTool(NotchTool::captures, false);
}

void NotchServices::refreshLiveTool(NotchTool tool) {
    callTool(tool, true);
}

void NotchServices::callTool(NotchTool tool, bool everySecondOnly) {
    for (const ToolCall& row : toolCalls)
        if (row.tool == tool && (row.everySecond || !everySecondOnly)) {
            note(row.name);
            row.call(*this);
        }
}

void NotchServices::refreshNowPlaying() {
    // The refresh returns at once; the player queries run in the model's own background work.
    note("nowPlaying.refresh");
    m_nowPlaying->refresh();
}
