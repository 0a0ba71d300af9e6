/*
 * Turns a NotchTool into the widget that shows it. makeToolPane() asks build() for the tool's own
 * pane, which is constructed with the models it needs from the NotchServices in the context. When
 * build() returns null, a placeholder with the tool's symbol and title steps in, so a caller need
 * not handle a missing pane. On both paths the widget is named "pane." followed by the tool's raw
 * value.
 */
#include "panes/ToolPanes.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/aiusage/AIUsagePane.h"
#include "panes/calendar/CalendarPane.h"
#include "panes/captures/CapturesPane.h"
#include "panes/clipboard/ClipboardPane.h"
#include "panes/mirror/MirrorPane.h"
#include "panes/note/NotePane.h"
#include "panes/nowplaying/NowPlayingPane.h"
#include "panes/shelf/ShelfPane.h"
#include "panes/stocks/StocksPane.h"
#include "panes/system/SystemPane.h"
#include "panes/teleprompter/TeleprompterPane.h"
#include "panes/timer/TimerPane.h"
#include "panes/weather/WeatherPane.h"

QWidget* makePlaceholderPane(NotchTool tool, QWidget* parent) {
    auto* pane = new PaneMessage(symbol(tool), title(tool), std::nullopt, parent);
    pane->setObjectName(QStringLiteral("pane.") + rawValue(tool));
    return pane;
}

namespace {

// Returns null for a tool without a pane of its own, which makeToolPane() takes as the sign to use
// the placeholder. The switch has no default case, so a compiler that checks enum switches can
// point out a new tool that was not added here.
QWidget* build(NotchTool tool, const PaneContext& context, QWidget* parent) {
    NotchServices& services = context.services;
    switch (tool) {
    case NotchTool::aiUsage: {
        auto* pane = new AIUsagePane(services.aiUsage(), services.settings(), services.now(), parent);
        // The pane is given the time as a value, so later times must be pushed into it. With the
        // pane as context object the connection ends when the pane is destroyed, and the captured
        // services are the sender itself, so the lambda cannot outlive either.
        QObject::connect(&services, &NotchServices::nowChanged, pane,
                         [pane, &services] { pane->setNow(services.now()); });
        return pane;
    }
    case NotchTool::nowPlaying:
        return new NowPlayingPane(services.nowPlaying(), false, services.privacy(), parent);
    case NotchTool::calendar:
        return new CalendarPane(services.calendar(), services.privacy(), parent);
    case NotchTool::weather:
        return new WeatherPane(services.weather(), services.settings(), parent);
    case NotchTool::stocks:
        return new StocksPane(services.stocks(), services.settings(), parent);
    case NotchTool::timer:
        return new TimerPane(services.timer(), services, parent);
    case NotchTool::teleprompter:
        return new TeleprompterPane(services.prompter(), services.settings(), context.model, parent);
    case NotchTool::mirror:
        return new MirrorPane(services.mirror(), services.privacy(), parent);
    case NotchTool::note:
        return new NotePane(services.settings(), parent);
    case NotchTool::system:
        return new SystemPane(services.system(), parent);
    case NotchTool::clipboard:
        return new ClipboardPane(services.clipboard(), services.settings(), services, parent);
    case NotchTool::captures:
        return new CapturesPane(services.captures(), services.shelf(), parent);
    case NotchTool::shelf:
        return new ShelfPane(services.shelf(), context.model, parent);
    // Each tool's pane takes its place here as it is built.
    case NotchTool::home:
        // Leaves the switch for the null below, so home gets the placeholder.
        break;
    }
    return nullptr;
}

} // namespace

QWidget* makeToolPane(NotchTool tool, const PaneContext& context, QWidget* parent) {
    QWidget* pane = build(tool, context, parent);
    if (!pane)
        return makePlaceholderPane(tool, parent);
    // Set after construction, so it replaces a name the pane gave itself in its constructor.
    pane->setObjectName(QStringLiteral("pane.") + rawValue(tool));
    return pane;
}
