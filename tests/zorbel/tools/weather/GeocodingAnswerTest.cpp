/*
 * Checks how a search answer becomes one place and how a typed city becomes a search URL. A place
 * needs both coordinates as JSON numbers within range, while its name may be absent. Every other
 * body gives nullopt, with no distinction between a broken answer and a search that matched
 * nothing. The remaining tests cover the query encoding and the helpers that clean the typed text
 * and choose the language.
 */
#include "Zorbel/tools/weather/GeocodingAnswer.h"

#include <gtest/gtest.h>

TEST(ParseGeocoding, BodiesAndThePlaceTheyGive) {
    struct Row {
        const char* label;
        QByteArray body;
        std::optional<GeocodedPlace> expected;
    };
    // The limits are inclusive: 90 and -180 pass, 90.000001 and -180.000001 do not. The range also
    // turns away 1e308, although it is a valid JSON number. A missing or non-text name only
    // empties that field, but a coordinate sent as text, null or boolean costs the whole place.
    const QList<Row> rows{
        {"first of two results",
         R"({"results": [{"name": "Berlin", "latitude": 52.52437, "longitude": 13.41053},
                         {"name": "Berlin", "latitude": 39.9, "longitude": -74.9}]})",
         GeocodedPlace{QStringLiteral("Berlin"), 52.52437, 13.41053}},
        {"no name", R"({"results": [{"latitude": 1, "longitude": -2}]})", GeocodedPlace{std::nullopt, 1, -2}},
        {"name not a string", R"({"results": [{"name": 5, "latitude": 1, "longitude": 2}]})",
         GeocodedPlace{std::nullopt, 1, 2}},
        {"1e308 coordinates", R"({"results": [{"name": "X", "latitude": 1e308, "longitude": 5e-324}]})",
         std::nullopt},
        {"the poles and the date line", R"({"results": [{"name": "X", "latitude": -90, "longitude": 180}]})",
         GeocodedPlace{QStringLiteral("X"), -90, 180}},
        {"the other pole and the date line", R"({"results": [{"latitude": 90, "longitude": -180}]})",
         GeocodedPlace{std::nullopt, 90, -180}},
        {"a latitude of 999", R"({"results": [{"name": "X", "latitude": 999, "longitude": 13}]})",
         std::nullopt},
        {"a longitude of -720", R"({"results": [{"name": "X", "latitude": 52, "longitude": -720}]})",
         std::nullopt},
        {"just past the pole", R"({"results": [{"latitude": 90.000001, "longitude": 0}]})", std::nullopt},
        {"just past the date line", R"({"results": [{"latitude": 0, "longitude": -180.000001}]})",
         std::nullopt},
        {"truncated", R"({"results": [{"name": "Berlin", "lati)", std::nullopt},
        {"empty", "", std::nullopt},
        {"invalid UTF-8", "{\"results\": [{\"name\": \"\xc3\x28\", \"latitude\": 1, \"longitude\": 2}]}",
         std::nullopt},
        {"top-level array", R"([{"latitude": 1, "longitude": 2}])", std::nullopt},
        {"numbers as strings", R"({"results": [{"latitude": "1", "longitude": "2"}]})", std::nullopt},
        {"nulls", R"({"results": [{"latitude": null, "longitude": 2}]})", std::nullopt},
        {"booleans", R"({"results": [{"latitude": true, "longitude": false}]})", std::nullopt},
        {"NaN", R"({"results": [{"latitude": NaN, "longitude": 2}]})", std::nullopt},
        {"1e400", R"({"results": [{"latitude": 1e400, "longitude": 2}]})", std::nullopt},
        {"empty results", R"({"results": []})", std::nullopt},
        {"no results (nothing matched)", R"({"generationtime_ms": 0.5})", std::nullopt},
        {"result null (the 404 body)", R"({"result": null, "error": true})", std::nullopt},
        {"results not objects", R"({"results": [3]})", std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(parseGeocoding(row.body), row.expected) << row.label;
}

TEST(GeocodingUrl, EncodesAllButTheUnreservedCharacters) {
    const QUrl base(QStringLiteral("http://127.0.0.1:9000"));
    // Escaping works on UTF-8 bytes, so one accented letter becomes %C3%A3. A space becomes %20
    // and a plus sign %2B, which keeps the two apart, and a raw & or = would split the name into
    // further parameters. In the second literal the hex escape ends at the o, which is not a hex
    // digit.
    const std::pair<const char*, const char*> rows[] = {
        {"Paris", "name=Paris"},
        {"S\xc3\xa3o Paulo", "name=S%C3%A3o%20Paulo"},
        {"Rock & Roll", "name=Rock%20%26%20Roll"},
        {"a=b+c/d?e:f@g#h", "name=a%3Db%2Bc%2Fd%3Fe%3Af%40g%23h"},
        {"St.-Jean_~x", "name=St.-Jean_~x"},
    };
    for (const auto& [name, expected] : rows) {
        const QByteArray url = geocodingUrl(base, QStringLiteral("de"), QString::fromUtf8(name)).toEncoded();
        EXPECT_EQ(url, "http://127.0.0.1:9000/v1/search?count=1&language=de&" + QByteArray(expected)) << name;
    }
}

TEST(GeocodingUrl, TrimmingAndLanguage) {
    // Only spaces and tabs are taken off the ends; the newline two lines down stays.
    EXPECT_EQ(trimmedCityText(QStringLiteral("  Paris  ")), QLatin1String("Paris"));
    EXPECT_EQ(trimmedCityText(QStringLiteral("\t Paris \t")), QLatin1String("Paris"));
    EXPECT_EQ(trimmedCityText(QStringLiteral("Paris\n")), QLatin1String("Paris\n"));
    EXPECT_TRUE(trimmedCityText(QStringLiteral("   ")).isEmpty());
    // The language is the part before the underscore, whatever its length. The C locale and an
    // empty name carry no language, so both fall back to "en".
    EXPECT_EQ(searchLanguage(QStringLiteral("de_DE")), QLatin1String("de"));
    EXPECT_EQ(searchLanguage(QStringLiteral("fil_PH")), QLatin1String("fil"));
    EXPECT_EQ(searchLanguage(QStringLiteral("C")), QLatin1String("en"));
    EXPECT_EQ(searchLanguage(QString()), QLatin1String("en"));
}
