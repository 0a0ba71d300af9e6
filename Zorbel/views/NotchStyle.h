#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

// The panel is always dark: every colour here is white at some opacity or a system colour in its
// dark-appearance variant.

// Secondary texts and icon buttons.
QColor dim();
// Backgrounds of cards, chips and fields.
QColor faint();

QColor whiteAt(double opacity);

namespace SystemColor {
QColor orange();
QColor green();
QColor red();
QColor accent();
} // namespace SystemColor

// The desktop's interface font at a pixel size and weight.
QFont systemFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// The dark appearance for everything inside the notch, standard controls of the panes included.
QPalette notchPalette();
