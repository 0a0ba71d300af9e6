#include "panes/ToolPanes.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/captures/CapturesPane.h"
#include "panes/shelf/ShelfPane.h"

QWidget* makePlaceholderPane(NotchTool tool, QWidget* parent) {
    auto* pane = new PaneMessage(symbol(tool), title(tool), std::nullopt, parent);
    pane->setObjectName(QStringLiteral("pane.") + rawValue(tool));
    return pane;
}

QWidget* makeToolPane(NotchTool tool, const PaneContext& context, QWidget* parent) {
    switch (tool) {
    case NotchTool::captures:
        return new CapturesPane(context.services.captures(), context.services.shelf(), parent);
    case NotchTool::shelf:
        return new ShelfPane(context.services.shelf(), context.model, parent);
    // Each tool's pane takes its place here as it is built.
    case NotchTool::home:
    case NotchTool::nowPlaying:
    case NotchTool::clipboard:
    case NotchTool::calendar:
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
