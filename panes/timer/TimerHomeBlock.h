#pragma once

#include "Zorbel/views/HomeBlockParts.h"

// The timer's home block: the time left while it runs or is paused (a click opens the timer), a
// button that starts a 25-minute focus while it is idle.
namespace TimerHomeBlock {

constexpr double focusSeconds = 1500;

void build(const HomeBlockParts::Frame& frame);

} // namespace TimerHomeBlock
