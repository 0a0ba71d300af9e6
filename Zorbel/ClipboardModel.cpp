#include "Zorbel/ClipboardModel.h"
