#include "panes/ToolPanes.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/nowplaying/NowPlayingPane.h"

QWidget* makePlaceholderPane(NotchTool tool, QWidget* parent) {
    auto* pane = new PaneMessage(symbol(tool), title(tool), std::nullopt, parent);
    pane->setObjectName(QStringLiteral("pane.") + rawValue(tool));
    return pane;
}

QWidget* makeToolPane(NotchTool tool, const PaneContext& context, QWidget* parent) {
    switch (tool) {
    case NotchTool::nowPlaying:
        return new NowPlayingPane(context.services.nowPlaying(), false, context.services.privacy(), parent);
    // Each tool's pane takes its place here as it is built.
    case NotchTool::home:
    case NotchTool::clipboard:
    case NotchTool::captures:
    case NotchTool::calendar:
    case NotchTool::shelf:
    case NotchTool::aiUsage:
    case NotchTool::weather:
    case NotchTool::stocks:
    case NotchTool::timer:
    case NotchTool::teleprompter:
    case NotchTool::mirror:
    case NotchTool::note:
    case NotchTool::system:
        break;
    }
    return makePlaceholderPane(tool, parent);
}
