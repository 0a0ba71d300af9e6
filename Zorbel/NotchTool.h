#pragma once

#include <QString>
#include <array>
#include <optional>

enum class NotchTool {
    home,
    nowPlaying,
    clipboard,
    captures,
    calendar,
    shelf,
    aiUsage,
    weather,
    stocks,
    timer,
    teleprompter,
    mirror,
    note,
    system
};

enum class HomeWidget {
    greeting,
    weather,
    nowPlaying,
    events,
    reminders,
    aiUsage,
    timer,
    stocks,
    system,
    clipboard,
    captures,
    note
};

enum class HomeColumn { hidden, left, center, right };

enum class NotchOpenMode { hover, click };

// Catalogue lookups, overloaded per enumeration. `title` is translated through notchStrings on
// every call; `rawValue` and `symbol` never are.
QString rawValue(NotchTool tool);
QString rawValue(HomeWidget widget);
QString rawValue(HomeColumn column);
QString rawValue(NotchOpenMode mode);
QString title(NotchTool tool);
QString title(HomeWidget widget);
QString title(HomeColumn column);
QString title(NotchOpenMode mode);
QString symbol(NotchTool tool);
// The tool a home block stands for and opens (the greeting stands for home itself).
NotchTool tool(HomeWidget widget);

// The English titles, the keys of the text table.
const char* englishTitle(NotchTool tool);
const char* englishTitle(HomeWidget widget);
const char* englishTitle(HomeColumn column);
const char* englishTitle(NotchOpenMode mode);

template <typename E> struct EnumCases;
template <> struct EnumCases<NotchTool> {
    static constexpr std::array<NotchTool, 14> all{
        NotchTool::home,     NotchTool::nowPlaying, NotchTool::clipboard,    NotchTool::captures,
        NotchTool::calendar, NotchTool::shelf,      NotchTool::aiUsage,      NotchTool::weather,
        NotchTool::stocks,   NotchTool::timer,      NotchTool::teleprompter, NotchTool::mirror,
        NotchTool::note,     NotchTool::system};
};
template <> struct EnumCases<HomeWidget> {
    static constexpr std::array<HomeWidget, 12> all{
        HomeWidget::greeting,  HomeWidget::weather,   HomeWidget::nowPlaying, HomeWidget::events,
        HomeWidget::reminders, HomeWidget::aiUsage,   HomeWidget::timer,      HomeWidget::stocks,
        HomeWidget::system,    HomeWidget::clipboard, HomeWidget::captures,   HomeWidget::note};
};
template <> struct EnumCases<HomeColumn> {
    static constexpr std::array<HomeColumn, 4> all{HomeColumn::hidden, HomeColumn::left, HomeColumn::center,
                                                   HomeColumn::right};
};
template <> struct EnumCases<NotchOpenMode> {
    static constexpr std::array<NotchOpenMode, 2> all{NotchOpenMode::hover, NotchOpenMode::click};
};

// All cases in canonical order.
template <typename E> constexpr const auto& allCases() {
    return EnumCases<E>::all;
}

// The case whose raw value is exactly `raw` (case-sensitive, whole string).
template <typename E> std::optional<E> fromRawValue(const QString& raw) {
    for (E value : EnumCases<E>::all)
        if (rawValue(value) == raw)
            return value;
    return std::nullopt;
}
