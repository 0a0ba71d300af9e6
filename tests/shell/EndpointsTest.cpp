/*
 * Checks that service addresses have defaults and that environment variables can replace them one
 * by one. The environments are built in the test, so the variables of the process running it have
 * no influence.
 */
#include "Plinvar/Endpoints.h"

#include <gtest/gtest.h>

TEST(Endpoints, DefaultsAndTestOverrides) {
    const ServiceEndpoints defaults = endpointsFromEnvironment(QProcessEnvironment());
    EXPECT_EQ(defaults.forecast, QUrl(QStringLiteral("https://api.open-meteo.com")));
    EXPECT_EQ(defaults.geocoding, QUrl(QStringLiteral("https://geocoding-api.open-meteo.com")));
    EXPECT_EQ(defaults.chart, QUrl(QStringLiteral("https://query1.finance.yahoo.com")));
    EXPECT_EQ(defaults.chartSecondary, QUrl(QStringLiteral("https://query2.finance.yahoo.com")));

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PLINVAR_FORECAST_URL"),
                       QStringLiteral("http://127.0.0.1:8080/forecast"));
    environment.insert(QStringLiteral("PLINVAR_GEOCODING_URL"), QStringLiteral("https://127.0.0.1:8443"));
    // Not absolute http(s) URLs: warned about, the defaults stay.
    environment.insert(QStringLiteral("PLINVAR_CHART_URL"), QStringLiteral("file:///etc/passwd"));
    environment.insert(QStringLiteral("PLINVAR_CHART_SECONDARY_URL"), QStringLiteral("127.0.0.1:9000"));
    // All four variables are set at once, two usable and two not, which shows that a rejected
    // value does not stop the others from being applied. The path of the forecast address must
    // survive too.
    const ServiceEndpoints set = endpointsFromEnvironment(environment);
    EXPECT_EQ(set.forecast, QUrl(QStringLiteral("http://127.0.0.1:8080/forecast")));
    EXPECT_EQ(set.geocoding, QUrl(QStringLiteral("https://127.0.0.1:8443")));
    EXPECT_EQ(set.chart, defaults.chart);
    EXPECT_EQ(set.chartSecondary, defaults.chartSecondary);
}
