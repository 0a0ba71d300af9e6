#pragma once

#include <QString>

// Who is logged in, as the system records it.
class UserInfo {
public:
    virtual ~UserInfo() = default;

    // The user's full name; empty when the system has none.
    virtual QString fullName() const = 0;
};
