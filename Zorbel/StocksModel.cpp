#include "Zorbel/StocksModel.h"
