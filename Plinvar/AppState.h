#pragma once

#include "Plinvar/AppEngine.h"
#include "Plinvar/LaunchDecision.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

class CompanionApp;
class DefaultsStore;
class LoginItems;
class Updater;

// The platform services the application state relies on, built by the composition root.
struct AppPlatform {
    Updater& updater;
    LoginItems& loginItems;
    CompanionApp& companion;
    DefaultsStore& defaults;                 // the store under the settings; holds the first-run flag
    std::function<void(const QString&)> log; // one line to the system log
    std::function<void()> showPauseAlert;    // tells the user why the notch does not open
};

// The running application: owns the notch engine, keeps the launch-at-login flag and pauses the
// engine while the companion application claims the notch. Made once by the composition root.
class AppState final : public QObject {
    Q_OBJECT
public:
    using EngineFactory = std::function<std::unique_ptr<AppEngine>()>;

    // Reads the launch-at-login state, then builds the engine (not started yet) and gives it the
    // open-settings action.
    AppState(AppPlatform platform, const EngineFactory& makeEngine,
             std::chrono::milliseconds launchOpenDelay = std::chrono::seconds(1), QObject* parent = nullptr);
    ~AppState() override;

    // Runs the companion check, starts its 3-second watcher and, as the command line and the
    // first-run flag decide, opens the notch after the launch delay. Returns what was decided.
    LaunchPlan launch(const QStringList& arguments);

    AppEngine& engine() const { return *notchEngine; }
    NotchController* controller() const { return notchEngine->controller(); }
    Updater& updater() const { return platform.updater; }

    bool launchAtLogin() const { return loginEnabled; }
    bool yieldingToStravent() const { return yielding; }

    // Asks whether the companion runs and applies what is known now.
    void checkStravent();
    // Applies the companion's last known state; also when a late answer arrives.
    void applyCompanion();
    // Opens the notch, or explains the pause while the companion claims it.
    void showNotch(std::optional<NotchTool> tool);
    // The program was started again while running, with this command line: "--open" names the tool
    // as it does at start-up; without it the notch opens on its current tool.
    void reopen(const QStringList& arguments = {}) { showNotch(decideLaunch(arguments, true).tool); }
    void setLaunchAtLogin(bool on);
    void toggleNotch();
    void checkForUpdates();
    void showSettings() { emit settingsRequested(); }

    static constexpr int watchIntervalMs = 3000;

signals:
    void launchAtLoginChanged();
    void yieldingToStraventChanged();
    void settingsRequested();

private:
    AppPlatform platform;
    std::unique_ptr<AppEngine> notchEngine;
    bool loginEnabled = false;
    bool yielding = false;
    QTimer watcher;
    std::chrono::milliseconds launchOpenDelay;
};
