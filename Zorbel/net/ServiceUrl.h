#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// Joins a service's base URL (scheme, host, port, perhaps a path prefix) and an already percent-encoded
// path and query. Invalid when the base is not an absolute URL with a host or the result is no URL.
QUrl serviceUrl(const QUrl& base, const QByteArray& encodedPathAndQuery);

// A base URL given from outside (an environment variable): the URL when it is absolute http(s) with a
// host, nothing otherwise.
std::optional<QUrl> serviceBase(const QString& text);
