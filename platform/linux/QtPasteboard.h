#pragma once

#include "platform/Pasteboard.h"

#include <QObject>
#include <QThreadPool>
#include <memory>

class X11SelectionReader;

// The X11 clipboard. The change count rises on every change Qt reports, which on X11 arrives through
// XFixes selection events, so polling it costs no round trip. Another program's content is read on
// a worker thread over an X connection of its own (QClipboard would wait for the owner on the GUI
// thread); this program's own content, and everything where Qt's platform is not X11, through
// QClipboard, which then has nobody to wait for.
class QtPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    explicit QtPasteboard(QObject* parent = nullptr);
    ~QtPasteboard() override;

    qint64 changeCount() const override { return m_changes; }
    void read(QObject* context, std::function<void(std::optional<PasteboardContent>)> done) override;
    void write(const PasteboardContent& content) override;

    // What QClipboard holds, read on the calling thread.
    static PasteboardContent readThroughQt();

private:
    qint64 m_changes = 0;
    std::shared_ptr<X11SelectionReader> m_reader; // on X11 only
    QThreadPool m_pool;
};
