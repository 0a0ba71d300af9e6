#include "Zorbel/tools/clipboard/ClipboardModel.h"
