#pragma once

#include "Zorbel/tools/clipboard/ClipboardItem.h"

#include <QByteArray>
#include <QList>
#include <optional>

// The stored form of the clipboard history: one compact JSON array of entries, newest first. Both
// directions are pure functions of their input, so they can be fed anything.
namespace ClipboardCodec {

// The entries worth keeping, in order: every entry except pictures pasted without a file, whose
// pixels are never written to disk.
QList<ClipboardItem> savedEntries(const QList<ClipboardItem>& items);

// The array of `items` as written, members in the order id, kind, text, paths, date, image; ids in
// upper case, "image" always an empty object, forward slashes escaped. Writes every entry it is
// given: leaving pictures out is savedEntries' job.
QByteArray encode(const QList<ClipboardItem>& items);

// The entries of a stored array, in stored order and without pictures; nothing when any part of it
// is not as written (not JSON, not an array, an element lacking a member or holding one of the wrong
// type, an unknown kind, an id that is not 8-4-4-4-12 hexadecimal digits, a date that is not a finite
// number). Null counts as missing; "image" and unknown members are ignored.
std::optional<QList<ClipboardItem>> decode(const QByteArray& bytes);

} // namespace ClipboardCodec
