#pragma once

#include <QString>
#include <optional>

// The application's name as permission texts insert it: the display name, else the plain
// application name, else "this app". An empty name still counts as a name.
QString hostNameFrom(const std::optional<QString>& displayName,
                     const std::optional<QString>& applicationName);

// Built once from the running application.
QString hostName();
