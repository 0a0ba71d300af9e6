/*
 * Reads the clipboard straight from its owner over a private xcb connection, without Qt's event
 * loop. A read first asks for the list of formats on offer, then converts the wanted ones one at a
 * time, each into the same property of one unmapped window. A conversion waits for the owner's
 * notice until a deadline, then takes and deletes the property, and goes on chunk by chunk if the
 * owner sends the value incrementally. A refusal costs that one format, while a timeout ends the
 * whole read and marks the owner as silent. Connection, window and atom caches are kept between
 * reads.
 */
#include "platform/linux/X11SelectionReader.h"

#include "platform/linux/Logging.h"
#include <QImage>

#include <QLoggingCategory>
#include <QUrl>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

// xcb allocates its replies with malloc, so they must go back through free; the default delete
// would be undefined behaviour.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

const QString uriList = QStringLiteral("text/uri-list");
// Text targets, best first, with whether they are UTF-8.
const QList<std::pair<QString, bool>> textTargets{{QStringLiteral("UTF8_STRING"), true},
                                                  {QStringLiteral("text/plain;charset=utf-8"), true},
                                                  {QStringLiteral("STRING"), false},
                                                  {QStringLiteral("text/plain"), true}};
// Targets that say something about the selection, not its content.
const QStringList housekeeping{QStringLiteral("TARGETS"), QStringLiteral("MULTIPLE"),
                               QStringLiteral("TIMESTAMP"), QStringLiteral("SAVE_TARGETS"),
                               QStringLiteral("DELETE")};

} // namespace

const QString X11SelectionReader::passwordManagerHint = QStringLiteral("x-kde-passwordManagerHint");
// Tried in this order by read(): once one of them decodes, the rest are not requested.
const QStringList X11SelectionReader::encodedImageTypes{QStringLiteral("image/png"),
                                                        QStringLiteral("image/tiff")};

X11SelectionReader::X11SelectionReader(QByteArray display, Limits limits)
    : m_display(std::move(display)), m_limits(limits) {}

// Closing the connection also makes the server destroy m_window, so the window needs no call of
// its own.
X11SelectionReader::~X11SelectionReader() {
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool X11SelectionReader::connect() {
    if (m_connection)
        return true;
    // A failed connection is not tried again for the life of this reader, so later reads return at
    // once.
    if (m_failed)
        return false;
    m_connection = xcb_connect(m_display.isEmpty() ? nullptr : m_display.constData(), nullptr);
    // xcb_connect never returns null. Failure shows only through the error state, and the failed
    // connection object still has to be released with xcb_disconnect.
    if (xcb_connection_has_error(m_connection) != 0) {
        qCWarning(lcX11) << "no X connection for reading the clipboard";
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        m_failed = true;
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    // Property changes must be selected for the chunks of an incremental transfer to be noticed.
    // The notice that ends a plain conversion is sent to the requestor whatever its mask.
    const quint32 values[] = {XCB_EVENT_MASK_PROPERTY_CHANGE};
    // An unmapped input-only window: the requestor the owner writes to, never shown.
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, values);
    xcb_flush(m_connection);
    return true;
}

quint32 X11SelectionReader::atom(const char* name) {
    const QByteArray key(name);
    if (const auto found = m_atoms.constFind(key); found != m_atoms.constEnd())
        return *found;
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(key.size()), key.constData()), nullptr));
    const quint32 value = reply ? reply->atom : quint32(XCB_ATOM_NONE);
    // Only real atoms are cached, so a lookup that failed is tried again next time. A cached atom
    // stays valid because the server keeps atoms until it resets.
    if (value != XCB_ATOM_NONE)
        m_atoms.insert(key, value);
    return value;
}

QString X11SelectionReader::atomName(quint32 value) {
    if (const auto found = m_names.constFind(value); found != m_names.constEnd())
        return *found;
    Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, value), nullptr));
    if (!reply)
        return {};
    // The name in the reply is not null-terminated, so its length must be passed along.
    const QString name =
        QString::fromLatin1(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
    m_names.insert(value, name);
    return name;
}

// Drops each event that does not match, so only one kind can be awaited at a time. That suits
// convert(): the property change that comes with the owner's first write is discarded while it
// waits for the selection notice, and cannot be mistaken for a chunk later.
X11SelectionReader::Wait X11SelectionReader::waitFor(quint8 type, Clock::time_point deadline) {
    const int fd = xcb_get_file_descriptor(m_connection);
    for (;;) {
        // The queue is emptied before polling, since xcb may already have read events from the
        // socket while it waited for some reply. Polling first could then sleep until the deadline
        // with the answer in hand.
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            // The top bit marks events sent by another client, as the owner's selection notice is;
            // it has to be masked off before comparing types. Errors arrive here as type 0 and
            // match nothing.
            const quint8 got = event->response_type & 0x7f;
            bool match = false;
            if (got == type && type == XCB_SELECTION_NOTIFY)
                match = reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == m_window;
            else if (got == type && type == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
                // The atom comes from the cache here, since convert() looked it up before any
                // wait. The state test skips the notices caused by our own deletions of the
                // property.
                match = notify->window == m_window && notify->atom == atom("PLINVAR_SELECTION") &&
                        notify->state == XCB_PROPERTY_NEW_VALUE;
            }
            // An owner that cannot supply the target answers with no property at all.
            if (got == XCB_SELECTION_NOTIFY && match &&
                reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_ATOM_NONE) {
                std::free(event);
                return Wait::refused;
            }
            std::free(event);
            if (match)
                return Wait::arrived;
        }
        // A broken connection leaves the descriptor readable, so without this check the loop would
        // spin until the deadline.
        if (xcb_connection_has_error(m_connection) != 0)
            return Wait::refused;
        const auto now = Clock::now();
        if (now >= deadline)
            return Wait::timedOut;
        // Rounded up, so the last fraction of a millisecond is waited for too.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        // The result of poll is not needed: whether data came, time ran out or a signal
        // interrupted it, the next round checks the queue and the clock again.
        pollfd waiting{fd, POLLIN, 0};
        ::poll(&waiting, 1, int(left.count()));
    }
}

// Reads and deletes the property in one request. The server deletes it only when nothing is left
// over, and in an incremental transfer that deletion is what tells the owner to write the next
// chunk. With a cap of 1024 it asks for 257 units, or 1028 bytes: a value of 1024 passes, one of
// 1026 fails on its length, and one of 2000 fails on the 972 bytes left.
std::optional<QByteArray> X11SelectionReader::takeProperty(qint64 maxBytes, bool truncate,
                                                           bool* incremental) {
    *incremental = false;
    const quint32 property = atom("PLINVAR_SELECTION");
    // Asked for one unit more than allowed, so a value over the cap shows as bytes left over.
    const quint32 units = quint32(std::min<qint64>(maxBytes / 4 + 1, 0x3fffffff));
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 1, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, units), nullptr));
    if (!reply)
        return std::nullopt;
    // The value under this type is not content but the announcement of a chunked transfer, so the
    // flag tells it apart from a value that is really empty.
    if (reply->type == atom("INCR")) {
        *incremental = true;
        return QByteArray();
    }
    const int length = xcb_get_property_value_length(reply.get());
    const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
    if (reply->bytes_after > 0 || length > maxBytes) {
        // Too large: let the owner's property go and take no more of it than the cap.
        xcb_delete_property(m_connection, m_window, property);
        if (!truncate)
            return std::nullopt;
        return value.left(maxBytes);
    }
    return value;
}

// Expects the announcement to have been deleted already, which takeProperty() does when it reads
// it; the owner then writes the first chunk. A chunk of length zero marks the end.
std::optional<QByteArray> X11SelectionReader::receiveIncrementally(qint64 maxBytes, bool truncate,
                                                                   bool* timedOut) {
    QByteArray bytes;
    for (;;) {
        // Each chunk is a request of its own: a slow but live owner may take as many limits as it
        // has chunks, and a large value is cut off by the cap, not by the clock.
        const Wait waited = waitFor(XCB_PROPERTY_NOTIFY, Clock::now() + m_limits.perRequest);
        if (waited != Wait::arrived) {
            *timedOut = waited == Wait::timedOut;
            return std::nullopt;
        }
        bool incremental = false;
        // The cap covers the sum of the chunks. When 1024 of 1024 bytes are in, the remaining
        // allowance is 0: the empty end chunk still passes, but any further byte is over the cap.
        const std::optional<QByteArray> chunk = takeProperty(maxBytes - bytes.size(), truncate, &incremental);
        xcb_flush(m_connection);
        if (!chunk || incremental)
            return std::nullopt;
        if (chunk->isEmpty())
            return bytes;
        bytes += *chunk;
        if (bytes.size() >= maxBytes && truncate)
            return bytes; // the rest is left to the owner, which gives up on its own
    }
}

// Runs one request from start to end. The order matters: clear the property, ask, wait for the
// notice, and only then read.
std::optional<QByteArray> X11SelectionReader::convert(quint32 target, qint64 maxBytes, bool truncate,
                                                      bool* timedOut) {
    const quint32 property = atom("PLINVAR_SELECTION");
    // A value left behind by an earlier request must not be read as the answer to this one.
    xcb_delete_property(m_connection, m_window, property);
    xcb_convert_selection(m_connection, m_window, atom("CLIPBOARD"), target, property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    const Wait waited = waitFor(XCB_SELECTION_NOTIFY, Clock::now() + m_limits.perRequest);
    if (waited != Wait::arrived) {
        *timedOut = waited == Wait::timedOut;
        return std::nullopt;
    }
    bool incremental = false;
    std::optional<QByteArray> bytes = takeProperty(maxBytes, truncate, &incremental);
    xcb_flush(m_connection);
    if (bytes && incremental)
        return receiveIncrementally(maxBytes, truncate, timedOut);
    return bytes;
}

std::optional<PasteboardContent> X11SelectionReader::read() {
    if (!connect())
        return std::nullopt;
    Reply<xcb_get_selection_owner_reply_t> ownerReply(xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, atom("CLIPBOARD")), nullptr));
    // A failed query counts as no owner, and so gives an empty content.
    const quint32 owner = ownerReply ? ownerReply->owner : quint32(XCB_WINDOW_NONE);
    if (owner == XCB_WINDOW_NONE)
        return PasteboardContent{};
    if (owner == m_silentOwner)
        return std::nullopt;
    // Another window owns the clipboard now, so the mark on the former owner no longer applies.
    m_silentOwner = 0;

    bool timedOut = false;
    // Formats already fetched are discarded with it: the caller gets a full answer or nothing.
    const auto giveUp = [&] {
        qCDebug(lcX11) << "the clipboard's owner" << Qt::hex << owner << "did not answer in time";
        m_silentOwner = owner;
        return std::nullopt;
    };
    const std::optional<QByteArray> targetBytes = convert(atom("TARGETS"), 64 * 1024, false, &timedOut);
    if (timedOut)
        return giveUp();
    PasteboardContent content;
    // The owner answered but refused the list, or sent one over 64 KiB. That yields an empty
    // content without marking the owner as silent.
    if (!targetBytes)
        return content;
    QHash<QString, quint32> offered;
    const auto* atoms = reinterpret_cast<const quint32*>(targetBytes->constData());
    // The list is an array of 4-byte atoms, so 40 bytes hold ten of them; a trailing remainder is
    // ignored.
    for (qsizetype i = 0; i < targetBytes->size() / 4; ++i) {
        const QString name = atomName(atoms[i]);
        if (name.isEmpty() || housekeeping.contains(name) || offered.contains(name))
            continue;
        offered.insert(name, atoms[i]);
        content.types.append(name);
    }
    // A refusal and a timeout both come back as nothing, so timedOut has to be checked after each
    // call before going on.
    const auto fetch = [&](const QString& name, qint64 maxBytes,
                           bool truncate = false) -> std::optional<QByteArray> {
        return convert(offered.value(name), maxBytes, truncate, &timedOut);
    };

    // Read only what is listed: asking for a format the owner lacks costs a round trip.
    if (offered.contains(passwordManagerHint)) {
        // The entry is added even if its value was refused, so the marker's presence is not lost.
        content.data.append({passwordManagerHint, fetch(passwordManagerHint, 1024).value_or(QByteArray())});
        if (timedOut)
            return giveUp();
    }
    if (offered.contains(uriList)) {
        const QByteArray list = fetch(uriList, m_limits.maxFileListBytes).value_or(QByteArray());
        if (timedOut)
            return giveUp();
        // The list's lines end in CR LF: splitting at the line feed leaves a carriage return,
        // which trimming removes. Lines starting with # are comments, and URLs that are not local
        // files are passed over.
        for (const QByteArray& line : list.split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith('#'))
                continue;
            const QUrl url = QUrl::fromEncoded(trimmed);
            if (url.isLocalFile())
                content.fileUrls.append(url);
        }
    }
    QImage image;
    for (const QString& type : encodedImageTypes) {
        if (!offered.contains(type))
            continue;
        const QByteArray bytes = fetch(type, m_limits.maxImageBytes).value_or(QByteArray());
        if (timedOut)
            return giveUp();
        // Decoding refuses pictures over Qt's allocation limit and broken files alike.
        image = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
        if (!image.isNull()) {
            content.data.append({type, bytes});
            break;
        }
    }
    // Other picture formats are a fallback, tried in the owner's order. Just the decoded picture
    // is kept from them, not their bytes.
    if (image.isNull()) {
        for (const QString& type : std::as_const(content.types)) {
            if (!type.startsWith(QLatin1String("image/")) || encodedImageTypes.contains(type))
                continue;
            const QByteArray bytes = fetch(type, m_limits.maxImageBytes).value_or(QByteArray());
            if (timedOut)
                return giveUp();
            image = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
            if (!image.isNull())
                break;
        }
    }
    if (!image.isNull())
        content.image = image;
    for (const auto& [name, utf8] : textTargets) {
        if (!offered.contains(name))
            continue;
        // A text is cut at the cap (the history keeps far less of it anyway); files and pictures
        // over theirs are dropped whole, since a part of one is none.
        const std::optional<QByteArray> bytes = fetch(name, m_limits.maxTextBytes, true);
        if (timedOut)
            return giveUp();
        // A refused target moves on to the next one, while an empty value counts as an answer and
        // ends the search.
        if (!bytes)
            continue;
        // The flag decides how bytes become characters: é is C3 A9 in UTF-8 but the single byte E9
        // in Latin-1.
        content.text = utf8 ? QString::fromUtf8(*bytes) : QString::fromLatin1(*bytes);
        break;
    }
    // As Qt names it, so markers and the model's tests read the same on every path.
    if (content.text && !content.types.contains(QStringLiteral("text/plain")))
        content.types.append(QStringLiteral("text/plain"));
    return content;
}
