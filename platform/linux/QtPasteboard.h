#pragma once

#include "platform/Pasteboard.h"

#include <QObject>

// The X11 clipboard through QClipboard. The change count rises on every change Qt reports, which on
// X11 arrives through XFixes selection events, so polling it costs no round trip.
class QtPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    explicit QtPasteboard(QObject* parent = nullptr);

    qint64 changeCount() const override { return m_changes; }
    PasteboardContent read() const override;
    void write(const PasteboardContent& content) override;

private:
    qint64 m_changes = 0;
};
