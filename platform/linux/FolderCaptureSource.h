#pragma once

#include "platform/ScreenCaptureSource.h"
#include "platform/ScreenshotLocation.h"

#include <QThreadPool>
#include <QTimer>

class QFileSystemWatcher;

// The screenshots folder, watched: a change is followed after a short pause by a scan on a worker
// thread (one at a time, one more if the folder changed meanwhile). The folder's nearest existing
// parent is watched while the folder is missing, so a folder made at the first screenshot is found.
class FolderCaptureSource final : public ScreenCaptureSource {
    Q_OBJECT
public:
    explicit FolderCaptureSource(const ScreenshotLocation& location, int keep = 48, int debounceMs = 200,
                                 QObject* parent = nullptr);
    ~FolderCaptureSource() override;

    void start() override;
    void stop() override;
    bool running() const override { return m_running; }
    QList<ScreenCapture> snapshot() const override { return m_captures; }

    struct Scan {
        ScreenshotFolder folder;
        QList<ScreenCapture> captures; // newest first, at most `keep`
        QString watched;               // the folder, or its nearest existing parent
    };
    // One look at the disk; safe on any thread.
    static Scan scan(const ScreenshotLocation& location, int keep);
    // Whether a file name counts as a capture of `folder`: an image by its extension, not hidden.
    static bool isCapture(const QString& fileName, const ScreenshotFolder& folder);

private:
    void scanNow();
    void apply(Scan result);

    const ScreenshotLocation& m_location;
    int m_keep;
    QFileSystemWatcher* m_watcher;
    QTimer m_debounce;
    QThreadPool m_pool;
    bool m_running = false;
    bool m_scanning = false;
    bool m_again = false;
    QList<ScreenCapture> m_captures;
};
