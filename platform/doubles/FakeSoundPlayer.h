/*
 * Records the requested names in order, repeats included, without playing anything.
 */
#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>

class FakeSoundPlayer final : public SoundPlayer {
public:
    void play(const QString& name) override { played.append(name); }
    QStringList played;
};
