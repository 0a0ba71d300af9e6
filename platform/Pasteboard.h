#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

// What the pasteboard holds, or what is to be put on it. `types` names the formats on offer (MIME
// types on Linux), so markers such as a password manager's can be seen without reading the data.
struct PasteboardContent {
    QStringList types{};
    QList<QUrl> fileUrls{};
    std::optional<QImage> image{};
    std::optional<QString> text{};
    // Extra formats by type, for markers that carry a value.
    QList<std::pair<QString, QByteArray>> data{};

    bool operator==(const PasteboardContent&) const = default;
};

// The desktop's general clipboard, used from the main thread. Another program's content is read
// without waiting for that program there: the answer comes later, queued on the main thread.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // Rises whenever the content changes, by this program or another; reading it is cheap.
    virtual qint64 changeCount() const = 0;
    // Reads what the clipboard holds and hands it to `done` on the main thread, unless `context` is
    // gone by then; nothing when its owner did not answer in time, or did not before and still owns
    // the clipboard.
    virtual void read(QObject* context, std::function<void(std::optional<PasteboardContent>)> done) = 0;
    // Replaces the whole content.
    virtual void write(const PasteboardContent& content) = 0;
};
