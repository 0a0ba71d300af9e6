#include "Zorbel/views/NotchStyle.h"

#include <QGuiApplication>
#include <algorithm>

QColor whiteAt(double opacity) {
    QColor color(Qt::white);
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
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(weight);
    return font;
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
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, whiteAt(0.35));
    return palette;
}
