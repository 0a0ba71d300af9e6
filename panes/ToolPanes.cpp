#include "panes/ToolPanes.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/system/SystemPane.h"
#include "panes/timer/TimerPane.h"

QWidget* makePlaceholderPane(NotchTool tool, QWidget* parent) {
    auto* pane = new PaneMessage(symbol(tool), title(tool), std::nullopt, parent);
    pane->setObjectName(QStringLiteral("pane.") + rawValue(tool));
    return pane;
}

namespace {

QWidget* named(QWidget* pane, NotchTool tool) {
    pane->setObjectName(QStringLiteral("pane.") + rawValue(tool));
    return pane;
}

} // namespace

QWidget* makeToolPane(NotchTool tool, const PaneContext& context, QWidget* parent) {
    switch (tool) {
    case NotchTool::timer:
        return named(new TimerPane(context.services.timer(), context.services, parent), tool);
    case NotchTool::system:
        return named(new SystemPane(context.services.system(), parent), tool);
    // Each tool's pane takes its place here as it is built.
    case NotchTool::home:
    case NotchTool::nowPlaying:
    case NotchTool::clipboard:
    case NotchTool::captures:
    case NotchTool::calendar:
    case NotchTool::shelf:
    case NotchTool::aiUsage:
    case NotchTool::weather:
    case NotchTool::stocks:
    case NotchTool::teleprompter:
    case NotchTool::mirror:
    case NotchTool::note:
        break;
    }
    return makePlaceholderPane(tool, parent);
}
