#pragma once

#include <QString>

// The system's privacy settings pages, addressed by an anchor such as "Privacy_Camera". Where the
// desktop has no such pages the implementation says so and opens nothing.
class PrivacySettings {
public:
    virtual ~PrivacySettings() = default;

    virtual bool available() const = 0;
    // Opens the page of `anchor`; false when nothing was opened.
    virtual bool open(const QString& anchor) = 0;
};
