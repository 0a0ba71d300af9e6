#pragma once

#include "platform/SoundPlayer.h"

#include <QString>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

// Named alert sounds from the freedesktop sound theme ("Glass" is its "complete" sound), played with
// Qt Multimedia; where the theme is not installed, the display's bell.
class LinuxSoundPlayer final : public SoundPlayer {
public:
    LinuxSoundPlayer();
    ~LinuxSoundPlayer() override;

    void play(const QString& name) override;

    // The theme file for a sound name, or empty when none is installed.
    static QString themeFile(const QString& name);

private:
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};
