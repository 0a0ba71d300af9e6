#pragma once

#include "platform/Pasteboard.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

struct xcb_connection_t;

// How long an owner may take to answer one request, and how much of each kind is taken.
struct ClipboardReadLimits {
    std::chrono::milliseconds perRequest{250};
    qint64 maxTextBytes = 4 * 1024 * 1024;
    qint64 maxFileListBytes = 16 * 1024 * 1024;
    qint64 maxImageBytes = 32 * 1024 * 1024;
};

// Reads another program's X11 clipboard on a connection of its own, so the caller's thread is the
// only one that waits for the owner, and never longer than the time limit. Qt's clipboard reads wait
// on the GUI thread for as long as Qt likes; this one is meant for a worker thread.
//
// An owner that let a request run out of time is not asked again while it owns the clipboard: a
// program that hangs would otherwise cost the limit at every change it makes.
//
// Not thread-safe: use one reader from one thread at a time.
class X11SelectionReader {
public:
    using Limits = ClipboardReadLimits;

    // `display` as for xcb_connect; empty for $DISPLAY. Connects on first use.
    explicit X11SelectionReader(QByteArray display = {}, Limits limits = {});
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    // The clipboard's content; an empty content when nobody owns it; nothing when the owner did not
    // answer in time (now or earlier, while it still owns the clipboard) or there is no X server.
    std::optional<PasteboardContent> read();

    const Limits& limits() const { return m_limits; }

    // The formats both ways of reading the clipboard treat alike.
    static const QString passwordManagerHint;
    // Encoded pictures handed on as they came, so a copied screenshot is never decoded and encoded again.
    static const QStringList encodedImageTypes;

private:
    bool connect();
    quint32 atom(const char* name);
    QString atomName(quint32 atom);
    // The bytes of one target, converted into our window's property; nothing on a timeout (which
    // `timedOut` reports) or a refusal, or when the value is larger than `maxBytes`.
    // `truncate`: a larger value is cut at the cap instead of dropped.
    std::optional<QByteArray> convert(quint32 target, qint64 maxBytes, bool truncate, bool* timedOut);
    std::optional<QByteArray> takeProperty(qint64 maxBytes, bool truncate, bool* incremental);
    std::optional<QByteArray> receiveIncrementally(qint64 maxBytes, bool truncate, bool* timedOut);
    enum class Wait { arrived, refused, timedOut };
    // Waits until `deadline` for the next event of `type` for our window.
    Wait waitFor(quint8 type, std::chrono::steady_clock::time_point deadline);

    QByteArray m_display;
    Limits m_limits;
    xcb_connection_t* m_connection = nullptr;
    quint32 m_window = 0;
    quint32 m_silentOwner = 0;
    bool m_failed = false;
    QHash<QByteArray, quint32> m_atoms;
    QHash<quint32, QString> m_names;
};
