#include "Zorbel/tools/aiusage/AIUsageModel.h"
