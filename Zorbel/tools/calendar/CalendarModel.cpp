#include "Zorbel/tools/calendar/CalendarModel.h"
