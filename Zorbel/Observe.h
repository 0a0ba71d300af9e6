#pragma once

#include <utility>

// The one compare-and-emit helper every observable model uses: an assignment notifies only on a
// real change, an in-place edit always notifies.
namespace observe {

template <typename Owner, typename T, typename U>
bool assign(Owner* owner, T& field, U&& value, void (Owner::*changed)()) {
    if (field == value)
        return false;
    field = std::forward<U>(value);
    (owner->*changed)();
    return true;
}

template <typename Owner, typename T, typename Edit>
void edit(Owner* owner, T& field, Edit&& mutate, void (Owner::*changed)()) {
    std::forward<Edit>(mutate)(field);
    (owner->*changed)();
}

} // namespace observe
