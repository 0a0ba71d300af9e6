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

constexpr NamedRow widgetRows[] = {
    {"greeting", "Greeting and date"},
    {"weather", "Weather"},
    {"nowPlaying", "Now Playing"},
    {"events", "Today's events"},
    {"reminders", "Reminders"},
    {"aiUsage", "AI Usage"},
    {"timer", "Timer"},
    {"stocks", "Stocks"},
    {"system", "System"},
    {"clipboard", "Latest copies"},
    {"captures", "Latest screenshots"},
    {"note", "Note"},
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

QString symbol(NotchTool tool) {
    return QString::fromLatin1(toolRows[int(tool)].symbol);
}
