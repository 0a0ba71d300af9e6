#pragma once

#include <QString>
#include <QUrl>
#include <optional>

struct NotchBranding {
    QString name;
    std::optional<QString> creditTitle;
    std::optional<QUrl> creditURL;

    NotchBranding(QString name, std::optional<QString> creditTitle, std::optional<QUrl> creditURL);

    // The credit link shows only when both fields are present.
    bool showsCredit() const { return creditTitle.has_value() && creditURL.has_value(); }

    static const NotchBranding& stravent();
    static const NotchBranding& none();

    // The maker's site root with "?ref=plinvar"; none when the configured root does not parse.
    static std::optional<QUrl> siteLink(const QString& root);

    bool operator==(const NotchBranding&) const = default;
};
