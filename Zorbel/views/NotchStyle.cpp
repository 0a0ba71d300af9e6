/*
 * Supplies the colours, fonts and fixed-width digit drawing used to paint the panel. The
 * translucent whites come from whiteAt, and notchPalette combines them with the accent and opaque
 * greys for standard widgets. lineHeight measures the very font systemFont builds, so reserved
 * space and drawn text agree. drawMonospacedDigits gets its cell edges from monospacedDigitOffsets
 * and reads the painter's font, which therefore has to be set before the call.
 */
#include "Zorbel/views/NotchStyle.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

QColor whiteAt(double opacity) {
    QColor color(Qt::white);
    // Clamped because a QColor alpha must lie in 0 to 1: 1.2 gives opaque white, -0.1 a fully
    // transparent one.
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

QColor dim() {
    static const QColor color = whiteAt(0.55);
    return color;
}

QColor faint() {
    static const QColor color = whiteAt(0.08);
    return color;
}

namespace SystemColor {
QColor orange() {
    return QColor(0xFF, 0x9F, 0x0A);
}
QColor green() {
    return QColor(0x30, 0xD1, 0x58);
}
QColor red() {
    return QColor(0xFF, 0x45, 0x3A);
}
QColor accent() {
    return QColor(0x0A, 0x84, 0xFF);
}
} // namespace SystemColor

QFont systemFont(int pixelSize, QFont::Weight weight) {
    QFont font = QGuiApplication::font();
    // Qt rejects pixel sizes of zero or less, so 1 is the floor.
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(weight);
    return font;
}

double lineHeight(int pixelSize, QFont::Weight weight) {
    return QFontMetricsF(systemFont(pixelSize, weight)).height();
}

QPalette notchPalette() {
    QPalette palette;
    const QColor text(Qt::white);
    const QColor field(0x1C, 0x1C, 0x1E);
    const QColor control(0x3A, 0x3A, 0x3C);
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, field);
    palette.setColor(QPalette::AlternateBase, control);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, control);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::PlaceholderText, dim());
    palette.setColor(QPalette::Highlight, SystemColor::accent());
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::ToolTipBase, control);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Link, SystemColor::accent());
    // Setting a colour without a group covers every group, Disabled included, so these overrides
    // have to come after the calls above.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, whiteAt(0.35));
    return palette;
}

QList<double> monospacedDigitOffsets(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    double digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QChar::fromLatin1(c)));
    QList<double> offsets;
    // One entry more than there are characters: with digits 8 wide and a colon 3 wide, "1:2" gives
    // 0, 8, 11, 19.
    offsets.reserve(text.size() + 1);
    double x = 0;
    for (const QChar c : text) {
        offsets.append(x);
        x += c.isDigit() ? digit : metrics.horizontalAdvance(c);
    }
    offsets.append(x);
    return offsets;
}

void drawMonospacedDigits(QPainter& painter, const QRectF& rect, Qt::Alignment alignment,
                          const QString& text) {
    const QList<double> offsets = monospacedDigitOffsets(painter.font(), text);
    const QFontMetricsF metrics(painter.font());
    // Empty text still yields the single offset 0, so last() has an element to return.
    const double width = offsets.last();
    double left = rect.left();
    if (alignment & Qt::AlignHCenter)
        left = rect.center().x() - width / 2;
    else if (alignment & Qt::AlignRight)
        left = rect.right() - width;
    // drawText takes a baseline, not a top edge. When centring with ascent 12 and descent 4 around
    // y = 20, the baseline is 24 and the glyphs span 12 to 28.
    double baseline = rect.top() + metrics.ascent();
    if (alignment & Qt::AlignVCenter)
        baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    else if (alignment & Qt::AlignBottom)
        baseline = rect.bottom() - metrics.descent();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A digit sits in the middle of its cell.
        const double cell = offsets.at(i + 1) - offsets.at(i);
        const double x = left + offsets.at(i) + (cell - metrics.horizontalAdvance(c)) / 2;
        painter.drawText(QPointF(x, baseline), QString(c));
    }
}
