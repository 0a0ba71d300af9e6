#pragma once

#include "Zorbel/views/HomeBlockParts.h"

// The calendar's two home blocks: today's events and the reminders, each below a header that opens
// the calendar.
namespace CalendarHomeBlock {

void buildEvents(const HomeBlockParts::Frame& frame);
void buildReminders(const HomeBlockParts::Frame& frame);

} // namespace CalendarHomeBlock
