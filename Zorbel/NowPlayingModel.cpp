#include "Zorbel/NowPlayingModel.h"
