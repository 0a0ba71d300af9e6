/*
 * Checks ClipboardCodec in both directions. Decoding either returns all the entries of a JSON
 * array or rejects the array as a whole, and the cases here mark where that line runs, from
 * malformed ids to values of the wrong type. Encoding is compared byte for byte, then a round trip
 * shows that ids and dates come back exactly. The last test covers savedEntries, which picks the
 * items worth saving.
 */
#include "Zorbel/tools/clipboard/ClipboardCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

const char* const goodId = "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D";

// The members are taken as raw JSON text, so a caller can leave one out or write it badly.
QByteArray element(const QString& members) {
    return "{" + members.toUtf8() + "}";
}

// A valid entry by default, in which a test spoils one part. The id is put in quotes here, while
// kind, paths and date are pasted in as they are, so a caller supplies its own quotes and can also
// pass null or a number.
QByteArray entry(const char* id = goodId, const char* kind = "\"text\"", const char* paths = "[]",
                 const char* date = "12.5") {
    return element(QStringLiteral("\"id\":\"%1\",\"kind\":%2,\"text\":\"hi\",\"paths\":%3,\"date\":%4")
                       .arg(QString::fromLatin1(id), QString::fromLatin1(kind), QString::fromLatin1(paths),
                            QString::fromLatin1(date)));
}

struct BadCase {
    const char* name;
    QByteArray bytes;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name instead
// of a dump of the object.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class CodecRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(CodecRejects, TheWholeArray) {
    EXPECT_FALSE(ClipboardCodec::decode(GetParam().bytes)) << GetParam().bytes.constData();
}

// Each case departs from a valid array in one way. The truncated one is cut inside the id, which
// starts at the eighth character and is 36 long. A date of 1e999 is well-formed JSON but too large
// for a double. The case with a bare 3 has a good entry in front of it, which must not be returned
// alone. The invalid bytes are put in after the entry is built, since converting from a QString
// would not produce them.
INSTANTIATE_TEST_SUITE_P(
    Clipboard, CodecRejects,
    ::testing::Values(
        BadCase{"notJson", "hello"}, BadCase{"empty", ""}, BadCase{"truncated", "[" + entry().left(30)},
        BadCase{"topLevelObject", entry()},
        BadCase{"missingDate",
                element(QStringLiteral("\"id\":\"%1\",\"kind\":\"text\",\"text\":\"hi\",\"paths\":[]")
                            .arg(QString::fromLatin1(goodId)))},
        BadCase{"nullDate", "[" + entry(goodId, "\"text\"", "[]", "null") + "]"},
        BadCase{"dateAsString", "[" + entry(goodId, "\"text\"", "[]", "\"12\"") + "]"},
        BadCase{"hugeDate", "[" + entry(goodId, "\"text\"", "[]", "1e999") + "]"},
        BadCase{"capitalKind", "[" + entry(goodId, "\"Text\"") + "]"},
        BadCase{"kindNull", "[" + entry(goodId, "null") + "]"},
        BadCase{"numberInPaths", "[" + entry(goodId, "\"pdf\"", "[\"/a.pdf\",3]") + "]"},
        BadCase{"pathsNotArray", "[" + entry(goodId, "\"pdf\"", "\"/a.pdf\"") + "]"},
        BadCase{"idWithBraces", "[" + entry("{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}") + "]"},
        BadCase{"idShortByOne", "[" + entry("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4") + "]"},
        BadCase{"idNotHex", "[" + entry("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4G") + "]"},
        BadCase{"idNoHyphens", "[" + entry("0A1B2C3D4E5F4A6B8C7D9E0F1A2B3C4D") + "]"},
        BadCase{"elementNotObject", "[" + entry() + ",3]"},
        BadCase{"invalidUtf8", "[" + entry().replace("hi", "h\xff\xfei") + "]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardCodec, AcceptsWhatTheWriterMightVary) {
    QByteArray many = "[";
    for (int i = 0; i < 70; ++i) {
        if (i > 0)
            many += ",";
        // The same id in lower case, where goodId is in upper case; the comparison below shows
        // that both read as one id.
        many += entry("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    }
    many += "]";
    const auto decoded = ClipboardCodec::decode(many);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), 70); // loaded whole, repeated ids and all
    EXPECT_EQ(decoded->first().id, QUuid::fromString(QString::fromLatin1(goodId)));

    // Other member order, whitespace, an image of any value, extra members, escaped slashes.
    const QByteArray varied =
        " [ {\"date\" : -3, \"extra\": [1], \"image\": 7, \"paths\": [\"\\/tmp\\/a b.pdf\"], "
        "\"text\": \"a b.pdf\", \"kind\": \"pdf\", \"id\": \"" +
        QByteArray(goodId) + "\"} ] ";
    const auto one = ClipboardCodec::decode(varied);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1);
    EXPECT_EQ(one->first().paths, QStringList{"/tmp/a b.pdf"});
    // A negative whole number is a valid date, although the writer's own example has a fraction.
    EXPECT_EQ(one->first().date, -3);
    EXPECT_EQ(one->first().kind, ClipboardKind::pdf);
    // The value 7 is passed over: it neither fails the entry nor yields a picture.
    EXPECT_FALSE(one->first().image);
    // An empty array is a valid history with no items, unlike empty input, which is rejected
    // above.
    EXPECT_EQ(ClipboardCodec::decode("[]")->size(), 0);
}

TEST(ClipboardCodec, WritesTheCompactArrayInMemberOrder) {
    ClipboardItem item;
    item.id = QUuid::fromString(QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
    item.kind = ClipboardKind::file;
    // Holds a quote, a line break, a slash and a letter outside ASCII. The first three are written
    // as escapes, the slash included, and the letter stays as its two UTF-8 bytes.
    item.text = QString::fromUtf8("a \"q\"\n/é");
    item.paths = {QStringLiteral("/tmp/a")};
    item.date = 787654321.123456;
    // The id comes out in upper case without braces, and the image member is written as an empty
    // object for an item that has none.
    EXPECT_EQ(ClipboardCodec::encode({item}),
              QByteArray("[{\"id\":\"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D\",\"kind\":\"file\","
                         "\"text\":\"a \\\"q\\\"\\n\\/\xc3\xa9\",\"paths\":[\"\\/tmp\\/a\"],"
                         "\"date\":787654321.123456,\"image\":{}}]"));
    EXPECT_EQ(ClipboardCodec::encode({}), QByteArray("[]"));
}

TEST(ClipboardCodec, IdsAndDatesSurviveALoadAndAWrite) {
    QList<ClipboardItem> items;
    // Zero, a negative, more digits than a double holds, a very small value and one beyond 32
    // bits. They are compared below without tolerance, so the writer must print enough digits to
    // restore the same double.
    const QList<double> dates{0, -1.5, 787654321.123456789, 1e-9, 3.0e9};
    for (const double date : dates) {
        ClipboardItem item;
        item.id = QUuid::createUuid();
        item.kind = ClipboardKind::text;
        item.text = QStringLiteral("t");
        item.date = date;
        items.append(item);
    }
    const QByteArray bytes = ClipboardCodec::encode(items);
    const auto decoded = ClipboardCodec::decode(bytes);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(decoded->at(i).id, items.at(i).id);
        EXPECT_EQ(decoded->at(i).date, items.at(i).date);
    }
    // Writing the decoded items again gives the same bytes, so loading and saving does not alter
    // the file little by little.
    EXPECT_EQ(ClipboardCodec::encode(*decoded), bytes);
    // Qt's own reader agrees the text is JSON.
    EXPECT_TRUE(QJsonDocument::fromJson(bytes).isArray());
}

TEST(ClipboardCodec, SavedEntriesLeaveOutPastedPicturesOnly) {
    ClipboardItem pasted;
    pasted.kind = ClipboardKind::image;
    // Copies the image kind and then gains a path, so the two differ in what decides the matter:
    // an image that has a path is kept, one without is left out.
    ClipboardItem file = pasted;
    file.paths = {QStringLiteral("/a.png")};
    file.id = QUuid::createUuid();
    ClipboardItem text;
    text.id = QUuid::createUuid();
    const auto saved = ClipboardCodec::savedEntries({text, pasted, file});
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved.at(0).id, text.id);
    EXPECT_EQ(saved.at(1).id, file.id);
}

} // namespace
