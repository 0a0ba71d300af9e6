#pragma once

#include "Zorbel/tools/nowplaying/NowPlayingModel.h"
#include "platform/doubles/FakeHttpTransport.h"
#include "platform/doubles/FakeMediaPlayerBus.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

namespace nowplaying_test {

inline const QString music = QStringLiteral("org.mpris.MediaPlayer2.vlc");
inline const QString spotify = QStringLiteral("org.mpris.MediaPlayer2.spotify");

struct Answer {
    QString title = QStringLiteral("Song");
    QString artist = QStringLiteral("Band");
    QString status = QStringLiteral("Playing");
    qint64 lengthMicros = 200'000'000;
    qint64 positionMicros = 10'000'000;
    QString artUrl = {};
};

inline MediaPlayerBus::Properties propertiesOf(const Answer& a) {
    QVariantMap metadata{
        {"xesam:title", a.title}, {"xesam:artist", QStringList{a.artist}}, {"mpris:length", a.lengthMicros}};
    if (!a.artUrl.isEmpty())
        metadata.insert("mpris:artUrl", a.artUrl);
    return FakeMediaPlayerBus::player(
        {{"PlaybackStatus", a.status}, {"Metadata", metadata}, {"Position", a.positionMicros}});
}

// A PNG of one colour, `side` pixels square.
inline QByteArray pngBytes(QColor colour, int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline MediaPlayerBus::Properties refusal() {
    return {MediaPlayerBus::Properties::Status::denied, {}};
}

// Runs the event loop until `done` holds or a second passes.
template <class Done> bool waitFor(Done done, int ms = 2000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A one-colour PNG in `dir`, as a file:// address.
inline QString coverFile(const QTemporaryDir& dir, const QString& name, QColor colour, int side = 8) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return QUrl::fromLocalFile(path).toString();
}

inline QColor colourOf(const std::optional<QImage>& image) {
    return image ? image->pixelColor(0, 0) : QColor();
}

// The model over a scripted bus; `settle()` answers everything asked so far and waits for the
// covers, which are read off the main thread.
struct NowPlayingFixture {
    FakeMediaPlayerBus bus;
    FakeHttpTransport http;
    NowPlayingModel model{bus, http};

    void settle(int ms = 200) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            bus.releaseAll();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        bus.releaseAll();
    }
    // Answers and waits until `done` holds (covers are read on another thread, which a busy machine
    // may hold up); false after three seconds.
    template <class Done> bool until(Done done) {
        return waitFor(
            [&] {
                bus.releaseAll();
                return done();
            },
            3000);
    }
    int count(const QString& request) const { return int(bus.requests.count(request)); }
};

} // namespace nowplaying_test
