#include "panes/ToolPanes.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/clipboard/ClipboardPane.h"

QWidget* makePlaceholderPane(NotchTool tool, QWidget* parent) {
    auto* pane = new PaneMessage(symbol(tool), title(tool), std::nullopt, parent);
    pane->setObjectName(QStringLiteral("pane.") + rawValue(tool));
    return pane;
}

QWidget* makeToolPane(NotchTool tool, const PaneContext& context, QWidget* parent) {
    Q_UNUSED(context);
    switch (tool) {
    case NotchTool::clipboard:
        return new ClipboardPane(context.services.clipboard(), context.services.settings(), context.services,
                                 parent);
    // Each tool's pane takes its place here as it is built.
    case NotchTool::home:
    case NotchTool::nowPlaying:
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
