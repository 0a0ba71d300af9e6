/*
 * Answers with the current `m_folder`, so a change shows at the next call.
 */
#pragma once

#include "platform/ScreenshotLocation.h"

class FakeScreenshotLocation final : public ScreenshotLocation {
public:
    ScreenshotFolder folder() const override { return m_folder; }
    ScreenshotFolder m_folder{QStringLiteral("/nonexistent/Pictures/Screenshots"), false};
};
