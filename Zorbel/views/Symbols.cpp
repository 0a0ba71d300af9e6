/*
 * Turns symbol names into vector shapes taken from an icon font and paints them. Drawing looks the
 * name up in a fixed table, builds a path centred on the origin and moves it to its place in the
 * rectangle; measuring follows the same steps, so both agree on position. Finished paths are
 * cached by name and size for the whole run, without colour or place. An unknown name or a missing
 * font leads to a plain ring, and unknown names are collected for listing. The caches and that set
 * have no lock, so calls belong on one thread.
 */
#include "Zorbel/views/Symbols.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <algorithm>
#include <array>

namespace Symbols {

namespace {

// Every symbol name the views and panes use. Keep in step with the code: a test scans the sources
// for symbol names that are missing here.
constexpr std::array glyphs{
    // the tool catalogue
    Glyph{"square.grid.2x2.fill", "grid_view", false},
    Glyph{"music.note", "music_note", false},
    Glyph{"doc.on.clipboard", "content_paste", false},
    Glyph{"camera.viewfinder", "center_focus_strong", false},
    Glyph{"calendar", "calendar_today", false},
    Glyph{"tray.and.arrow.down", "system_update_alt", false},
    Glyph{"sparkles", "auto_awesome", false},
    Glyph{"cloud.sun", "filter_drama", false},
    Glyph{"chart.xyaxis.line", "show_chart", false},
    Glyph{"timer", "timer", false},
    Glyph{"text.alignleft", "format_align_left", false},
    Glyph{"camera", "photo_camera", false},
    Glyph{"note.text", "sticky_note_2", false},
    Glyph{"gauge.with.dots.needle.33percent", "speed", false},
    // header and closed-notch activities
    Glyph{"pin", "push_pin", true},
    Glyph{"pin.fill", "push_pin", false},
    Glyph{"gearshape", "settings", false},
    Glyph{"checkmark.circle.fill", "check_circle", false},
    // panes
    Glyph{"square.grid.2x2", "apps", false},
    Glyph{"music.note.list", "queue_music", false},
    Glyph{"play.fill", "play_arrow", false},
    Glyph{"pause.fill", "pause", false},
    Glyph{"stop.fill", "stop", false},
    Glyph{"forward.fill", "fast_forward", false},
    Glyph{"backward.fill", "fast_rewind", false},
    Glyph{"forward.end.fill", "skip_next", false},
    Glyph{"backward.end.fill", "skip_previous", false},
    Glyph{"airplayaudio", "airplay", false},
    Glyph{"arrow.counterclockwise", "replay", false},
    Glyph{"arrow.up.right", "north_east", false},
    Glyph{"xmark.circle.fill", "cancel", false},
    Glyph{"xmark", "close", false},
    Glyph{"plus", "add", false},
    Glyph{"minus", "remove", false},
    Glyph{"checkmark", "check", false},
    Glyph{"circle", "radio_button_unchecked", false},
    Glyph{"chevron.up", "expand_less", false},
    Glyph{"chevron.down", "expand_more", false},
    Glyph{"checklist", "checklist", false},
    Glyph{"doc.richtext", "article", false},
    Glyph{"doc", "insert_drive_file", false},
    Glyph{"doc.text", "description", false},
    Glyph{"link", "link", false},
    Glyph{"doc.on.doc", "content_copy", false},
    Glyph{"tray.and.arrow.down.fill", "move_to_inbox", false},
    Glyph{"folder", "folder", false},
    Glyph{"photo", "image", false},
    Glyph{"trash", "delete", false},
    Glyph{"pencil", "edit", false},
    Glyph{"lock", "lock", false},
    Glyph{"magnifyingglass", "search", false},
    Glyph{"location", "near_me", false},
    Glyph{"video.slash", "videocam_off", false},
    Glyph{"rectangle.topthird.inset.filled", "web_asset", false},
    Glyph{"hare", "directions_run", false},
    Glyph{"tortoise", "directions_walk", false},
    Glyph{"battery.75", "battery_5_bar", false},
    Glyph{"battery.100.bolt", "battery_charging_full", false},
    Glyph{"cpu", "memory", false},
    Glyph{"memorychip", "developer_board", false},
    Glyph{"internaldrive", "storage", false},
    // AI usage
    Glyph{"terminal", "terminal", false},
    Glyph{"sparkle", "flare", false},
    // weather
    Glyph{"sun.max.fill", "sunny", false},
    Glyph{"cloud.sun.fill", "cloud", false, "sunny", Compose::behind},
    Glyph{"cloud.fill", "cloud", false},
    Glyph{"cloud.fog.fill", "foggy", false},
    Glyph{"cloud.drizzle.fill", "cloud", false, "grain", Compose::below},
    Glyph{"cloud.rain.fill", "cloud", false, "water_drop", Compose::below},
    Glyph{"cloud.snow.fill", "cloudy_snowing", false},
    Glyph{"cloud.bolt.rain.fill", "thunderstorm", false},
    Glyph{"wind", "air", false},
};

// Material glyphs sit inside a padded em square (about 20 of 24 units); system symbols at a font size
// are about that size themselves. Scaling the em keeps the visible glyph at the requested size.
constexpr double emPerPixelSize = 1.2;

constexpr const char* systemFontPath =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

// Filled by draw and read by unmapped; names stay in it for the rest of the run.
QSet<QString>& missingNames() {
    static QSet<QString> names;
    return names;
}

// Lays the ligature word out as text, which the icon font turns into a single icon, and centres
// its outline on the origin. The centring goes by advance and line height, not by ink, so an icon
// keeps its offset within its own box.
QPainterPath glyphPath(const QString& ligature, double pixelSize, const QString& family) {
    static QHash<QPair<QString, int>, QPainterPath> cache;
    // Sizes are told apart in steps of 1/64 pixel, 14.4 becoming 922. The family is not part of
    // the key, which holds because fontFamily gives the same answer for the whole run.
    const QPair<QString, int> key{ligature, qRound(pixelSize * 64)};
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QFont font(family);
    // Font pixel sizes are whole numbers, so the outline is made at the rounded size and scaled
    // afterwards: 14.4 is laid out at 14 and enlarged by about 1.029. The lower bound of 1 also
    // keeps the division below from meeting zero.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    // Without this Qt may take characters the family lacks from another font.
    font.setStyleStrategy(QFont::NoFontMerging);
    const double scale = pixelSize / font.pixelSize();
    QFontMetricsF metrics(font);
    QPainterPath path;
    // The icon's em square is its box: baseline at the ascent, centred on the origin.
    path.addText(QPointF(0, metrics.ascent()), font, ligature);
    const QRectF box(0, 0, metrics.horizontalAdvance(ligature), metrics.ascent() + metrics.descent());
    QTransform transform;
    // The call made last acts first on the points: the box is moved to the origin and then scaled,
    // so its centre stays there.
    transform.scale(scale, scale);
    transform.translate(-box.center().x(), -box.center().y());
    path = transform.map(path);
    cache.insert(key, path);
    return path;
}

// The glyph (or the two composed) centred on the origin, no wider or taller than `pixelSize`.
QPainterPath symbolPath(const Glyph& glyph, double pixelSize, const QString& family) {
    // Keyed by symbol name rather than ligature, because several symbols build different shapes on
    // the same one, as cloud.fill and cloud.rain.fill do with the cloud.
    static QHash<QPair<QString, int>, QPainterPath> cache;
    const QPair<QString, int> key{QString::fromLatin1(glyph.name), qRound(pixelSize * 64)};
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // A symbol of 20 pixels is taken from an em of 24.
    const double em = pixelSize * emPerPixelSize;
    QPainterPath path = glyphPath(QString::fromLatin1(glyph.ligature), em, family);
    if (glyph.second) {
        const QPainterPath second = glyphPath(QString::fromLatin1(glyph.second), em, family);
        // Scales a part about the origin and then moves it, so dx and dy are in final pixels and
        // are not shrunk with the part.
        const auto placed = [](const QPainterPath& part, double scale, double dx, double dy) {
            QTransform transform;
            transform.translate(dx, dy);
            transform.scale(scale, scale);
            return transform.map(part);
        };
        const double p = pixelSize;
        if (glyph.compose == Compose::behind) {
            // With y growing downwards, at size 20 the front glyph moves 1.6 left and 2.4 down,
            // while the one behind, at 0.6 of its size, moves 4 right and 3.6 up.
            const QPainterPath front = placed(path, 0.8, -0.08 * p, 0.12 * p);
            QPainterPathStroker gap;
            // The stroke is centred on the outline, so only its outer half shows as a gap: size 20
            // gives a width of 2 and a gap of 1 pixel.
            gap.setWidth(std::max(1.5, p / 10));
            // A thin gap around the front glyph keeps the one behind from merging into it.
            const QPainterPath back =
                placed(second, 0.6, 0.2 * p, -0.18 * p).subtracted(gap.createStroke(front).united(front));
            path = front.united(back);
        } else if (glyph.compose == Compose::below) {
            // At size 20 the main glyph rises by 2.8 and the second, at 0.46 of its size, sits 6
            // below the centre.
            path = placed(path, 0.78, 0, -0.14 * p).united(placed(second, 0.46, 0, 0.3 * p));
        }
    }
    // Some glyphs fill more of the em square than the usual padding leaves; they are shrunk to the
    // size asked for, so that a symbol placed at an edge is not cut off.
    const QRectF bounds = path.boundingRect();
    // The farthest side from the origin decides, so an off-centre glyph is shrunk by its worst
    // side and keeps its centre and proportions. Size 20 with a reach of 12 is scaled by 10 / 12,
    // about 0.83. An empty path has a reach of 0 and is left alone.
    const double reach = std::max({-bounds.left(), bounds.right(), -bounds.top(), bounds.bottom()});
    if (reach > pixelSize / 2 && reach > 0) {
        QTransform transform;
        transform.scale(pixelSize / 2 / reach, pixelSize / 2 / reach);
        path = transform.map(path);
    }
    cache.insert(key, path);
    return path;
}

// Finds the centre of a square of pixelSize placed in the rectangle. An axis without an edge flag
// stays in the middle; in a width from 0 to 100, size 20 is centred at 10 for left and 90 for
// right.
QPointF centreIn(const QRectF& rect, double pixelSize, Qt::Alignment alignment) {
    QPointF centre = rect.center();
    const double half = pixelSize / 2;
    if (alignment & Qt::AlignLeft)
        centre.setX(rect.left() + half);
    else if (alignment & Qt::AlignRight)
        centre.setX(rect.right() - half);
    if (alignment & Qt::AlignTop)
        centre.setY(rect.top() + half);
    else if (alignment & Qt::AlignBottom)
        centre.setY(rect.bottom() - half);
    return centre;
}

} // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
std::span<const Glyph> table() {
    return glyphs;
}

// Compares the whole name, case included, and returns a copy of the first match.
std::optional<Glyph> lookup(const QString& name) {
    for (const Glyph& glyph : glyphs)
        if (name == QLatin1String(glyph.name))
            return glyph;
    return std::nullopt;
}

QString fontPath() {
    return QString::fromLatin1(systemFontPath);
}

QString fontFamily() {
    // Worked out on the first call and kept, even when empty, so a font installed later is not
    // noticed in this run. The font database needs the GUI application to exist by then.
    static const QString family = [] {
        if (QFile::exists(fontPath())) {
            const int id = QFontDatabase::addApplicationFont(fontPath());
            // A negative id means the file could not be loaded; the search then goes on by family
            // name.
            if (id >= 0) {
                const QStringList families = QFontDatabase::applicationFontFamilies(id);
                if (!families.isEmpty())
                    return families.first();
            }
        }
        // Installed elsewhere but known to the font configuration.
        const QString known = QStringLiteral("Material Icons");
        return QFontDatabase::families().contains(known) ? known : QString();
    }();
    return family;
}

void draw(QPainter& painter, const QRectF& rect, const QString& name, double pixelSize, const QColor& color,
          Qt::Alignment alignment) {
    const std::optional<Glyph> glyph = lookup(name);
    // Only names absent from the table are recorded; a missing font gives the same ring without an
    // entry.
    if (!glyph)
        missingNames().insert(name);
    const QPointF centre = centreIn(rect, pixelSize, alignment);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QString family = fontFamily();
    if (!glyph || family.isEmpty()) {
        // Without the font (or a mapping) a ring keeps the place of the symbol.
        painter.setPen(QPen(color, std::max(1.0, pixelSize / 12)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, pixelSize * 0.36, pixelSize * 0.36);
        painter.restore();
        return;
    }
    const QPainterPath path = symbolPath(*glyph, pixelSize, family).translated(centre);
    // An outlined symbol strokes the contour of the same glyph instead of filling it, which is how
    // pin and pin.fill share one. The pen thickens with size, 2 pixels at 28, but is at least 1.
    if (glyph->outlined) {
        painter.setPen(
            QPen(color, std::max(1.0, pixelSize / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
    }
    painter.drawPath(path);
    painter.restore();
}

// Gives the bounds of the shape that draw would place for the same arguments. They are the path's
// own, so the outer half of an outlined symbol's pen is not counted. Unknown names are not
// recorded here.
QRectF inkRect(const QRectF& rect, const QString& name, double pixelSize, Qt::Alignment alignment) {
    const QPointF centre = centreIn(rect, pixelSize, alignment);
    const std::optional<Glyph> glyph = lookup(name);
    const QString family = fontFamily();
    // The square stands for the ring: its radius of 0.36 plus half a pen of 1/12 comes to about
    // 0.4 of the size on each side.
    if (!glyph || family.isEmpty())
        return QRectF(centre.x() - pixelSize * 0.4, centre.y() - pixelSize * 0.4, pixelSize * 0.8,
                      pixelSize * 0.8);
    return symbolPath(*glyph, pixelSize, family).boundingRect().translated(centre);
}

QPixmap pixmap(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio) {
    const int side = std::max(1, pixelSize);
    // The bitmap grows with the ratio while painting stays in logical units: size 16 at ratio 2
    // has 32 pixels a side and is still drawn as 16. The ratio must be set before the painter
    // opens.
    QPixmap image(QSize(side, side) * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined contents, so it is cleared before the symbol is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter, QRectF(0, 0, side, side), name, side, color);
    return image;
}

QStringList unmapped() {
    QStringList names = missingNames().values();
    // A set has no fixed order; sorting makes the list the same for the same names.
    names.sort();
    return names;
}

} // namespace Symbols
