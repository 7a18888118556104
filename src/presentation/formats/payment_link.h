// Which links from the panel the purchase screens may hand to the browser.
#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <optional>

namespace purchase {

// The longest link handed to the browser, in bytes of its encoded form.
inline constexpr qsizetype kMaxLinkBytes = 8192;

// A payment page: an http or https URL with a host, without user
// information ("https://user:pass@host/", "https://user@host/") and at most
// kMaxLinkBytes long once encoded. Anything else (file:, javascript:, other
// schemes, no host, text that does not parse) gives nothing, and the screen
// then opens nothing and says the payment failed.
std::optional<QUrl> paymentLinkToOpen(const QString &link);

// The brand's announcement channel: an https URL with a host, held to the
// same rules.
std::optional<QUrl> channelLinkToOpen(const QString &link);

} // namespace purchase
