/*
 * Holds what one display's notch looks like and how the pointer has dealt with it, with a change
 * signal for each value. NotchController writes it from its pointer poll and its open and close
 * commands, and reads the flags back to decide when an open notch may close.
 */
#pragma once

#include "Zorbel/NotchGeometry.h"
#include "Zorbel/NotchTool.h"

#include <QObject>

// Observable notch state of one display.
class NotchScreenModel final : public QObject {
    Q_OBJECT
public:
    explicit NotchScreenModel(const NotchGeometry& geometry, QObject* parent = nullptr)
        : QObject(parent), m_geometry(geometry) {}

    const NotchGeometry& geometry() const { return m_geometry; }
    bool expanded() const { return m_expanded; }
    NotchTool selected() const { return m_selected; }
    bool dropTargeted() const { return m_dropTargeted; }
    bool pointerEntered() const { return m_pointerEntered; }
    bool pinned() const { return m_pinned; }

    void setGeometry(const NotchGeometry& value);
    void setExpanded(bool value); // only NotchController::set
    void setSelected(NotchTool value);
    void setDropTargeted(bool value);
    void setPointerEntered(bool value);
    void setPinned(bool value);
    void togglePinned(); // always changes, always notifies

signals:
    void geometryChanged();
    void expandedChanged();
    void selectedChanged();
    void dropTargetedChanged();
    void pointerEnteredChanged();
    void pinnedChanged();

private:
    NotchGeometry m_geometry;
    bool m_expanded = false;
    NotchTool m_selected = NotchTool::home;
    // While set, the poll does not close an open notch the pointer has left; it clears the flag
    // after two polls with the button up.
    bool m_dropTargeted = false;
    // Starts again at false on each opening or closing; until it is true, the poll closes the
    // notch only on a new press outside.
    bool m_pointerEntered = false;
    // Holds off closing by the poll only; toggle() and collapseAll() still close a pinned notch.
    bool m_pinned = false;
};
