/*
 * Exports the factory, with C linkage, that creates the sound player.
 */
#include "platform/linux/modules/sound/LinuxSoundPlayer.h"

extern "C" Q_DECL_EXPORT SoundPlayer* plinvarSoundPlayer1() {
    return new LinuxSoundPlayer;
}
