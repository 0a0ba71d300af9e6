#pragma once

#include "Zorbel/views/HomeBlockParts.h"

#include <QString>

// The clipboard's home block: the two latest copies, a click on one copies it again.
namespace ClipboardHomeBlock {

// A copied text on one line: up to its first line break, with an ellipsis when more follows.
QString oneLine(const QString& text);

void build(const HomeBlockParts::Frame& frame);

} // namespace ClipboardHomeBlock
