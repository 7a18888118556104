#include "presentation/formats/payment_link.h"

namespace purchase {

namespace {

std::optional<QUrl> webLink(const QString &link, bool httpsOnly)
{
    // A link longer than any payment page needs is refused before it is
    // parsed at all.
    if (link.size() > kMaxLinkBytes)
        return std::nullopt;
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && (httpsOnly || scheme != QLatin1String("http")))
        return std::nullopt;
    // User information ("user:pass@", "user@", even a bare "@") makes the
    // host a browser shows differ from the one the link names at a glance.
    if (url.authority(QUrl::FullyEncoded).contains(u'@'))
        return std::nullopt;
    if (url.toEncoded(QUrl::FullyEncoded).size() > kMaxLinkBytes)
        return std::nullopt;
    return url;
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
