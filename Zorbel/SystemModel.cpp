#include "Zorbel/SystemModel.h"
