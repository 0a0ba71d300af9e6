/*
 * Turns a sound name into a file of the desktop's sound theme and plays it. The file is looked up
 * again at each call, while the player and its output are built once and reused.
 */
#include "platform/linux/modules/sound/LinuxSoundPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QStandardPaths>
#include <QUrl>

// Constructor and destructor are defined here because the header only forward-declares the Qt
// classes, and unique_ptr needs the complete types to delete them.
LinuxSoundPlayer::LinuxSoundPlayer() = default;
LinuxSoundPlayer::~LinuxSoundPlayer() = default;

QString LinuxSoundPlayer::themeFile(const QString& name) {
    QString themeName;
    if (name == QLatin1String("Glass"))
        themeName = QStringLiteral("complete");
    if (themeName.isEmpty())
        return {};
    // The first suffix that is found wins, so .oga is preferred over .ogg and .wav.
    for (const QString& suffix : {QStringLiteral(".oga"), QStringLiteral(".ogg"), QStringLiteral(".wav")}) {
        const QString found =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                   QStringLiteral("sounds/freedesktop/stereo/") + themeName + suffix);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

void LinuxSoundPlayer::play(const QString& name) {
    const QString file = themeFile(name);
    // A sound the desktop does not have is skipped silently.
    if (file.isEmpty())
        return;
    if (!m_player) {
        m_output = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_output.get());
    }
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->play();
}
