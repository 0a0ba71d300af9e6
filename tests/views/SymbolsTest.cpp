/*
 * Checks that symbol names lead to real glyphs of the icon font. Names come from the tools, from
 * the weather codes and from a scan of the view sources, and each must be found by
 * Symbols::lookup(). The glyph table is then checked against the font by shaping its ligatures,
 * which is skipped when the font is not installed. The last tests draw into an image and read the
 * pixels, for a known name and for an unknown one.
 */
#include "Zorbel/views/Symbols.h"
#include "Zorbel/NotchTool.h"
#include "Zorbel/tools/weather/WeatherModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>

namespace {

// The glyphs the font shapes `text` into: one for a ligature it has.
QList<quint32> glyphIndexes(const char* text, const QFont& font) {
    QTextLayout layout(QString::fromLatin1(text), font);
    layout.beginLayout();
    // No width is set, so the line takes the whole text.
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    // A ligature the font has gives one index; other text usually gives one for each letter, so
    // callers can judge by the size of the list.
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += run.glyphIndexes();
    return glyphs;
}

// The icon font alone, so a glyph another font would stand in for is not counted as the icon font's.
QFont iconFont(const QString& family) {
    QFont font(family);
    font.setPixelSize(24);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QString sourceRoot() {
    // Two levels up from tests/views. The sources must still be where the test was compiled from,
    // as they are read while it runs.
    return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath("../..");
}

// Symbol names as the view code writes them: string literals handed to something that takes a
// symbol (a parameter, field or function with "symbol" in its name, or one of the shared views), and
// every dotted lower-case literal, which in view code is a symbol name.
QMap<QString, QString> symbolLiteralsInSources() {
    // Matches a quoted literal that consists wholly of lower-case letters, digits and dots and
    // starts with a letter; a capital, space or hyphen rules it out.
    static const QRegularExpression literal(R"re("([a-z][a-z0-9]*(?:\.[a-z0-9]+)*)")re");
    static const QRegularExpression dotted(R"re(^[a-z][a-z0-9]*(?:\.[a-z0-9]+)+$)re");
    static const QRegularExpression takesSymbol(R"re(symbol|Symbol|PaneMessage|SectionLabel|HeaderButton)re");
    QMap<QString, QString> found; // name -> where
    for (const QString folder : {"Zorbel/views", "panes"}) {
        QDirIterator it(QDir(sourceRoot()).filePath(folder), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            int lineNumber = 0;
            for (const QByteArray& raw : file.readAll().split('\n')) {
                ++lineNumber;
                const QString line = QString::fromUtf8(raw);
                // Skips lines that are wholly a comment; a comment behind code is still scanned.
                if (line.trimmed().startsWith("//") || line.contains("#include"))
                    continue;
                auto matches = literal.globalMatch(line);
                while (matches.hasNext()) {
                    const QString name = matches.next().captured(1);
                    // Dotted lower-case literals in view code are symbol names; plain words only
                    // where the line hands them to a symbol.
                    const bool symbolLike =
                        dotted.match(name).hasMatch() || takesSymbol.match(line).hasMatch();
                    // The test is made line by line: "pin.fill" counts on any scanned line, but
                    // "lock" needs a word such as PaneMessage on the same line. The first place
                    // found is kept for the failure message.
                    if (symbolLike && !found.contains(name))
                        found.insert(name, QFileInfo(path).fileName() + ":" + QString::number(lineNumber));
                }
            }
        }
    }
    return found;
}

TEST(Symbols, EveryToolSymbolHasAGlyph) {
    for (NotchTool tool : allCases<NotchTool>())
        EXPECT_TRUE(Symbols::lookup(symbol(tool)).has_value()) << symbol(tool).toStdString();
}

TEST(Symbols, EverySymbolNameInTheViewSourcesHasAGlyph) {
    const QMap<QString, QString> names = symbolLiteralsInSources();
    // Guards against an empty scan: if the folders were not found, the loop below would have
    // nothing to check and would pass.
    ASSERT_TRUE(names.contains("pin.fill")) << "the scan sees the header's symbols";
    // Dotted literals that are preference keys or identifiers of other programs, not symbols.
    static const QStringList notSymbolPrefixes{"notch.", "plinvar.", "com.", "app.", "org."};
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (std::any_of(notSymbolPrefixes.begin(), notSymbolPrefixes.end(),
                        [&](const QString& prefix) { return it.key().startsWith(prefix); }))
            continue;
        EXPECT_TRUE(Symbols::lookup(it.key()).has_value())
            << "no glyph for \"" << it.key().toStdString() << "\" used at " << it.value().toStdString();
    }
}

TEST(Symbols, NamesAreUniqueAndEveryLigatureIsOneGlyphOfTheFont) {
    const QString family = Symbols::fontFamily();
    if (family.isEmpty())
        GTEST_SKIP() << "icon font not installed at " << Symbols::fontPath().toStdString();
    const QFont font = iconFont(family);
    QSet<QString> seen;
    for (const Symbols::Glyph& glyph : Symbols::table()) {
        EXPECT_FALSE(seen.contains(glyph.name)) << glyph.name << " listed twice";
        seen.insert(glyph.name);
        // More than one glyph means the font has no such ligature and would draw the name as
        // separate letters.
        EXPECT_EQ(glyphIndexes(glyph.ligature, font).size(), 1)
            << glyph.name << " -> " << glyph.ligature << " is not a ligature of the font";
        if (glyph.second) {
            EXPECT_EQ(glyphIndexes(glyph.second, font).size(), 1)
                << glyph.name << " -> " << glyph.second << " is not a ligature of the font";
        }
        // Holds both ways: a second glyph needs a way to compose it, and a way to compose needs a
        // second glyph.
        EXPECT_EQ(glyph.second != nullptr, glyph.compose != Symbols::Compose::none) << glyph.name;
    }
}

TEST(Symbols, EveryWeatherSymbolIsADistinctGlyphOfTheFont) {
    const QString family = Symbols::fontFamily();
    if (family.isEmpty())
        GTEST_SKIP() << "icon font not installed at " << Symbols::fontPath().toStdString();
    const QFont font = iconFont(family);
    // Starts with the symbol for no code at all; the loop then adds those of all codes from -2 to
    // 101. The set drops repeats, as many codes share a symbol.
    QSet<QString> names{WeatherModel::symbol(std::nullopt)};
    for (int code = -2; code <= 101; ++code)
        names.insert(WeatherModel::symbol(code));
    // A new weather symbol, or one that is no longer used, changes this count.
    ASSERT_EQ(names.size(), 9);
    QMap<QList<quint32>, QString> drawnAs;
    for (const QString& name : names) {
        const std::optional<Symbols::Glyph> glyph = Symbols::lookup(name);
        // Has to stop the test here, as the glyph is dereferenced below.
        ASSERT_TRUE(glyph) << name.toStdString();
        QList<quint32> glyphs = glyphIndexes(glyph->ligature, font);
        if (glyph->second)
            glyphs += glyphIndexes(glyph->second, font);
        // The way of composing joins the key, so two symbols built from the same glyphs but put
        // together differently count as distinct.
        glyphs.append(quint32(glyph->compose));
        // One glyph and the compose value make 2, two glyphs make 3; a name that fell apart into
        // letters would give more.
        EXPECT_EQ(glyphs.size(), glyph->second ? 3 : 2)
            << name.toStdString() << " is not drawn from the font";
        EXPECT_FALSE(drawnAs.contains(glyphs))
            << name.toStdString() << " looks like " << drawnAs.value(glyphs).toStdString();
        drawnAs.insert(glyphs, name);
    }
}

TEST(Symbols, DrawsTintedGlyphInTheRequestedSize) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    Symbols::draw(painter, QRectF(0, 0, 40, 40), "music.note", 24, QColor(255, 159, 10));
    // Painting must be finished before the pixels are read.
    painter.end();
    // The limits start the wrong way round, so the first lit pixel sets all four. If none is lit,
    // the count below fails.
    int lit = 0, minX = 40, maxX = -1, minY = 40, maxY = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (qRed(image.pixel(x, y)) > 128) {
                ++lit;
                EXPECT_GT(qRed(image.pixel(x, y)), qBlue(image.pixel(x, y))) << "tinted, not white";
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_GT(lit, 30);
    // The +1 counts both end rows: from 8 to 31 is 24 rows.
    EXPECT_LE(maxY - minY + 1, 24) << "no taller than the requested size";
    // A 24-pixel glyph centred in 40 leaves (40 - 24) / 2 = 8 on each side, so the lit area must
    // lie within 8 to 32.
    EXPECT_GE(minX, 8);
    EXPECT_LE(maxX, 32);
    EXPECT_GE(minY, 8);
    EXPECT_LE(maxY, 32);
}

TEST(Symbols, UnknownNameDrawsAPlaceholderAndIsReported) {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    Symbols::draw(painter, QRectF(0, 0, 20, 20), "no.such.symbol", 16, Qt::white);
    painter.end();
    // Drawing is what adds the name to this list, so the call above has to come first.
    EXPECT_TRUE(Symbols::unmapped().contains("no.such.symbol"));
    // Column 10 is the middle of the image and row 4 is near its top, where the upper edge of the
    // ring passes.
    EXPECT_GT(qGray(image.pixel(10, 4)), 60) << "a ring keeps the symbol's place";
}

} // namespace
