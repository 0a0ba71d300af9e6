#pragma once

#include "Zorbel/GlobalHotkey.h"
#include "Zorbel/NotchBranding.h"
#include "Zorbel/NotchPlatform.h"
#include "Zorbel/NotchTool.h"

#include <QObject>
#include <QPointF>
#include <map>
#include <memory>
#include <optional>

class NotchScreenModel;
class NotchServices;
class NotchSettings;
class QTimer;
struct ScreenInfo;

// The engine (the word means this class and what it owns throughout the code): the hub
// (NotchServices), one panel per wanted display with its screen model, the pointer poll and the
// global shortcut. The only writer of a notch's `expanded` and of the hub's `anyExpanded`.
class NotchController final : public QObject {
    Q_OBJECT
public:
    NotchController(NotchSettings& settings, NotchBranding branding, NotchPlatform platform,
                    QObject* parent = nullptr);
    ~NotchController() override;

    void start();
    void stop();
    bool isRunning() const { return m_running; }
    // After a change of the display or shortcut settings.
    void settingsChanged();

    NotchServices& services() const { return *m_services; }
    NotchSettings& settings() const;

    // Opens the main display's notch, on `tool` when it is given and enabled.
    void open(std::optional<NotchTool> tool = std::nullopt);
    // Opens or closes the notch of the display under the pointer.
    void toggle();
    // Closes every open notch, pinned ones too.
    void collapseAll();
    // Opens or closes one display's notch and tells the hub what is visible now.
    void set(NotchScreenModel& model, bool expanded);

    // The 1/30 s poll; public so tests can drive it with a fake clock.
    void trackPointer();

    // Read access for tests and the composition root.
    QList<NotchScreenModel*> models() const;
    NotchScreenModel* model(quint64 screen) const;

    static constexpr int pollIntervalMs = 33; // 1/30 s
    static constexpr double leaveDelay = 0.25;

private:
    struct Entry {
        quint64 screen = 0;
        // Declared before the panel, so the panel and the view inside it go first.
        std::unique_ptr<NotchScreenModel> model;
        std::unique_ptr<PanelWindow> panel;
    };

    void applyShortcut();
    QList<ScreenInfo> wantedScreens() const;
    void rebuildPanels();
    void remove(std::map<quint64, Entry>::iterator entry);
    Entry* mainEntry();

    NotchPlatform m_platform;
    GlobalHotkey m_hotkeys;
    std::unique_ptr<NotchServices> m_services;
    bool m_running = false;
    std::map<quint64, Entry> m_notches;
    std::unique_ptr<QTimer> m_poller;
    QMetaObject::Connection m_screenObserver;
    std::map<quint64, double> m_hoverStart; // monotonic seconds
    std::map<quint64, double> m_leaveStart;
    bool m_wasPressed = false;
    GlobalHotkey::Shortcut m_hotkey; // after the dispatcher it unregisters from
};
