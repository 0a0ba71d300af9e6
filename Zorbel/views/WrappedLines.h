#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// `text` broken at its line breaks, then each piece at word boundaries (anywhere inside a word too
// long for a line), into at most `maxLines` lines of `width` pixels; the last line holds the rest of
// the text on one line, cut with an ellipsis. Never empty.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines);
