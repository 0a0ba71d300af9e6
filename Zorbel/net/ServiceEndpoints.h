#pragma once

#include <QUrl>

// The base URLs (scheme, host, port) of the outside services the tools ask; each tool adds its own path
// and query. The composition root may point them elsewhere, for tests only.
struct ServiceEndpoints {
    QUrl forecast{QStringLiteral("https://api.open-meteo.com")};
    QUrl geocoding{QStringLiteral("https://geocoding-api.open-meteo.com")};
    QUrl chart{QStringLiteral("https://query1.finance.yahoo.com")};
    QUrl chartSecondary{QStringLiteral("https://query2.finance.yahoo.com")};
};
