#include "platform/linux/QtPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

QtPasteboard::QtPasteboard(QObject* parent) : QObject(parent) {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ++m_changes; });
}

PasteboardContent QtPasteboard::read() const {
    PasteboardContent content;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!mime)
        return content;
    content.types = mime->formats();
    if (mime->hasUrls()) {
        for (const QUrl& url : mime->urls())
            content.fileUrls.append(url);
    }
    if (mime->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        if (!image.isNull())
            content.image = image;
    }
    if (mime->hasText())
        content.text = mime->text();
    return content;
}

void QtPasteboard::write(const PasteboardContent& content) {
    auto* mime = new QMimeData;
    if (!content.fileUrls.isEmpty())
        mime->setUrls(content.fileUrls);
    if (content.image)
        mime->setImageData(*content.image);
    if (content.text)
        mime->setText(*content.text);
    for (const auto& [type, bytes] : content.data)
        mime->setData(type, bytes);
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}
