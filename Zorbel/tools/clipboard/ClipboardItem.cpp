/*
 * Converts clipboard kinds to their stored names and back, both through one shared table so the
 * two directions cannot disagree.
 */
#include "Zorbel/tools/clipboard/ClipboardItem.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<ClipboardKind, const char*>, 5> kinds{{
    {ClipboardKind::text, "text"},
    {ClipboardKind::link, "link"},
    {ClipboardKind::image, "image"},
    {ClipboardKind::pdf, "pdf"},
    {ClipboardKind::file, "file"},
}};
} // namespace

QString rawValue(ClipboardKind kind) {
    for (const auto& [k, raw] : kinds)
        if (k == kind)
            return QString::fromLatin1(raw);
    return {};
}

// The match is exact and case-sensitive: "pdf" gives a kind, "PDF" or an empty string gives
// nullopt.
std::optional<ClipboardKind> clipboardKindFromRaw(const QString& raw) {
    for (const auto& [k, name] : kinds)
        if (raw == QLatin1String(name))
            return k;
    return std::nullopt;
}
