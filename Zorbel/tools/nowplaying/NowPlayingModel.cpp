#include "Zorbel/tools/nowplaying/NowPlayingModel.h"
