#pragma once

#include "platform/PrivacySettings.h"

#include <QString>

// Opens the privacy page of `anchor` ("Privacy_Camera", "Privacy_Automation", ...); false when the
// desktop has no such page, in which case the caller keeps showing its explanation only.
bool openPrivacy(PrivacySettings& settings, const QString& anchor);

// Whether a button that opens privacy pages should be offered at all.
bool privacyPagesAvailable(const PrivacySettings& settings);
