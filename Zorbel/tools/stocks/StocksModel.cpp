#include "Zorbel/tools/stocks/StocksModel.h"
