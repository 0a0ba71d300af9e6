/*
 * Keeps the notch engine in step with the companion application: while the companion claims the
 * notch the engine is stopped, otherwise it runs. Both launch() and the repeating timer go through
 * checkStravent() to applyCompanion(), where this class starts and stops the engine. The last
 * answer stays in `yielding`, which showNotch() and toggleNotch() consult before they touch the
 * engine.
 */
#include "Plinvar/AppState.h"

#include "Zorbel/Observe.h"
#include "platform/Companion.h"
#include "platform/DefaultsStore.h"
#include "platform/LoginItems.h"
#include "platform/Updater.h"

namespace {
const QString welcomedKey = QStringLiteral("plinvar.welcomed");
}

AppState::AppState(AppPlatform platform, const EngineFactory& makeEngine,
                   std::chrono::milliseconds launchOpenDelay, QObject* parent)
    : QObject(parent), platform(std::move(platform)), launchOpenDelay(launchOpenDelay) {
    loginEnabled = this->platform.loginItems.isEnabled();
    notchEngine = makeEngine();
    // The engine keeps this action; the guarded pointer turns null once this object is destroyed,
    // so a later call does nothing.
    QPointer<AppState> self(this);
    notchEngine->setOpenSettings([self] {
        if (self)
            self->showSettings();
    });
}

AppState::~AppState() = default;

LaunchPlan AppState::launch(const QStringList& arguments) {
    checkStravent();

    // The timer belongs to this object, so it stops with it.
    watcher.setInterval(watchIntervalMs);
    connect(&watcher, &QTimer::timeout, this, &AppState::checkStravent);
    watcher.start();

    // A missing flag counts as a first launch.
    const LaunchPlan plan = decideLaunch(arguments, platform.defaults.boolValue(welcomedKey).value_or(false));
    if (plan.marksWelcomed)
        platform.defaults.setBool(welcomedKey, true);
    if (plan.opens) {
        const std::optional<NotchTool> tool = plan.tool;
        // showNotch() looks at `yielding` when the delay ends, so a claim made meanwhile shows the
        // pause alert instead.
        QTimer::singleShot(launchOpenDelay, this, [this, tool] { showNotch(tool); });
    }
    return plan;
}

void AppState::checkStravent() {
    platform.companion.refresh();
    applyCompanion();
}

void AppState::applyCompanion() {
    const bool claimed = platform.companion.claimsNotch();
    if (claimed != yielding) {
        observe::assign(this, yielding, claimed, &AppState::yieldingToStraventChanged);
        if (claimed)
            notchEngine->stop();
        else
            notchEngine->start();
        return;
    }
    // `yielding` begins as false, so an unclaimed first check is no change and the engine's first
    // start happens here.
    if (!claimed && !notchEngine->isRunning())
        notchEngine->start();
}

void AppState::showNotch(std::optional<NotchTool> tool) {
    if (yielding) {
        if (platform.showPauseAlert)
            platform.showPauseAlert();
        return;
    }
    notchEngine->open(tool);
}

void AppState::setLaunchAtLogin(bool on) {
    const std::optional<QString> error =
        on ? platform.loginItems.registerItem() : platform.loginItems.unregisterItem();
    if (error && platform.log)
        platform.log(QStringLiteral("Plinvar: launch at login failed: ") + *error);
    // Read back from the system instead of copied from `on`, so a failed registration leaves the
    // real state showing.
    observe::assign(this, loginEnabled, platform.loginItems.isEnabled(), &AppState::launchAtLoginChanged);
}

void AppState::toggleNotch() {
    // The menu item is disabled while paused; a stale activation must not open a stopped engine.
    if (!yielding)
        notchEngine->toggle();
}

void AppState::checkForUpdates() {
    if (platform.updater.canCheckForUpdates())
        platform.updater.checkForUpdates();
}
