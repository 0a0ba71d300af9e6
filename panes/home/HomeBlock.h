#pragma once

#include "Zorbel/NotchTool.h"

#include <QWidget>
#include <functional>

class NotchServices;

// One block of the home dashboard: a compact view of one tool (or the greeting). Each tool builds
// its own block in its folder (`panes/<tool>/<Tool>HomeBlock`); this shell looks the builder and
// the click kind up in one table and gives the block its tool switch.
class HomeBlock final : public QWidget {
    Q_OBJECT
public:
    using Select = std::function<void(NotchTool)>;

    HomeBlock(HomeWidget widget, NotchServices& services, Select select, QWidget* parent = nullptr);

    HomeWidget widget() const { return m_widget; }

    // How a block answers a click.
    enum class ClickKind {
        wholeBlock, // the whole block is one plain button that opens the tool
        headerOnly, // the section header opens the tool; the rows have controls of their own
        noSwitch,   // nothing in the block opens a tool
    };
    // The timer's block opens the timer only while it runs or is paused; idle, it starts one instead.
    static ClickKind clickKind(HomeWidget widget, bool timerActive);

    // A named part of the block ("focus", "open", "greeting"…), for tests.
    QWidget* part(const char* name) const;

private:
    // Calls `select` for the block's tool; the block may be gone when it returns.
    void open();

    HomeWidget m_widget;
    Select m_select;
};
