#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// `text` broken at word boundaries (anywhere inside a word too long for a line) into at most `maxLines`
// lines of `width` pixels; the last line holds the rest of the text, cut with an ellipsis. Never empty.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines);
