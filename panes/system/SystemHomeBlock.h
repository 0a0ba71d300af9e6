#pragma once

#include "Zorbel/views/HomeBlockParts.h"

// The system's home block: the processor and the memory as two bars.
namespace SystemHomeBlock {

void build(const HomeBlockParts::Frame& frame);

} // namespace SystemHomeBlock
