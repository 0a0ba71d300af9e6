/*
 * Starts from the default service addresses and lets four environment variables replace one each.
 * An unset variable passes silently, while an unusable value is logged and leaves its default in
 * place.
 */
#include "Plinvar/Endpoints.h"

#include "Plinvar/Logging.h"
#include "Zorbel/net/ServiceUrl.h"

namespace {

void override(QUrl& endpoint, const QProcessEnvironment& environment, const char* name) {
    const QString variable = QString::fromLatin1(name);
    if (!environment.contains(variable))
        return;
    const QString value = environment.value(variable);
    // The endpoint is written only when the value parses, so the warning below names the address
    // that stays in use.
    if (const std::optional<QUrl> url = serviceBase(value)) {
        endpoint = *url;
        return;
    }
    qCWarning(lcApp) << variable << "is not an absolute http(s) URL; using" << endpoint.toString();
}

} // namespace

ServiceEndpoints endpointsFromEnvironment(const QProcessEnvironment& environment) {
    ServiceEndpoints endpoints;
    override(endpoints.forecast, environment, "PLINVAR_FORECAST_URL");
    override(endpoints.geocoding, environment, "PLINVAR_GEOCODING_URL");
    override(endpoints.chart, environment, "PLINVAR_CHART_URL");
    override(endpoints.chartSecondary, environment, "PLINVAR_CHART_SECONDARY_URL");
    return endpoints;
}
