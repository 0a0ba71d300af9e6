#include "Zorbel/tools/system/SystemModel.h"
