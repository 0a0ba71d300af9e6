/*
 * Writes clipboard entries as JSON text by hand and reads them back through Qt's JSON parser.
 * Building the bytes directly fixes the member order and the escapes, which a QJsonObject would
 * not keep. Reading is stricter than parsing: every element passes through decodeEntry, and the
 * first one refused discards the whole array. Nothing is kept between calls, and encode does not
 * filter, so savedEntries has to run before it where pictures without a file are to be left out.
 */
#include "Zorbel/tools/clipboard/ClipboardCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <charconv>
#include <cmath>

namespace ClipboardCodec {

namespace {

// Copies runs of plain bytes in one go and breaks them only at an escape. For a/b"c it appends a,
// then \/, then b, then \", and the closing append adds c. Working on UTF-8 is sound because the
// bytes of a multi-byte character are all 0x80 or above and never match a character tested here.
void appendString(QByteArray& out, const QString& text) {
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    const char* data = utf8.constData();
    const qsizetype size = utf8.size();
    qsizetype plain = 0; // start of the run of characters that need no escape
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        // The cast matters where char is signed: a byte such as 0xC3 would be negative, fall below
        // 0x20 and be escaped as a control character.
        const bool escaped = c == '"' || c == '\\' || c == '/' || static_cast<unsigned char>(c) < 0x20;
        if (!escaped)
            continue;
        out.append(data + plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '/':
            out += "\\/";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xf];
            out += hex[c & 0xf];
        }
        }
    }
    // The run after the last escape; for text without escapes this is the whole of it.
    out.append(data + plain, size - plain);
    out += '"';
}

// The shortest text that reads back as the same double, so dates survive a load and a write.
void appendNumber(QByteArray& out, double value) {
    if (!std::isfinite(value))
        value = 0; // never made by the model; JSON has no spelling for it
    char buffer[32];
    // The result's error code needs no check: the shortest form of a double takes at most 24
    // characters. Exponents may appear, as in 7e+08, and are valid JSON.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, int(result.ptr - buffer));
}

// 8-4-4-4-12 hexadecimal digits, either case, nothing around them.
bool isUuidText(const QString& text) {
    // Checked first, so that every index below is in range: 32 digits and 4 hyphens make 36.
    if (text.size() != 36)
        return false;
    for (int i = 0; i < 36; ++i) {
        const QChar c = text.at(i);
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != QLatin1Char('-'))
                return false;
        } else if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                     (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                     (c >= QLatin1Char('A') && c <= QLatin1Char('F')))) {
            return false;
        }
    }
    return true;
}

std::optional<ClipboardItem> decodeEntry(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QLatin1String("id"));
    const QJsonValue kind = object.value(QLatin1String("kind"));
    const QJsonValue text = object.value(QLatin1String("text"));
    const QJsonValue paths = object.value(QLatin1String("paths"));
    const QJsonValue date = object.value(QLatin1String("date"));
    // A missing member comes back as an undefined value, which fails these tests just like a wrong
    // type.
    if (!id.isString() || !kind.isString() || !text.isString() || !paths.isArray() || !date.isDouble())
        return std::nullopt;
    // QUuid::fromString also takes other spellings, such as one in braces, so the form is checked
    // before it.
    if (!isUuidText(id.toString()))
        return std::nullopt;
    const auto parsedKind = clipboardKindFromRaw(kind.toString());
    if (!parsedKind || !std::isfinite(date.toDouble()))
        return std::nullopt;
    ClipboardItem item;
    item.id = QUuid::fromString(id.toString());
    // A null id is how fromString reports failure, yet this one text gives it legitimately;
    // comparing the text tells the two apart.
    if (item.id.isNull() && id.toString() != QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    item.kind = *parsedKind;
    item.text = text.toString();
    const QJsonArray pathArray = paths.toArray();
    item.paths.reserve(pathArray.size());
    for (const QJsonValue& path : pathArray) {
        if (!path.isString())
            return std::nullopt;
        item.paths.append(path.toString());
    }
    item.date = date.toDouble();
    return item;
}

} // namespace

QList<ClipboardItem> savedEntries(const QList<ClipboardItem>& items) {
    QList<ClipboardItem> saved;
    saved.reserve(items.size());
    // A picture with at least one path stays, since the path can be written.
    for (const ClipboardItem& item : items)
        if (!(item.kind == ClipboardKind::image && item.paths.isEmpty()))
            saved.append(item);
    return saved;
}

QByteArray encode(const QList<ClipboardItem>& items) {
    QByteArray out;
    // Only a reservation: 2 for the brackets, then 140 for an entry with 10 characters of text.
    // Long paths or many escapes may exceed it, and the array then simply grows.
    qsizetype estimate = 2;
    for (const ClipboardItem& item : items)
        estimate += 120 + item.text.size() * 2;
    out.reserve(estimate);
    out += '[';
    bool first = true;
    for (const ClipboardItem& item : items) {
        if (!first)
            out += ',';
        first = false;
        out += "{\"id\":";
        // QUuid writes lower case; decode takes either.
        appendString(out, item.id.toString(QUuid::WithoutBraces).toUpper());
        out += ",\"kind\":";
        appendString(out, rawValue(item.kind));
        out += ",\"text\":";
        appendString(out, item.text);
        out += ",\"paths\":[";
        for (qsizetype i = 0; i < item.paths.size(); ++i) {
            if (i > 0)
                out += ',';
            appendString(out, item.paths.at(i));
        }
        out += "],\"date\":";
        appendNumber(out, item.date);
        out += ",\"image\":{}}";
    }
    out += ']';
    return out;
}

// An empty array gives an empty list, while damaged or empty input gives nothing, so a caller can
// tell an empty history from an unreadable one.
std::optional<QList<ClipboardItem>> decode(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    QList<ClipboardItem> items;
    items.reserve(array.size());
    for (const QJsonValue& element : array) {
        auto item = decodeEntry(element);
        // Entries already decoded are dropped too: one bad element among fifty yields nothing, not
        // forty-nine.
        if (!item)
            return std::nullopt;
        items.append(std::move(*item));
    }
    return items;
}

} // namespace ClipboardCodec
