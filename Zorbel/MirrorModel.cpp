#include "Zorbel/MirrorModel.h"
