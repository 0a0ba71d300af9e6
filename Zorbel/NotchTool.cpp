/*
 * Holds the fixed wording of the notch's enumerations in one table per enumeration and answers
 * lookups by using the enumerator's number as the row index. A row carries a raw name, which
 * fromRawValue compares against to get back to the enumerator, and an English title, which doubles
 * as the key for the translation. The title overloads go through englishTitle to notchText, so
 * they follow the installed language, while the tables themselves never change.
 */
#include "Zorbel/NotchTool.h"

#include "Zorbel/NotchStrings.h"

namespace {

struct ToolRow {
    const char* raw;
    const char* title;
    const char* symbol;
};

// Rows must stand in the order of NotchTool, since the index is the enumerator's number. The array
// takes its size from the rows, so the compiler reports neither a missing nor a swapped one.
// QT_TRANSLATE_NOOP only marks the text for extraction and leaves the English literal, and its
// context must equal the one notchText uses.
constexpr ToolRow toolRows[] = {
    {"home", QT_TRANSLATE_NOOP("notchStrings", "Home"), "square.grid.2x2.fill"},
    {"nowPlaying", QT_TRANSLATE_NOOP("notchStrings", "Now Playing"), "music.note"},
    {"clipboard", QT_TRANSLATE_NOOP("notchStrings", "Clipboard"), "doc.on.clipboard"},
    {"captures", QT_TRANSLATE_NOOP("notchStrings", "Screenshots"), "camera.viewfinder"},
    {"calendar", QT_TRANSLATE_NOOP("notchStrings", "Calendar"), "calendar"},
    {"shelf", QT_TRANSLATE_NOOP("notchStrings", "Shelf"), "tray.and.arrow.down"},
    {"aiUsage", QT_TRANSLATE_NOOP("notchStrings", "AI Usage"), "sparkles"},
    {"weather", QT_TRANSLATE_NOOP("notchStrings", "Weather"), "cloud.sun"},
    {"stocks", QT_TRANSLATE_NOOP("notchStrings", "Stocks"), "chart.xyaxis.line"},
    {"timer", QT_TRANSLATE_NOOP("notchStrings", "Timer"), "timer"},
    {"teleprompter", QT_TRANSLATE_NOOP("notchStrings", "Teleprompter"), "text.alignleft"},
    {"mirror", QT_TRANSLATE_NOOP("notchStrings", "Mirror"), "camera"},
    {"note", QT_TRANSLATE_NOOP("notchStrings", "Note"), "note.text"},
    {"system", QT_TRANSLATE_NOOP("notchStrings", "System"), "gauge.with.dots.needle.33percent"},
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

// In the order of HomeWidget. Events and reminders both open the calendar, so the way from widget
// to tool cannot be reversed.
constexpr WidgetRow widgetRows[] = {
    {"greeting", QT_TRANSLATE_NOOP("notchStrings", "Greeting and date"), NotchTool::home},
    {"weather", QT_TRANSLATE_NOOP("notchStrings", "Weather"), NotchTool::weather},
    {"nowPlaying", QT_TRANSLATE_NOOP("notchStrings", "Now Playing"), NotchTool::nowPlaying},
    {"events", QT_TRANSLATE_NOOP("notchStrings", "Today's events"), NotchTool::calendar},
    {"reminders", QT_TRANSLATE_NOOP("notchStrings", "Reminders"), NotchTool::calendar},
    {"aiUsage", QT_TRANSLATE_NOOP("notchStrings", "AI Usage"), NotchTool::aiUsage},
    {"timer", QT_TRANSLATE_NOOP("notchStrings", "Timer"), NotchTool::timer},
    {"stocks", QT_TRANSLATE_NOOP("notchStrings", "Stocks"), NotchTool::stocks},
    {"system", QT_TRANSLATE_NOOP("notchStrings", "System"), NotchTool::system},
    {"clipboard", QT_TRANSLATE_NOOP("notchStrings", "Latest copies"), NotchTool::clipboard},
    {"captures", QT_TRANSLATE_NOOP("notchStrings", "Latest screenshots"), NotchTool::captures},
    {"note", QT_TRANSLATE_NOOP("notchStrings", "Note"), NotchTool::note},
};

// Raw name and title are independent: "center" is shown as "Centre", and rewording a title leaves
// the raw name valid.
constexpr NamedRow columnRows[] = {
    {"hidden", QT_TRANSLATE_NOOP("notchStrings", "Hidden")},
    {"left", QT_TRANSLATE_NOOP("notchStrings", "Left")},
    {"center", QT_TRANSLATE_NOOP("notchStrings", "Centre")},
    {"right", QT_TRANSLATE_NOOP("notchStrings", "Right")},
};

constexpr NamedRow modeRows[] = {
    {"hover", QT_TRANSLATE_NOOP("notchStrings", "On hover")},
    {"click", QT_TRANSLATE_NOOP("notchStrings", "On click")},
};

} // namespace

// The index is not checked, here or in the lookups below, so the argument must be a declared
// enumerator. Raw names must be unique within their table, because fromRawValue returns the first
// match.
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

// Goes through the table because the two enumerations number their cases differently:
// HomeWidget::weather is 1, while NotchTool::weather is 7 and 1 is nowPlaying.
NotchTool tool(HomeWidget widget) {
    return widgetRows[int(widget)].tool;
}

QString symbol(NotchTool tool) {
    return QString::fromLatin1(toolRows[int(tool)].symbol);
}
