#pragma once

#include "Zorbel/views/HomeBlockParts.h"

// The screenshots' home block: the three latest as thumbnails.
namespace CapturesHomeBlock {

constexpr int thumbWidth = 62;
constexpr int thumbHeight = 40;

void build(const HomeBlockParts::Frame& frame);

} // namespace CapturesHomeBlock
