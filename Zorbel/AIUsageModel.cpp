#include "Zorbel/AIUsageModel.h"
