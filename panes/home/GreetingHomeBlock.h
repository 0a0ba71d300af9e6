#pragma once

#include "Zorbel/views/HomeBlockParts.h"

#include <QDateTime>
#include <QString>

// The greeting with the date, the home tool's own block.
namespace GreetingHomeBlock {

// "Good night" up to 5, "Good morning" 6 to 12, "Good afternoon" 13 to 19, "Good evening" after.
QString greetingWord(int hour);
// The first word of the full name, split at U+0020 only; empty when there is none.
QString firstName(const QString& fullName);
// "Good morning, Jane!" or, without a first name, "Good morning!".
QString greeting(int hour, const QString& fullName);
// The weekday, the day and the month in the user's locale.
QString dateText(const QDateTime& now);

void build(const HomeBlockParts::Frame& frame);

} // namespace GreetingHomeBlock
