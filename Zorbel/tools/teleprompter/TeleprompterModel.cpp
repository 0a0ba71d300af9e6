/*
 * Keeps the play, edit and scroll state, reporting changes through its signals, and bounds stored
 * speeds and text sizes before they are used.
 */
#include "Zorbel/tools/teleprompter/TeleprompterModel.h"

#include "Zorbel/Observe.h"

#include <algorithm>
#include <cmath>

namespace {

double inUse(double stored, double fallback, double low, double high) {
    // Tested before the clamp, which would let NaN through and turn an infinity into a bound
    // instead of the fallback. A stored speed of 120 becomes 90, while NaN becomes 28.
    if (!std::isfinite(stored))
        return fallback;
    return std::clamp(stored, low, high);
}

} // namespace

void TeleprompterModel::setPlaying(bool value) {
    observe::assign(this, m_playing, value, &TeleprompterModel::playingChanged);
}

void TeleprompterModel::setEditing(bool value) {
    observe::assign(this, m_editing, value, &TeleprompterModel::editingChanged);
}

void TeleprompterModel::setOffset(double value) {
    observe::assign(this, m_offset, value, &TeleprompterModel::offsetChanged);
}

void TeleprompterModel::advance(double points) {
    observe::edit(
        this, m_offset, [points](double& offset) { offset += points; }, &TeleprompterModel::offsetChanged);
}

void TeleprompterModel::restart() {
    setOffset(0);
}

double TeleprompterModel::speedInUse(double stored) {
    return inUse(stored, defaultSpeed, minimumSpeed, maximumSpeed);
}

double TeleprompterModel::fontSizeInUse(double stored) {
    return inUse(stored, defaultFontSize, minimumFontSize, maximumFontSize);
}
