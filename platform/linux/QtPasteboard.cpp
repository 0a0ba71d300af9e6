#include "platform/linux/QtPasteboard.h"

#include "platform/linux/X11SelectionReader.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

#include <algorithm>

namespace {

// File managers (GNOME's, and those that follow it) paste files only from this format.
const QString gnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");
const QString& passwordManagerHint = X11SelectionReader::passwordManagerHint;
const QStringList& encodedImageTypes = X11SelectionReader::encodedImageTypes;

// Hands a read back on the main thread, to a caller that may be gone by then.
void deliver(QPointer<QObject> guard, std::function<void(std::optional<PasteboardContent>)> done,
             std::optional<PasteboardContent> content) {
    // The application object outlives every read; the caller's object may not, hence the guard.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, done = std::move(done), content = std::move(content)]() mutable {
            if (guard)
                done(std::move(content));
        },
        Qt::QueuedConnection);
}

} // namespace

QtPasteboard::QtPasteboard(QObject* parent) : QObject(parent) {
    // QClipboard::Clipboard only: dataChanged is not sent for the mouse selection. On X11 Qt learns
    // of other programs' copies through XFixes, so the count is current without asking the server.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ++m_changes; });
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        m_reader = std::make_shared<X11SelectionReader>();
    // One reader, one connection: reads run one after the other.
    m_pool.setMaxThreadCount(1);
}

QtPasteboard::~QtPasteboard() {
    // A read in flight ends within its time limit.
    m_pool.clear();
    m_pool.waitForDone();
}

void QtPasteboard::read(QObject* context, std::function<void(std::optional<PasteboardContent>)> done) {
    QPointer<QObject> guard(context);
    if (!m_reader || QGuiApplication::clipboard()->ownsClipboard()) {
        deliver(guard, std::move(done), readThroughQt());
        return;
    }
    m_pool.start([reader = m_reader, guard, done = std::move(done)]() mutable {
        deliver(guard, std::move(done), reader->read());
    });
}

PasteboardContent QtPasteboard::readThroughQt() {
    const X11SelectionReader::Limits limits;
    PasteboardContent content;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!mime)
        return content;
    content.types = mime->formats();
    // Read only when listed: asking the owner for a format it lacks costs a round trip or a timeout.
    if (content.types.contains(passwordManagerHint))
        content.data.append({passwordManagerHint, mime->data(passwordManagerHint)});
    if (mime->hasUrls()) {
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                content.fileUrls.append(url);
    }
    // Another program's picture shows as its image/* formats; Qt's own decoded one as hasImage().
    const bool offersImage =
        mime->hasImage() ||
        std::any_of(content.types.cbegin(), content.types.cend(),
                    [](const QString& type) { return type.startsWith(QLatin1String("image/")); });
    if (offersImage) {
        QImage image;
        for (const QString& type : encodedImageTypes) {
            if (!content.types.contains(type))
                continue;
            const QByteArray bytes = mime->data(type);
            if (bytes.isEmpty() || bytes.size() > limits.maxImageBytes)
                continue;
            // Decoding refuses pictures over Qt's allocation limit and broken files alike.
            image = QImage::fromData(bytes);
            if (!image.isNull()) {
                content.data.append({type, bytes});
                break;
            }
        }
        if (image.isNull())
            image = qvariant_cast<QImage>(mime->imageData());
        if (!image.isNull())
            content.image = image;
    }
    if (mime->hasText())
        content.text = mime->text().left(limits.maxTextBytes);
    return content;
}

void QtPasteboard::write(const PasteboardContent& content) {
    auto* mime = new QMimeData;
    if (!content.fileUrls.isEmpty()) {
        mime->setUrls(content.fileUrls);
        QByteArray copied = "copy";
        for (const QUrl& url : content.fileUrls)
            copied += '\n' + url.toEncoded();
        mime->setData(gnomeCopiedFiles, copied);
    }
    if (content.image)
        mime->setImageData(*content.image);
    if (content.text)
        mime->setText(*content.text);
    for (const auto& [type, bytes] : content.data)
        mime->setData(type, bytes);
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}
