#pragma once

#include <QString>

// Where new screenshots land. Desktops differ, so the answer carries whether every image in the
// folder is a screenshot or only those whose names say so.
struct ScreenshotFolder {
    QString path;                     // absolute, no trailing slash
    bool onlyScreenshotNames = false; // a shared pictures folder: only names beginning "Screenshot"
    bool operator==(const ScreenshotFolder&) const = default;
};

class ScreenshotLocation {
public:
    virtual ~ScreenshotLocation() = default;
    // Read anew at each call (cheap, and safe from any thread): the user may create the folder or
    // change the setting while the program runs.
    virtual ScreenshotFolder folder() const = 0;
};
