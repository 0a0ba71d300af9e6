#include "Zorbel/NotchController.h"

#include "Zorbel/GlobalHotkey.h"
#include "Zorbel/Logging.h"
#include "Zorbel/NotchGeometry.h"
#include "Zorbel/NotchScreenModel.h"
#include "Zorbel/NotchServices.h"
#include "Zorbel/NotchSettings.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {

NotchRect toNotchRect(const QRectF& rect) {
    return NotchRect{rect.x(), rect.y(), rect.width(), rect.height()};
}

QRectF toQRectF(const NotchRect& rect) {
    return QRectF(rect.x, rect.y, rect.width, rect.height);
}

ScreenShape shapeOf(const ScreenInfo& screen) {
    ScreenShape shape;
    shape.frame = toNotchRect(screen.frame);
    shape.topInset = screen.topInset;
    if (screen.auxiliaryTopLeftArea)
        shape.auxiliaryTopLeftArea = toNotchRect(*screen.auxiliaryTopLeftArea);
    if (screen.auxiliaryTopRightArea)
        shape.auxiliaryTopRightArea = toNotchRect(*screen.auxiliaryTopRightArea);
    return shape;
}

NotchTool firstTool(const NotchSettings& settings) {
    return settings.tools().isEmpty() ? NotchTool::note : settings.tools().first();
}

// The display test of the toggle, unflipped: x in [minX, maxX), y in (minY, maxY], so a pointer on a
// display's top edge belongs to it.
bool screenContains(const QRectF& frame, const QPointF& point) {
    return point.x() >= frame.x() && point.x() < frame.x() + frame.width() && point.y() > frame.y() &&
           point.y() <= frame.y() + frame.height();
}

} // namespace

NotchController::NotchController(NotchSettings& settings, NotchBranding branding, NotchPlatform platform,
                                 QObject* parent)
    : QObject(parent), m_platform(std::move(platform)), m_hotkeys(m_platform.hotkeys) {
    m_services = std::make_unique<NotchServices>(settings, std::move(branding), m_platform);
    connect(m_services.get(), &NotchServices::collapseAllRequested, this, &NotchController::collapseAll);
}

NotchController::~NotchController() {
    // Panels and their views go before the models and the hub they show.
    m_notches.clear();
}

NotchSettings& NotchController::settings() const {
    return m_services->settings();
}

void NotchController::start() {
    if (m_running)
        return;
    m_running = true;
    rebuildPanels();
    // The panels are shown first and the tool services start from the event loop, once the closed
    // notch could draw: the first tick, the screenshot watch and the first player query do not hold
    // up its first frame. The closed notch's own models (timer, screenshots, music, clipboard) record
    // from that moment on, before anything is opened.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_running)
                m_services->start();
        },
        Qt::QueuedConnection);
    m_screenObserver = connect(&m_platform.screens, &Screens::changed, this, &NotchController::rebuildPanels);
    m_poller = std::make_unique<QTimer>();
    m_poller->setTimerType(Qt::PreciseTimer);
    m_poller->setInterval(pollIntervalMs);
    connect(m_poller.get(), &QTimer::timeout, this, &NotchController::trackPointer);
    m_poller->start();
    applyShortcut();
}

void NotchController::stop() {
    if (!m_running)
        return;
    m_running = false;
    m_poller.reset();
    disconnect(m_screenObserver);
    m_hotkey.reset();
    // Close the open notches first, so the hub does not go on believing a panel is open.
    collapseAll();
    m_services->stop();
    while (!m_notches.empty())
        remove(m_notches.begin());
}

void NotchController::settingsChanged() {
    if (!m_running)
        return;
    rebuildPanels();
    applyShortcut();
}

void NotchController::applyShortcut() {
    if (settings().shortcutEnabled()) {
        if (m_hotkey)
            return;
        m_hotkey =
            m_hotkeys.add(GlobalHotkey::keyCodeN, GlobalHotkey::commandOptionControl, [this] { toggle(); });
        if (!m_hotkey)
            qCDebug(lcEngine) << "the system refused the global shortcut";
        return;
    }
    m_hotkey.reset();
}

QList<ScreenInfo> NotchController::wantedScreens() const {
    const QList<ScreenInfo> all = m_platform.screens.screens();
    QList<ScreenInfo> candidates;
    if (settings().allDisplays()) {
        candidates = all;
    } else {
        auto notched =
            std::find_if(all.begin(), all.end(), [](const ScreenInfo& s) { return s.topInset > 0; });
        if (notched != all.end()) {
            candidates.append(*notched);
        } else if (const auto main = m_platform.screens.mainScreen()) {
            auto found =
                std::find_if(all.begin(), all.end(), [&](const ScreenInfo& s) { return s.id == *main; });
            if (found != all.end())
                candidates.append(*found);
        }
    }
    if (settings().showWithoutNotch())
        return candidates;
    QList<ScreenInfo> notchedOnly;
    for (const ScreenInfo& screen : candidates)
        if (screen.topInset > 0)
            notchedOnly.append(screen);
    return notchedOnly;
}

void NotchController::remove(std::map<quint64, Entry>::iterator entry) {
    // A panel that goes while open would leave the hub believing it still shows a tool.
    if (entry->second.model->expanded())
        set(*entry->second.model, false);
    entry->second.panel->orderOut();
    m_hoverStart.erase(entry->first);
    m_leaveStart.erase(entry->first);
    m_notches.erase(entry);
}

void NotchController::rebuildPanels() {
    const QList<ScreenInfo> screens = wantedScreens();
    for (auto it = m_notches.begin(); it != m_notches.end();) {
        const quint64 id = it->first;
        const bool wanted =
            std::any_of(screens.begin(), screens.end(), [id](const ScreenInfo& s) { return s.id == id; });
        auto next = std::next(it);
        if (!wanted)
            remove(it);
        it = next;
    }
    for (const ScreenInfo& screen : screens) {
        const NotchGeometry geometry(shapeOf(screen));
        auto found = m_notches.find(screen.id);
        if (found != m_notches.end()) {
            found->second.model->setGeometry(geometry);
            found->second.panel->setFrame(toQRectF(geometry.panelFrame()));
            continue;
        }
        Entry entry;
        entry.screen = screen.id;
        entry.model = std::make_unique<NotchScreenModel>(geometry);
        entry.model->setSelected(firstTool(settings()));
        entry.panel = m_platform.makePanel(*entry.model, *m_services);
        if (!entry.panel)
            continue;
        entry.panel->setIgnoresMouse(true);
        entry.panel->setFrame(toQRectF(geometry.panelFrame()));
        entry.panel->orderFront();
        m_notches.emplace(screen.id, std::move(entry));
    }
}

void NotchController::trackPointer() {
    const QPointF location = m_platform.pointer.location();
    const bool pressed = m_platform.pointer.leftButtonPressed();
    const bool newPress = pressed && !m_wasPressed;
    // Up now and at the last poll too: no drag is under way, and a drop right after a release has
    // had its moment.
    const bool releasedForGood = !pressed && !m_wasPressed;
    m_wasPressed = pressed;
    const bool activity = m_services->hasActivity();
    const double now = m_platform.clock.monotonicSeconds();

    for (auto& [id, entry] : m_notches) {
        NotchScreenModel& model = *entry.model;
        // A drag whose source died without a leave must not keep the panel open, nor let the probe
        // (which follows this flag) turn a later press into a file drag.
        if (releasedForGood && model.dropTargeted())
            model.setDropTargeted(false);
        const NotchRect rect = model.geometry().hitRect(model.expanded(), activity);
        const bool hit = rect.contains(location.x(), location.y());
        entry.panel->setIgnoresMouse(!hit);

        if (model.expanded()) {
            if (hit)
                model.setPointerEntered(true);
            if (model.pinned())
                continue;
            if (!model.pointerEntered()) {
                // Opened by a command or a drag and never entered: a new press elsewhere closes it.
                if (newPress && !hit)
                    set(model, false);
                continue;
            }
            if (pressed || hit || model.dropTargeted()) {
                m_leaveStart.erase(id);
                continue;
            }
            auto left = m_leaveStart.try_emplace(id, now).first;
            if (now - left->second > leaveDelay) {
                set(model, false);
                m_leaveStart.erase(id);
            }
            continue;
        }

        // A file dragged in from elsewhere: the button was already down at the previous poll.
        if (pressed && hit && !newPress && settings().isEnabled(NotchTool::shelf) &&
            m_platform.dragProbe.carriesFileURLs()) {
            model.setSelected(NotchTool::shelf);
            set(model, true);
            continue;
        }
        if (settings().openMode() == NotchOpenMode::click) {
            if (hit && newPress)
                set(model, true);
            continue;
        }
        if (pressed || !hit) {
            m_hoverStart.erase(id);
            continue;
        }
        auto rest = m_hoverStart.try_emplace(id, now).first;
        if (now - rest->second >= settings().hoverDelay()) {
            set(model, true);
            m_hoverStart.erase(id);
        }
    }
}

void NotchController::set(NotchScreenModel& model, bool expanded) {
    if (model.expanded() == expanded)
        return;
    if (expanded && !settings().isEnabled(model.selected()))
        model.setSelected(firstTool(settings()));
    model.setExpanded(expanded);
    model.setPointerEntered(false);
    if (!expanded) {
        for (const auto& [id, entry] : m_notches) {
            if (entry.model->expanded()) {
                m_services->show(entry.model->selected());
                return;
            }
        }
        m_services->setAnyExpanded(false);
        m_services->show(std::nullopt);
        return;
    }
    m_services->setAnyExpanded(true);
    m_services->show(model.selected());
    m_platform.haptics.performAlignment();
}

NotchController::Entry* NotchController::mainEntry() {
    if (const auto main = m_platform.screens.mainScreen()) {
        auto found = m_notches.find(*main);
        if (found != m_notches.end())
            return &found->second;
    }
    return m_notches.empty() ? nullptr : &m_notches.begin()->second;
}

void NotchController::open(std::optional<NotchTool> tool) {
    Entry* entry = mainEntry();
    if (!entry)
        return;
    NotchScreenModel& model = *entry->model;
    const NotchTool before = model.selected();
    if (tool && settings().isEnabled(*tool))
        model.setSelected(*tool);
    if (model.expanded()) {
        // Already open on another tool: the hub must follow, or it keeps serving the old one (a camera
        // left running behind another pane).
        if (model.selected() != before)
            m_services->show(model.selected());
        return;
    }
    set(model, true);
}

void NotchController::toggle() {
    const QPointF location = m_platform.pointer.location();
    const QList<ScreenInfo> screens = m_platform.screens.screens();
    std::optional<quint64> target;
    for (const ScreenInfo& screen : screens) {
        if (screenContains(screen.frame, location)) {
            target = screen.id;
            break;
        }
    }
    if (!target)
        target = m_platform.screens.mainScreen();
    if (!target)
        return;
    auto found = m_notches.find(*target);
    Entry* entry = found != m_notches.end() ? &found->second
                                            : (m_notches.empty() ? nullptr : &m_notches.begin()->second);
    if (!entry)
        return;
    set(*entry->model, !entry->model->expanded());
}

void NotchController::collapseAll() {
    for (auto& [id, entry] : m_notches)
        if (entry.model->expanded())
            set(*entry.model, false);
}

QList<NotchScreenModel*> NotchController::models() const {
    QList<NotchScreenModel*> result;
    for (const auto& [id, entry] : m_notches)
        result.append(entry.model.get());
    return result;
}

NotchScreenModel* NotchController::model(quint64 screen) const {
    auto found = m_notches.find(screen);
    return found == m_notches.end() ? nullptr : found->second.model.get();
}
