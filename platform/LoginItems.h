#pragma once

#include <QString>
#include <optional>

// Registration of the program to open when the user logs in.
class LoginItems {
public:
    virtual ~LoginItems() = default;

    // Whether the program is registered now, read back from the system each time.
    virtual bool isEnabled() const = 0;
    // Each returns the error's description on failure, nothing on success.
    virtual std::optional<QString> registerItem() = 0;
    virtual std::optional<QString> unregisterItem() = 0;
};
