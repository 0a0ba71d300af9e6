#pragma once

#include "Zorbel/tools/clipboard/ClipboardItem.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <optional>

class Clock;
class ClipboardHistoryStore;
class NotchSettings;
class Pasteboard;
struct PasteboardContent;

// The clipboard history: what the user copied, newest first, at most 60 entries, kept across runs in
// the history store. Polled by the hub; content that password managers and other programs mark as
// secret, transient or generated is never recorded.
class ClipboardModel final : public QObject {
    Q_OBJECT
public:
    using Kind = ClipboardKind;
    using Item = ClipboardItem;

    enum class Filter { all, text, links, images, pdfs };
    static constexpr Filter allFilters[] = {Filter::all, Filter::text, Filter::links, Filter::images,
                                            Filter::pdfs};
    static QString rawValue(Filter filter);
    static QString title(Filter filter); // localized
    static bool passes(Filter filter, Kind kind);

    static constexpr int maxItems = 60;
    static constexpr int maxTextLength = 4000; // user-perceived characters
    // A pasted picture whose encoded bytes are larger is not recorded.
    static constexpr qint64 maxImageBytes = 32 * 1024 * 1024;
    // A picture file larger than these is shown without its icon.
    static constexpr qint64 maxIconFileBytes = 64 * 1024 * 1024;
    static constexpr qint64 maxIconPixels = 64'000'000;

    // The formats by which programs ask not to be recorded.
    static const QStringList& markerTypes();
    static const QString& passwordManagerHint();

    ClipboardModel(NotchSettings& settings, Pasteboard& pasteboard, ClipboardHistoryStore& store,
                   const Clock& clock, QObject* parent = nullptr);

    const QList<Item>& items() const { return m_items; }
    Filter filter() const { return m_filter; }
    QString query() const { return m_query; }
    void setFilter(Filter filter);
    void setQuery(const QString& query);

    // Records the pasteboard's content if it changed since the last poll or copy. The content is
    // read without waiting: it is recorded when the pasteboard's answer comes, and a change whose
    // owner does not answer is not recorded.
    void poll();
    // Writes the entry back to the pasteboard and moves it to the top, without recording it again.
    void copy(const Item& item);
    // Removes every entry with the item's id; saves also when none matched.
    void remove(const Item& item);
    void clear();
    // The entries that pass the filter and the search, in list order; computed afresh each time.
    QList<Item> visible() const;

    // The entry a pasteboard content makes, or nothing; `now` becomes its date.
    static std::optional<Item> read(const PasteboardContent& content, double now);
    // The row icon of an image file, or a null image when it is no regular file or no picture.
    // Blocking: the model calls it away from the main thread.
    static QImage iconOfFile(const QString& path);
    // Whether a content carries one of the markers, or a password manager's hint that it is secret.
    static bool isConcealed(const PasteboardContent& content);
    // The first `limit` user-perceived characters of `text`, looking at no more of it than needed.
    static QString cutToGraphemes(QStringView text, int limit);
    static bool isLink(const QString& trimmed);
    static std::optional<Item> readText(const QString& text, double now);

signals:
    void itemsChanged();
    void filterChanged();
    void queryChanged();

private:
    void load();
    void record(const PasteboardContent& content);
    void readIcon(const QUuid& id, const QString& path);
    void setIcon(const QUuid& id, QImage icon);
    void persist();
    double now() const;

    QList<Item> m_items;
    Filter m_filter = Filter::all;
    QString m_query;
    qint64 m_lastChange = 0;
    bool m_reading = false; // a pasteboard read is in flight
    QThreadPool m_iconReaders;
    NotchSettings& m_settings;
    Pasteboard& m_pasteboard;
    ClipboardHistoryStore& m_store;
    const Clock& m_clock;
};
