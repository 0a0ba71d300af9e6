/*
 * Joins service addresses as encoded bytes and vets bases given as text; failure gives an empty
 * result.
 */
#include "Zorbel/net/ServiceUrl.h"

QUrl serviceUrl(const QUrl& base, const QByteArray& encodedPathAndQuery) {
    if (!base.isValid() || base.isRelative() || base.host().isEmpty())
        return {};
    // Without the strip, base path "/v1/" plus "/x" would give "/v1//x". The base's own query and
    // fragment are dropped.
    QByteArray text =
        base.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash).toEncoded();
    text += encodedPathAndQuery;
    QUrl url = QUrl::fromEncoded(text, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

std::optional<QUrl> serviceBase(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}
