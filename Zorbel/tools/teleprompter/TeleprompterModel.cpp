#include "Zorbel/tools/teleprompter/TeleprompterModel.h"

#include "Zorbel/Observe.h"

void TeleprompterModel::setPlaying(bool value) {
    observe::assign(this, m_playing, value, &TeleprompterModel::playingChanged);
}

void TeleprompterModel::setOffset(double value) {
    observe::assign(this, m_offset, value, &TeleprompterModel::offsetChanged);
}

void TeleprompterModel::advance(double points) {
    observe::edit(
        this, m_offset, [points](double& offset) { offset += points; }, &TeleprompterModel::offsetChanged);
}
