#include "panes/ToolPanes.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/aiusage/AIUsagePane.h"

QWidget* makePlaceholderPane(NotchTool tool, QWidget* parent) {
    auto* pane = new PaneMessage(symbol(tool), title(tool), std::nullopt, parent);
    pane->setObjectName(QStringLiteral("pane.") + rawValue(tool));
    return pane;
}

QWidget* makeToolPane(NotchTool tool, const PaneContext& context, QWidget* parent) {
    switch (tool) {
    case NotchTool::aiUsage: {
        NotchServices& services = context.services;
        auto* pane = new AIUsagePane(services.aiUsage(), services.settings(), services.now(), parent);
        QObject::connect(&services, &NotchServices::nowChanged, pane,
                         [pane, &services] { pane->setNow(services.now()); });
        return pane;
    }
    // Each tool's pane takes its place here as it is built.
    case NotchTool::home:
    case NotchTool::nowPlaying:
    case NotchTool::clipboard:
    case NotchTool::captures:
    case NotchTool::calendar:
    case NotchTool::shelf:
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
