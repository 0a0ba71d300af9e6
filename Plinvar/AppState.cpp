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
                   std::chrono::milliseconds launchOpenDelay, std::chrono::milliseconds watchInterval,
                   QObject* parent)
    : QObject(parent), m_platform(std::move(platform)), m_launchOpenDelay(launchOpenDelay),
      m_watchInterval(watchInterval) {
    m_loginEnabled = m_platform.loginItems.isEnabled();
    m_notchEngine = makeEngine();
    QPointer<AppState> self(this);
    m_notchEngine->setOpenSettings([self] {
        if (self)
            self->showSettings();
    });
}

AppState::~AppState() = default;

LaunchPlan AppState::launch(const QStringList& arguments) {
    checkStravent();

    // The timer belongs to this object, so it stops with it.
    m_watcher.setInterval(m_watchInterval);
    connect(&m_watcher, &QTimer::timeout, this, &AppState::checkStravent);
    m_watcher.start();

    const LaunchPlan plan =
        decideLaunch(arguments, m_platform.defaults.boolValue(welcomedKey).value_or(false));
    if (plan.marksWelcomed)
        m_platform.defaults.setBool(welcomedKey, true);
    if (plan.opens) {
        const std::optional<NotchTool> tool = plan.tool;
        QTimer::singleShot(m_launchOpenDelay, this, [this, tool] { showNotch(tool); });
    }
    return plan;
}

void AppState::checkStravent() {
    m_platform.companion.refresh();
    applyCompanion();
}

void AppState::applyCompanion() {
    const bool claimed = m_platform.companion.claimsNotch();
    if (claimed != m_yielding) {
        observe::assign(this, m_yielding, claimed, &AppState::yieldingToStraventChanged);
        if (claimed)
            m_notchEngine->stop();
        else
            m_notchEngine->start();
        return;
    }
    if (!claimed && !m_notchEngine->isRunning())
        m_notchEngine->start();
}

void AppState::showNotch(std::optional<NotchTool> tool) {
    if (m_yielding) {
        if (m_platform.showPauseAlert)
            m_platform.showPauseAlert();
        return;
    }
    m_notchEngine->open(tool);
}

void AppState::setLaunchAtLogin(bool on) {
    const std::optional<QString> error =
        on ? m_platform.loginItems.registerItem() : m_platform.loginItems.unregisterItem();
    if (error && m_platform.log)
        m_platform.log(QStringLiteral("Plinvar: launch at login failed: ") + *error);
    observe::assign(this, m_loginEnabled, m_platform.loginItems.isEnabled(), &AppState::launchAtLoginChanged);
}

void AppState::toggleNotch() {
    // The menu item is disabled while paused; a stale activation must not open a stopped engine.
    if (!m_yielding)
        m_notchEngine->toggle();
}

void AppState::checkForUpdates() {
    if (m_platform.updater.canCheckForUpdates())
        m_platform.updater.checkForUpdates();
}
