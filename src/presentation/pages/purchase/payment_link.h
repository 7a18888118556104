// Which links from the panel the purchase screens may hand to the browser.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace purchase {

// A payment page: an http or https URL with a host. Anything else (file:,
// javascript:, other schemes, no host, text that does not parse) gives
// nothing, and the screen then does nothing and shows nothing.
std::optional<QUrl> paymentLinkToOpen(const QString &link);

// The brand's announcement channel: an https URL with a host.
std::optional<QUrl> channelLinkToOpen(const QString &link);

} // namespace purchase
