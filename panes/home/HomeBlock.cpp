/*
 * Turns a widget value into a finished block by way of one compile-time table. The constructor
 * stores the widget and the select callback, then lets the table's builder fill the block, giving
 * it a frame whose callback leads to open(). When that callback runs, open() finds the widget's
 * tool and passes it to select. The click kind comes from the same table, so adding a widget means
 * adding a row at its place in the order.
 */
#include "panes/home/HomeBlock.h"

#include "Zorbel/views/HomeBlockParts.h"
#include "panes/aiusage/AIUsageHomeBlock.h"
#include "panes/calendar/CalendarHomeBlock.h"
#include "panes/captures/CapturesHomeBlock.h"
#include "panes/clipboard/ClipboardHomeBlock.h"
#include "panes/home/GreetingHomeBlock.h"
#include "panes/note/NoteHomeBlock.h"
#include "panes/nowplaying/NowPlayingHomeBlock.h"
#include "panes/stocks/StocksHomeBlock.h"
#include "panes/system/SystemHomeBlock.h"
#include "panes/timer/TimerHomeBlock.h"
#include "panes/weather/WeatherHomeBlock.h"

namespace {

using Kind = HomeBlock::ClickKind;

// What the table says of a click; the timer's kind follows its state.
enum class Click { whole, header, none, wholeWhileActive };

// Holds a plain function pointer and two enum values, which lets the whole table be constexpr and
// checked by the assertions below.
struct BlockRow {
    HomeWidget widget;
    Click click;
    HomeBlockParts::Builder build;
};

// One row per widget, in `HomeWidget` order; the tool a block opens is the catalogue's.
constexpr BlockRow blockRows[] = {
    {HomeWidget::greeting, Click::none, GreetingHomeBlock::build},
    {HomeWidget::weather, Click::whole, WeatherHomeBlock::build},
    {HomeWidget::nowPlaying, Click::none, NowPlayingHomeBlock::build},
    {HomeWidget::events, Click::header, CalendarHomeBlock::buildEvents},
    {HomeWidget::reminders, Click::header, CalendarHomeBlock::buildReminders},
    {HomeWidget::aiUsage, Click::whole, AIUsageHomeBlock::build},
    {HomeWidget::timer, Click::wholeWhileActive, TimerHomeBlock::build},
    {HomeWidget::stocks, Click::whole, StocksHomeBlock::build},
    {HomeWidget::system, Click::whole, SystemHomeBlock::build},
    {HomeWidget::clipboard, Click::header, ClipboardHomeBlock::build},
    {HomeWidget::captures, Click::header, CapturesHomeBlock::build},
    {HomeWidget::note, Click::whole, NoteHomeBlock::build},
};

// Catches a widget added without a row, and makes the index comparison below stay within both
// sequences.
static_assert(std::size(blockRows) == allCases<HomeWidget>().size());

// The lookup goes by position and does not search, so a misplaced row would silently build another
// widget's block. Swapping the greeting and weather rows, for example, makes this false at index 0
// and stops the build.
constexpr bool rowsInOrder() {
    for (std::size_t i = 0; i < std::size(blockRows); ++i)
        if (blockRows[i].widget != allCases<HomeWidget>()[i])
            return false;
    return true;
}
static_assert(rowsInOrder(), "one row per widget, in HomeWidget order");

const BlockRow& rowOf(HomeWidget widget) {
    return blockRows[int(widget)];
}

} // namespace

// The timer state matters only for the wholeWhileActive row: the timer gives wholeBlock when
// active and noSwitch when idle, while weather gives wholeBlock either way.
HomeBlock::ClickKind HomeBlock::clickKind(HomeWidget widget, bool timerActive) {
    switch (rowOf(widget).click) {
    case Click::whole:
        return Kind::wholeBlock;
    case Click::header:
        return Kind::headerOnly;
    case Click::none:
        return Kind::noSwitch;
    case Click::wholeWhileActive:
        return timerActive ? Kind::wholeBlock : Kind::noSwitch;
    }
    return Kind::noSwitch;
}

HomeBlock::HomeBlock(HomeWidget widget, NotchServices& services, Select select, QWidget* parent)
    : QWidget(parent), m_widget(widget), m_select(std::move(select)) {
    setObjectName(QStringLiteral("homeBlock.") + rawValue(widget));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Runs last, since the builder works on this block and its callback reads the members set
    // above. The callback captures this and is valid only as long as the block.
    rowOf(widget).build(HomeBlockParts::Frame(widget, this, services, [this] { open(); }));
}

// Searches all descendants by object name and returns null when none matches.
QWidget* HomeBlock::part(const char* name) const {
    return findChild<QWidget*>(QLatin1String(name));
}

void HomeBlock::open() {
    // The switch replaces the pane this block sits in: take what is needed first, touch nothing after.
    const Select select = m_select;
    const NotchTool target = tool(m_widget);
    // An empty callback is skipped, because calling an empty std::function throws. Only locals are
    // used from here on, as the call may destroy the block and its members.
    if (select)
        select(target);
}
