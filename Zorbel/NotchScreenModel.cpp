/*
 * Writes the state of one display's notch, handing each field to an observe helper together with
 * its change signal. The setters are independent of each other: setExpanded() neither resets the
 * pointer flag nor informs the hub. NotchController::set does both around it, so opening or
 * closing a notch has to go through there.
 */
#include "Zorbel/NotchScreenModel.h"

#include "Zorbel/Observe.h"

void NotchScreenModel::setGeometry(const NotchGeometry& value) {
    observe::assign(this, m_geometry, value, &NotchScreenModel::geometryChanged);
}
void NotchScreenModel::setExpanded(bool value) {
    observe::assign(this, m_expanded, value, &NotchScreenModel::expandedChanged);
}
void NotchScreenModel::setSelected(NotchTool value) {
    observe::assign(this, m_selected, value, &NotchScreenModel::selectedChanged);
}
void NotchScreenModel::setDropTargeted(bool value) {
    observe::assign(this, m_dropTargeted, value, &NotchScreenModel::dropTargetedChanged);
}
void NotchScreenModel::setPointerEntered(bool value) {
    observe::assign(this, m_pointerEntered, value, &NotchScreenModel::pointerEnteredChanged);
}
void NotchScreenModel::setPinned(bool value) {
    observe::assign(this, m_pinned, value, &NotchScreenModel::pinnedChanged);
}
// The new value comes from the current one, so the field is edited in place rather than assigned.
void NotchScreenModel::togglePinned() {
    observe::edit(
        this, m_pinned, [](bool& pinned) { pinned = !pinned; }, &NotchScreenModel::pinnedChanged);
}
