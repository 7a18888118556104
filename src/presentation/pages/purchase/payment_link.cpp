/*
 * Lets a link through as a parsed QUrl when its scheme and host pass; the two entry points differ
 * in whether plain http is accepted.
 */
#include "presentation/pages/purchase/payment_link.h"

namespace purchase {

namespace {

std::optional<QUrl> webLink(const QString &link, bool httpsOnly)
{
    // StrictMode makes malformed text invalid instead of having QUrl repair it.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || (!httpsOnly && scheme == QLatin1String("http")))
        return url;
    return std::nullopt;
}

} // namespace

std::optional<QUrl> paymentLinkToOpen(const QString &link)
{
    return webLink(link, false);
}

std::optional<QUrl> channelLinkToOpen(const QString &link)
{
    return webLink(link, true);
}

} // namespace purchase
