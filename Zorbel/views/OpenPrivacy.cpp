/*
 * Passes privacy page requests on to the settings object, refusing empty anchors and unavailable
 * pages first.
 */
#include "Zorbel/views/OpenPrivacy.h"

bool openPrivacy(PrivacySettings& settings, const QString& anchor) {
    if (anchor.isEmpty() || !settings.available())
        return false;
    return settings.open(anchor);
}

bool privacyPagesAvailable(const PrivacySettings& settings) {
    return settings.available();
}
