#include "panes/ToolPanes.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/aiusage/AIUsagePane.h"
#include "panes/calendar/CalendarPane.h"
#include "panes/stocks/StocksPane.h"
#include "panes/weather/WeatherPane.h"
#include "panes/nowplaying/NowPlayingPane.h"

QWidget* makePlaceholderPane(NotchTool tool, QWidget* parent) {
    auto* pane = new PaneMessage(symbol(tool), title(tool), std::nullopt, parent);
    pane->setObjectName(QStringLiteral("pane.") + rawValue(tool));
    return pane;
}

QWidget* makeToolPane(NotchTool tool, const PaneContext& context, QWidget* parent) {
    NotchServices& services = context.services;
    switch (tool) {
    case NotchTool::aiUsage: {
        auto* pane = new AIUsagePane(services.aiUsage(), services.settings(), services.now(), parent);
        QObject::connect(&services, &NotchServices::nowChanged, pane,
                         [pane, &services] { pane->setNow(services.now()); });
        return pane;
    }
    case NotchTool::calendar:
        return new CalendarPane(services.calendar(), services.privacy(), parent);
    case NotchTool::weather:
        return new WeatherPane(services.weather(), services.settings(), parent);
    case NotchTool::stocks:
        return new StocksPane(services.stocks(), services.settings(), parent);
    case NotchTool::nowPlaying:
        return new NowPlayingPane(services.nowPlaying(), false, services.privacy(), parent);
    // Each tool's pane takes its place here as it is built.
    case NotchTool::home:
    case NotchTool::clipboard:
    case NotchTool::captures:
    case NotchTool::shelf:
    case NotchTool::timer:
    case NotchTool::teleprompter:
    case NotchTool::mirror:
    case NotchTool::note:
    case NotchTool::system:
        break;
    }
    return makePlaceholderPane(tool, parent);
}
