#include "panes/ToolPanes.h"

#include "Zorbel/NotchServices.h"
#include "Zorbel/views/PaneMessage.h"
#include "panes/mirror/MirrorPane.h"
#include "panes/note/NotePane.h"
#include "panes/system/SystemPane.h"
#include "panes/teleprompter/TeleprompterPane.h"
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
    case NotchTool::mirror:
        return named(new MirrorPane(context.services.mirror(), context.services.privacy(), parent), tool);
    case NotchTool::note:
        return named(new NotePane(context.services.settings(), parent), tool);
    case NotchTool::teleprompter:
        return named(new TeleprompterPane(context.services.prompter(), context.services.settings(),
                                          context.model, parent),
                     tool);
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
        break;
    }
    return makePlaceholderPane(tool, parent);
}
