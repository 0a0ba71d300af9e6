/*
 * Supplies the two ready-made brandings, one with a credit line and link and one without either,
 * and builds the tagged site link that the first one uses.
 */
#include "Zorbel/NotchBranding.h"

#include "Zorbel/NotchStrings.h"

#ifndef PLINVAR_SITE_ROOT
#define PLINVAR_SITE_ROOT "https://stravent.example"
#endif

NotchBranding::NotchBranding(QString appName, std::optional<QString> credit, std::optional<QUrl> creditLink)
    : name(std::move(appName)), creditTitle(std::move(credit)), creditURL(std::move(creditLink)) {}

std::optional<QUrl> NotchBranding::siteLink(const QString& root) {
    QUrl url(root + QStringLiteral("?ref=plinvar"), QUrl::StrictMode);
    // Strict parsing still accepts a relative URL, so a root without a scheme, such as
    // "stravent.example", is turned down here by its empty scheme and host.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

const NotchBranding& NotchBranding::stravent() {
    static const NotchBranding preset = [] {
        const QString root = QStringLiteral(PLINVAR_SITE_ROOT);
        const auto link = siteLink(root);
        // Without a link the title falls back to the raw root, but showsCredit() is then false
        // because creditURL is empty.
        const QString site = link ? link->host() : root;
        return NotchBranding(QStringLiteral("Plinvar"), notchText("More free tools at %1").arg(site), link);
    }();
    return preset;
}

const NotchBranding& NotchBranding::none() {
    static const NotchBranding preset(QStringLiteral("Stravent"), std::nullopt, std::nullopt);
    return preset;
}
