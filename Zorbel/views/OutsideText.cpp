/*
 * Wraps text in isolate marks; empty text gains no invisible characters.
 */
#include "Zorbel/views/OutsideText.h"

QString isolated(const QString& text) {
    if (text.isEmpty())
        return text;
    return QChar(0x2068) + text + QChar(0x2069);
}
