#include "Zorbel/tools/mirror/MirrorModel.h"
