#include "Zorbel/tools/clipboard/ClipboardModel.h"

#include "Zorbel/Logging.h"
#include "Zorbel/NotchSettings.h"
#include "Zorbel/NotchStrings.h"
#include "Zorbel/Observe.h"
#include "Zorbel/tools/clipboard/ClipboardCodec.h"
#include "platform/ClipboardHistoryStore.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/PictureScaling.h"
#include "platform/RegularFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QMimeDatabase>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QUrl>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>

namespace {

const QString pngType = QStringLiteral("image/png");
const QString tiffType = QStringLiteral("image/tiff");

bool isBlank(QChar c) {
    return c.isSpace();
}

// The picture as a row shows it: a centred square, small, in a 32-bit format whatever the picture's.
QImage iconOf(const QImage& image) {
    if (image.isNull())
        return {};
    const int side = std::min(image.width(), image.height());
    const QRect square((image.width() - side) / 2, (image.height() - side) / 2, side, side);
    return PictureScaling::scaled(image.copy(square),
                                  QSize(ClipboardImage::iconPixels, ClipboardImage::iconPixels),
                                  Qt::IgnoreAspectRatio);
}

QString fileNameOf(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? clean : clean.mid(slash + 1);
    return name.isEmpty() ? clean : name;
}

QByteArray dataOf(const PasteboardContent& content, const QString& type) {
    for (const auto& [name, bytes] : content.data)
        if (name == type)
            return bytes;
    return {};
}

// "Image 1920×1080": the word and the size in whole pixels, for any size Qt reports.
QString imageLabel(QSize size) {
    return notchText("Image") + QLatin1Char(' ') + QString::number(std::max(0, size.width())) +
           QChar(0x00D7) + QString::number(std::max(0, size.height()));
}

std::optional<ClipboardItem> readFiles(const PasteboardContent& content, double now) {
    QStringList paths;
    for (const QUrl& url : content.fileUrls)
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    if (paths.isEmpty())
        return std::nullopt;

    static const QMimeDatabase database;
    int typed = 0;
    bool allPdf = true;
    bool allImage = true;
    for (const QString& path : paths) {
        const QMimeType type = database.mimeTypeForFile(fileNameOf(path), QMimeDatabase::MatchExtension);
        if (!type.isValid() || type.isDefault()) {
            allPdf = allImage = false;
            continue;
        }
        ++typed;
        allPdf = allPdf && type.inherits(QStringLiteral("application/pdf"));
        allImage = allImage && type.name().startsWith(QLatin1String("image/"));
    }

    ClipboardItem item;
    item.id = QUuid::createUuid();
    item.date = now;
    item.paths = paths;
    // Joined only as far as the row's text can reach: a copy of a hundred thousand files is one
    // entry, not a text of a million characters.
    const qsizetype enough = qsizetype(ClipboardModel::maxTextLength) * 4 + 64;
    QString names;
    for (const QString& path : paths) {
        if (!names.isEmpty())
            names += QStringLiteral(", ");
        names += fileNameOf(path);
        if (names.size() > enough)
            break;
    }
    item.text = ClipboardModel::cutToGraphemes(names, ClipboardModel::maxTextLength);
    const bool everyTyped = typed == paths.size();
    item.kind = everyTyped && allPdf     ? ClipboardKind::pdf
                : everyTyped && allImage ? ClipboardKind::image
                                         : ClipboardKind::file;
    // The first file's icon is read later, away from the main thread (see iconOfFile).
    return item;
}

std::optional<ClipboardItem> readImage(const PasteboardContent& content, double now) {
    if (!content.image || content.image->isNull() || content.text)
        return std::nullopt;
    QString format;
    if (content.types.contains(pngType))
        format = pngType;
    else if (content.types.contains(tiffType))
        format = tiffType;
    else
        return std::nullopt;

    auto picture = std::make_shared<ClipboardImage>();
    picture->encoded = dataOf(content, format);
    picture->mimeType = format.toLatin1();
    if (picture->encoded.isEmpty()) {
        // Offered only decoded: keep it as PNG, which is what a paste asks for anyway.
        QBuffer buffer(&picture->encoded);
        buffer.open(QIODevice::WriteOnly);
        content.image->save(&buffer, "PNG");
        picture->mimeType = pngType.toLatin1();
    }
    // The history holds sixty entries in memory; a picture larger than this is not kept.
    if (picture->encoded.size() > ClipboardModel::maxImageBytes)
        return std::nullopt;
    picture->size = content.image->size();
    picture->icon = iconOf(*content.image);
    picture->digest = QCryptographicHash::hash(picture->encoded, QCryptographicHash::Sha1);

    ClipboardItem item;
    item.id = QUuid::createUuid();
    item.kind = ClipboardKind::image;
    item.date = now;
    item.text = imageLabel(picture->size);
    item.image = std::move(picture);
    return item;
}

// Entries that say the same thing; only the top entry is compared with a new one.
bool sameContent(const ClipboardItem& a, const ClipboardItem& b) {
    if (a.kind != b.kind || a.text != b.text || a.paths != b.paths)
        return false;
    if (a.kind == ClipboardKind::image && a.paths.isEmpty()) {
        const QByteArray left = a.image ? a.image->digest : QByteArray();
        const QByteArray right = b.image ? b.image->digest : QByteArray();
        return left == right;
    }
    return true;
}

} // namespace

QString ClipboardModel::rawValue(Filter filter) {
    switch (filter) {
    case Filter::all:
        return QStringLiteral("all");
    case Filter::text:
        return QStringLiteral("text");
    case Filter::links:
        return QStringLiteral("links");
    case Filter::images:
        return QStringLiteral("images");
    case Filter::pdfs:
        return QStringLiteral("pdfs");
    }
    return {};
}

QString ClipboardModel::title(Filter filter) {
    switch (filter) {
    case Filter::all:
        return notchText("All");
    case Filter::text:
        return notchText("Text");
    case Filter::links:
        return notchText("Links");
    case Filter::images:
        return notchText("Images");
    case Filter::pdfs:
        return notchText("PDFs");
    }
    return {};
}

bool ClipboardModel::passes(Filter filter, Kind kind) {
    switch (filter) {
    case Filter::all:
        return true;
    case Filter::text:
        return kind == Kind::text;
    case Filter::links:
        return kind == Kind::link;
    case Filter::images:
        return kind == Kind::image;
    case Filter::pdfs:
        return kind == Kind::pdf;
    }
    return false;
}

const QStringList& ClipboardModel::markerTypes() {
    static const QStringList types{QStringLiteral("org.nspasteboard.ConcealedType"),
                                   QStringLiteral("org.nspasteboard.TransientType"),
                                   QStringLiteral("org.nspasteboard.AutoGeneratedType")};
    return types;
}

const QString& ClipboardModel::passwordManagerHint() {
    static const QString type = QStringLiteral("x-kde-passwordManagerHint");
    return type;
}

ClipboardModel::ClipboardModel(NotchSettings& settings, Pasteboard& pasteboard, ClipboardHistoryStore& store,
                               const Clock& clock, QObject* parent)
    : QObject(parent), m_settings(settings), m_pasteboard(pasteboard), m_store(store), m_clock(clock) {
    // Whatever the pasteboard holds at launch was there before us: only later copies count.
    m_lastChange = m_pasteboard.changeCount();
    m_iconReaders.setMaxThreadCount(1);
    load();
}

double ClipboardModel::now() const {
    return referenceSeconds(m_clock.now().toMSecsSinceEpoch());
}

void ClipboardModel::setFilter(Filter filter) {
    observe::assign(this, m_filter, filter, &ClipboardModel::filterChanged);
}

void ClipboardModel::setQuery(const QString& query) {
    observe::assign(this, m_query, query, &ClipboardModel::queryChanged);
}

bool ClipboardModel::isConcealed(const PasteboardContent& content) {
    for (const QString& marker : markerTypes())
        if (content.types.contains(marker))
            return true;
    if (!content.types.contains(passwordManagerHint()))
        return false;
    // A hint that cannot be read is taken at its word: better one copy unrecorded than a password
    // on disk.
    for (const auto& [type, bytes] : content.data)
        if (type == passwordManagerHint())
            return bytes.isEmpty() || bytes == "secret";
    return true;
}

void ClipboardModel::poll() {
    // One read at a time: a change made meanwhile is seen by the first poll after the answer.
    if (m_reading)
        return;
    const qint64 count = m_pasteboard.changeCount();
    if (count == m_lastChange)
        return;
    m_lastChange = count;
    if (!m_settings.clipboardHistory())
        return;
    m_reading = true;
    m_pasteboard.read(this, [this, count](std::optional<PasteboardContent> content) {
        m_reading = false;
        // A copy back made while the read was in flight is newer than what the read brings.
        if (content && count == m_lastChange)
            record(*content);
    });
}

void ClipboardModel::record(const PasteboardContent& content) {
    if (isConcealed(content))
        return;
    std::optional<Item> item = read(content, now());
    if (!item)
        return;
    if (!m_items.isEmpty() && sameContent(m_items.first(), *item))
        return;
    observe::edit(
        this, m_items,
        [&](QList<Item>& items) {
            items.prepend(std::move(*item));
            if (items.size() > maxItems)
                items.resize(maxItems);
        },
        &ClipboardModel::itemsChanged);
    persist();
    const Item& top = m_items.first();
    if (top.kind == Kind::image && !top.paths.isEmpty() && !top.image)
        readIcon(top.id, top.paths.first());
}

QImage ClipboardModel::iconOfFile(const QString& path) {
    // Never a FIFO or a device: opening one would wait for a writer, reading one would not end.
    const RegularFile::Contents file = RegularFile::read(path, maxIconFileBytes);
    if (!file.ok())
        return {};
    return iconOf(PictureScaling::decode(file.bytes,
                                         QSize(ClipboardImage::iconPixels, ClipboardImage::iconPixels),
                                         Qt::KeepAspectRatioByExpanding, maxIconPixels));
}

void ClipboardModel::readIcon(const QUuid& id, const QString& path) {
    // A continuation with a context is dropped once the model is gone.
    QtConcurrent::run(&m_iconReaders, [path] {
        return iconOfFile(path);
    }).then(this, [this, id](QImage icon) {
        if (!icon.isNull())
            setIcon(id, std::move(icon));
    });
}

void ClipboardModel::setIcon(const QUuid& id, QImage icon) {
    const auto found =
        std::find_if(m_items.cbegin(), m_items.cend(), [&](const Item& item) { return item.id == id; });
    if (found == m_items.cend())
        return; // removed meanwhile
    auto picture = std::make_shared<ClipboardImage>();
    picture->icon = std::move(icon);
    const qsizetype index = found - m_items.cbegin();
    observe::edit(
        this, m_items, [&](QList<Item>& items) { items[index].image = std::move(picture); },
        &ClipboardModel::itemsChanged);
}

std::optional<ClipboardModel::Item> ClipboardModel::read(const PasteboardContent& content, double now) {
    if (auto files = readFiles(content, now))
        return files;
    if (auto image = readImage(content, now))
        return image;
    if (!content.text)
        return std::nullopt;
    return readText(*content.text, now);
}

QString ClipboardModel::cutToGraphemes(QStringView text, int limit) {
    if (limit <= 0)
        return {};
    if (text.size() <= limit)
        return text.toString(); // never more clusters than code units
    // The boundary finder analyses all it is given, so give it a window and widen it only while the
    // window holds fewer clusters than asked for. A boundary strictly inside the window is one of the
    // whole text too: the rules look only at what comes before it and the character after.
    qsizetype window = std::min<qsizetype>(text.size(), qsizetype(limit) * 4 + 64);
    while (true) {
        const bool whole = window >= text.size();
        const QStringView part = whole ? text : text.left(window);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, part);
        int clusters = 0;
        qsizetype position = 0;
        while ((position = finder.toNextBoundary()) > 0) {
            if (!whole && position >= window)
                break;
            if (++clusters == limit)
                return text.left(position).toString();
        }
        if (whole)
            return text.toString();
        window = std::min<qsizetype>(text.size(), window * 2);
    }
}

bool ClipboardModel::isLink(const QString& trimmed) {
    if (trimmed.isEmpty() || std::any_of(trimmed.cbegin(), trimmed.cend(), isBlank))
        return false;
    const QUrl url(trimmed);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

std::optional<ClipboardModel::Item> ClipboardModel::readText(const QString& text, double now) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    if (begin == end)
        return std::nullopt;
    Item item;
    item.id = QUuid::createUuid();
    item.date = now;
    const QStringView trimmed = QStringView(text).mid(begin, end - begin);
    // A link has no blank inside; most texts show one early, so a long text is seldom walked whole.
    const bool blankInside = std::any_of(trimmed.cbegin(), trimmed.cend(), isBlank);
    if (!blankInside && isLink(trimmed.toString())) {
        item.kind = Kind::link;
        item.text = trimmed.toString();
    } else {
        item.kind = Kind::text;
        item.text = cutToGraphemes(trimmed, maxTextLength);
    }
    return item;
}

void ClipboardModel::copy(const Item& passed) {
    const Item item = passed; // the caller's reference may point into the list edited below
    PasteboardContent content;
    switch (item.kind) {
    case Kind::text:
    case Kind::link:
        content.text = item.text;
        break;
    case Kind::image:
        if (item.paths.isEmpty() && item.image && !item.image->encoded.isEmpty()) {
            const QString type = QString::fromLatin1(item.image->mimeType);
            content.types.append(type);
            content.data.append({type, item.image->encoded});
            if (type != pngType) {
                // Pasting programs ask for PNG first; Qt converts a decoded picture on request.
                const QImage decoded = QImage::fromData(item.image->encoded);
                if (!decoded.isNull())
                    content.image = decoded;
            }
            break;
        }
        // Image files go back as the files, all of them, not as the first one's picture.
        [[fallthrough]];
    case Kind::pdf:
    case Kind::file:
        for (const QString& path : item.paths)
            content.fileUrls.append(QUrl::fromLocalFile(path));
        break;
    }
    m_pasteboard.write(content);
    m_lastChange = m_pasteboard.changeCount();
    observe::edit(
        this, m_items,
        [&](QList<Item>& items) {
            items.removeAll(item);
            items.prepend(item);
        },
        &ClipboardModel::itemsChanged);
    persist();
}

void ClipboardModel::remove(const Item& passed) {
    const Item item = passed;
    observe::edit(
        this, m_items, [&](QList<Item>& items) { items.removeAll(item); }, &ClipboardModel::itemsChanged);
    persist();
}

void ClipboardModel::clear() {
    observe::edit(
        this, m_items, [](QList<Item>& items) { items.clear(); }, &ClipboardModel::itemsChanged);
    persist();
}

QList<ClipboardModel::Item> ClipboardModel::visible() const {
    qsizetype begin = 0;
    qsizetype end = m_query.size();
    auto padding = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && padding(m_query.at(begin)))
        ++begin;
    while (end > begin && padding(m_query.at(end - 1)))
        --end;
    const QString q = m_query.mid(begin, end - begin).toLower();
    QList<Item> shown;
    for (const Item& item : m_items)
        if (passes(m_filter, item.kind) && (q.isEmpty() || item.text.toLower().contains(q)))
            shown.append(item);
    return shown;
}

void ClipboardModel::load() {
    const std::optional<QByteArray> bytes = m_store.load();
    if (!bytes)
        return;
    std::optional<QList<Item>> stored = ClipboardCodec::decode(*bytes);
    if (!stored) {
        qCWarning(lcClipboard) << "the stored clipboard history cannot be read; starting empty";
        m_store.keepUnreadable();
        return;
    }
    // Cut as when they were copied, whoever wrote the file: a row never shows more, and sixty long
    // texts would cost seconds each time the list is drawn. Links are kept whole, as copied.
    for (Item& item : *stored)
        if (item.kind != Kind::link)
            item.text = cutToGraphemes(item.text, maxTextLength);
    m_items = std::move(*stored);
}

void ClipboardModel::persist() {
    m_store.save(ClipboardCodec::encode(ClipboardCodec::savedEntries(m_items)));
}
