#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

// One screen capture as the source lists it.
struct ScreenCapture {
    QString path;   // absolute
    QDateTime date; // when it was taken; invalid when the file system gives no date
    bool operator==(const ScreenCapture&) const = default;
};

// A live list of the user's newest screen captures. Work that touches the disk happens away from
// the main thread; `changed` is emitted on the main thread once a new snapshot is ready.
class ScreenCaptureSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ScreenCaptureSource() override = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
    // Newest first; what the last scan found (empty before the first one ends).
    virtual QList<ScreenCapture> snapshot() const = 0;

signals:
    void changed();
};
