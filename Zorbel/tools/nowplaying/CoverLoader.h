#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class HttpTransport;
class QThreadPool;

// Limits of one cover: what may be read or downloaded and how big a picture may be decoded. Tests
// lower them and lift the https gate to use a plain local server.
struct CoverLimits {
    qint64 maxBytes = 5 * 1024 * 1024;
    int timeoutMs = 10000;
    int maxSide = 4096;    // larger pictures are refused, not decoded
    int scaledSide = 512;  // decoded pictures are scaled down to fit this square
    bool httpsOnly = true; // plain http covers are never fetched
};

// Turns a player's artwork address into a picture: a local regular file, or a download over https.
// Reading and decoding happen off the main thread.
class CoverLoader final : public QObject {
    Q_OBJECT
public:
    explicit CoverLoader(HttpTransport& http, CoverLimits limits = {}, QObject* parent = nullptr);
    ~CoverLoader() override;

    // Calls `done` exactly once on the main thread (none for every failure), unless `context` is
    // gone by then.
    void load(const QString& artUrl, QObject* context, std::function<void(std::optional<QImage>)> done);

    // The bytes of a local cover: a regular file after symbolic links are resolved (no pipe, device
    // or folder), not larger than `maxBytes`. Blocking; none when refused or unreadable.
    static std::optional<QByteArray> readLocal(const QString& path, qint64 maxBytes);
    // Decodes image bytes, refusing pictures wider or taller than `maxSide` before decoding them and
    // scaling the rest down to fit `scaledSide`, aspect kept. Blocking.
    static std::optional<QImage> decode(const QByteArray& bytes, int maxSide, int scaledSide);

private:
    void decodeLater(std::function<std::optional<QByteArray>()> read, QObject* context,
                     std::function<void(std::optional<QImage>)> done);

    CoverLimits m_limits;
    HttpTransport& m_http;
    // One reader at a time: covers come one per track, and a single thread keeps the memory that a
    // big picture's decoding leaves behind to one allocator arena.
    QThreadPool* m_readers;
};
