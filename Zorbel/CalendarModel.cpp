#include "Zorbel/CalendarModel.h"
