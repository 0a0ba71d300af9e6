#pragma once

#include "Zorbel/views/HomeBlockParts.h"

// The note's home block: the first lines of the note, or a prompt while it is empty.
namespace NoteHomeBlock {

constexpr int maxLines = 3;

void build(const HomeBlockParts::Frame& frame);

} // namespace NoteHomeBlock
