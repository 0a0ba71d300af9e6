#include "Zorbel/NotchTool.h"

#include "Zorbel/NotchStrings.h"

namespace {

struct ToolRow {
    const char* raw;
    const char* title;
    const char* symbol;
};

constexpr ToolRow toolRows[] = {
    {"home", "Home", "square.grid.2x2.fill"},
    {"nowPlaying", "Now Playing", "music.note"},
    {"clipboard", "Clipboard", "doc.on.clipboard"},
    {"captures", "Screenshots", "camera.viewfinder"},
    {"calendar", "Calendar", "calendar"},
    {"shelf", "Shelf", "tray.and.arrow.down"},
    {"aiUsage", "AI Usage", "sparkles"},
    {"weather", "Weather", "cloud.sun"},
    {"stocks", "Stocks", "chart.xyaxis.line"},
    {"timer", "Timer", "timer"},
    {"teleprompter", "Teleprompter", "text.alignleft"},
    {"mirror", "Mirror", "camera"},
    {"note", "Note", "note.text"},
    {"system", "System", "gauge.with.dots.needle.33percent"},
};

struct NamedRow {
    const char* raw;
    const char* title;
};

struct WidgetRow {
    const char* raw;
    const char* title;
    NotchTool tool; // the tool a click on the block opens
};

constexpr WidgetRow widgetRows[] = {
    {"greeting", "Greeting and date", NotchTool::home},
    {"weather", "Weather", NotchTool::weather},
    {"nowPlaying", "Now Playing", NotchTool::nowPlaying},
    {"events", "Today's events", NotchTool::calendar},
    {"reminders", "Reminders", NotchTool::calendar},
    {"aiUsage", "AI Usage", NotchTool::aiUsage},
    {"timer", "Timer", NotchTool::timer},
    {"stocks", "Stocks", NotchTool::stocks},
    {"system", "System", NotchTool::system},
    {"clipboard", "Latest copies", NotchTool::clipboard},
    {"captures", "Latest screenshots", NotchTool::captures},
    {"note", "Note", NotchTool::note},
};

constexpr NamedRow columnRows[] = {
    {"hidden", "Hidden"},
    {"left", "Left"},
    {"center", "Centre"},
    {"right", "Right"},
};

constexpr NamedRow modeRows[] = {
    {"hover", "On hover"},
    {"click", "On click"},
};

} // namespace

QString rawValue(NotchTool tool) {
    return QString::fromLatin1(toolRows[int(tool)].raw);
}
QString rawValue(HomeWidget widget) {
    return QString::fromLatin1(widgetRows[int(widget)].raw);
}
QString rawValue(HomeColumn column) {
    return QString::fromLatin1(columnRows[int(column)].raw);
}
QString rawValue(NotchOpenMode mode) {
    return QString::fromLatin1(modeRows[int(mode)].raw);
}

const char* englishTitle(NotchTool tool) {
    return toolRows[int(tool)].title;
}
const char* englishTitle(HomeWidget widget) {
    return widgetRows[int(widget)].title;
}
const char* englishTitle(HomeColumn column) {
    return columnRows[int(column)].title;
}
const char* englishTitle(NotchOpenMode mode) {
    return modeRows[int(mode)].title;
}

QString title(NotchTool tool) {
    return notchText(englishTitle(tool));
}
QString title(HomeWidget widget) {
    return notchText(englishTitle(widget));
}
QString title(HomeColumn column) {
    return notchText(englishTitle(column));
}
QString title(NotchOpenMode mode) {
    return notchText(englishTitle(mode));
}

NotchTool tool(HomeWidget widget) {
    return widgetRows[int(widget)].tool;
}

QString symbol(NotchTool tool) {
    return QString::fromLatin1(toolRows[int(tool)].symbol);
}
