#pragma once

#include "Zorbel/views/HomeBlockParts.h"

// The system's home block: the processor and the memory as two bars.
namespace SystemHomeBlock {

// Memory in use over the larger of the total and 1.
double memoryFraction(double used, double total);

void build(const HomeBlockParts::Frame& frame);

} // namespace SystemHomeBlock
