#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

class QPainter;

// System symbol names stay the identifiers in code ("music.note"); this table maps each to a
// ligature of the Material Icons font, drawn in the requested pixel size and tinted by the painter.
namespace Symbols {

// Where a second glyph sits when the font has no single one for a symbol.
enum class Compose {
    none,
    behind, // small, at the top right, partly hidden by the main glyph (a sun behind a cloud)
    below,  // small, under the main glyph drawn smaller at the top (drops under a cloud)
};

struct Glyph {
    const char* name;             // the system symbol name
    const char* ligature;         // the Material Icons ligature that stands for it
    bool outlined;                // drawn as an outline, for names whose filled twin shares the glyph
    const char* second = nullptr; // a second ligature composed with the first
    Compose compose = Compose::none;
};

std::span<const Glyph> table();
std::optional<Glyph> lookup(const QString& name);

// The icon font's family, loaded once from the system's font folder; empty when it is missing, in
// which case symbols are drawn as a plain ring so that layouts keep their shape.
QString fontFamily();
QString fontPath();

// Where `draw` puts ink for `name` in `rect`: the glyph fits inside the pixelSize square it is
// centred (or aligned) in, whatever padding the font gives it.
QRectF inkRect(const QRectF& rect, const QString& name, double pixelSize,
               Qt::Alignment alignment = Qt::AlignCenter);

// Draws `name` centred in `rect` (or aligned as asked) as a glyph `pixelSize` high.
void draw(QPainter& painter, const QRectF& rect, const QString& name, double pixelSize, const QColor& color,
          Qt::Alignment alignment = Qt::AlignCenter);

// The same symbol on a transparent pixmap of pixelSize x pixelSize, for widgets that take icons.
QPixmap pixmap(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio = 1.0);

// Names that were asked to draw without a mapping since start (a programming error the tests catch).
QStringList unmapped();

} // namespace Symbols
