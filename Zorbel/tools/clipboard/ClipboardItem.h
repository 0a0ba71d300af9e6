#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <memory>
#include <optional>

// What a history entry holds; the raw values are the stored form.
enum class ClipboardKind { text, link, image, pdf, file };

QString rawValue(ClipboardKind kind);
std::optional<ClipboardKind> clipboardKindFromRaw(const QString& raw);

// A copied picture as the history keeps it in memory: the encoded bytes as the pasteboard offered
// them (so twenty screenshots cost what their files cost, not their pixels) and an icon small enough
// for a row. Never stored on disk.
struct ClipboardImage {
    QByteArray encoded;  // empty for the picture of an image file, which goes back as its file
    QByteArray mimeType; // the format of `encoded`, e.g. "image/png"
    QSize size;          // in pixels
    QImage icon;         // at most iconPixels on its longer side
    QByteArray digest;   // of `encoded`; tells two pictures of one size apart

    static constexpr int iconPixels = 96;
};

// One history entry. Two entries are the same entry exactly when their ids are equal.
struct ClipboardItem {
    QUuid id;
    ClipboardKind kind = ClipboardKind::text;
    QString text;
    QStringList paths;
    // Seconds since 2001-01-01 00:00 UTC, the stored form, kept as read so a load and a write
    // change nothing.
    double date = 0;
    std::shared_ptr<const ClipboardImage> image;

    bool operator==(const ClipboardItem& other) const { return id == other.id; }
};

// Seconds since 2001-01-01 00:00 UTC of a Unix time in milliseconds.
constexpr double referenceDateOffset = 978307200.0;
inline double referenceSeconds(qint64 unixMilliseconds) {
    return double(unixMilliseconds) / 1000.0 - referenceDateOffset;
}
