#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPalette>
#include <QRectF>

class QPainter;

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
// The height of one line of that font.
double lineHeight(int pixelSize, QFont::Weight weight = QFont::Normal);

// Text with monospaced digits: every digit takes the width of the widest one, so a clock that counts
// down keeps its place instead of jittering. The left edge of each character from the start of the
// text, with the whole width last.
QList<double> monospacedDigitOffsets(const QFont& font, const QString& text);
// Draws `text` that way in the painter's font and pen, aligned in `rect`.
void drawMonospacedDigits(QPainter& painter, const QRectF& rect, Qt::Alignment alignment,
                          const QString& text);

// The dark appearance for everything inside the notch, standard controls of the panes included.
QPalette notchPalette();
