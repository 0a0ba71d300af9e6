#pragma once

#include <QString>

// Plays one of the short named alert sounds ("Glass"), fire and forget. A name the system has no sound
// for plays nothing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& name) = 0;
};
