#pragma once

#include "Zorbel/views/HomeBlockParts.h"

// The playing track's home block: the compact now-playing pane, or a message without a track.
namespace NowPlayingHomeBlock {

void build(const HomeBlockParts::Frame& frame);

} // namespace NowPlayingHomeBlock
