/*
 * Every request is counted, but while `failure` is set it returns that text and leaves `enabled`
 * as it was.
 */
#include "platform/doubles/FakeLoginItems.h"

std::optional<QString> FakeLoginItems::registerItem() {
    ++requests;
    if (failure)
        return failure;
    enabled = true;
    return std::nullopt;
}

std::optional<QString> FakeLoginItems::unregisterItem() {
    ++requests;
    if (failure)
        return failure;
    enabled = false;
    return std::nullopt;
}
