/*
 * Requests are counted before a set failure is returned, and only a successful one changes the
 * enabled flag.
 */
#include "platform/MemoryLoginItems.h"

std::optional<QString> MemoryLoginItems::registerItem() {
    ++requests;
    if (failure)
        return failure;
    enabled = true;
    return std::nullopt;
}

std::optional<QString> MemoryLoginItems::unregisterItem() {
    ++requests;
    if (failure)
        return failure;
    enabled = false;
    return std::nullopt;
}
