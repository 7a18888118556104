/*
 * Parses a link string, checks it against the allow-list of its use and hands it to a replaceable
 * launcher. The various open calls end in openAs(), which asks isAllowed() first and the launcher
 * second, and emits opened() only once the launch has succeeded. One process-wide opener serves
 * C++ and QML, and its launcher is never null, because both places that set it fall back to the
 * desktop's.
 */
#include "presentation/services/link_opener.h"

#include <QDesktopServices>
#include <QJSEngine>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLinks, "palvenor.links")

UrlLauncher::~UrlLauncher() = default;

bool DesktopUrlLauncher::canLaunch(const QUrl &url)
{
    return url.isValid() && !url.scheme().isEmpty();
}

bool DesktopUrlLauncher::launch(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

LinkOpener::LinkOpener(std::unique_ptr<UrlLauncher> launcher, QObject *parent)
    : QObject(parent), m_launcher(launcher ? std::move(launcher) : std::make_unique<DesktopUrlLauncher>())
{
}

LinkOpener::~LinkOpener() = default;

LinkOpener *LinkOpener::instance()
{
    static LinkOpener *opener = new LinkOpener(nullptr);
    return opener;
}

LinkOpener *LinkOpener::create(QQmlEngine *, QJSEngine *)
{
    LinkOpener *opener = instance();
    // Without this the QML engine would take the singleton for its own and delete it on shutdown,
    // while instance() still hands it out.
    QJSEngine::setObjectOwnership(opener, QJSEngine::CppOwnership);
    return opener;
}

void LinkOpener::setLauncher(std::unique_ptr<UrlLauncher> launcher)
{
    m_launcher = launcher ? std::move(launcher) : std::make_unique<DesktopUrlLauncher>();
}

namespace {

bool isWebLink(const QUrl &url, bool httpsOnly)
{
    const QString scheme = url.scheme();
    const bool web = scheme == u"https" || (!httpsOnly && scheme == u"http");
    // "https:page" parses but names no host, so it is refused.
    return web && !url.host().isEmpty();
}

bool isMailLink(const QUrl &url)
{
    // "mailto:?subject=x" passes on its query alone; a bare "mailto:" does not.
    return url.scheme() == u"mailto" && (!url.path().isEmpty() || url.hasQuery());
}

} // namespace

bool LinkOpener::isAllowed(const QUrl &url, Use use)
{
    if (!url.isValid())
        return false;
    switch (use) {
    case Use::Website:
    case Use::Telegram:
        return isWebLink(url, true);
    case Use::SupportMail:
        return isMailLink(url);
    case Use::Any:
        break;
    }
    if (isWebLink(url, false) || isMailLink(url))
        return true;
    return url.scheme() == u"tg" && (!url.path().isEmpty() || url.hasQuery() || !url.host().isEmpty());
}

QString LinkOpener::supportMailLink(const QString &websiteUrl)
{
    const QUrl website(websiteUrl.trimmed(), QUrl::StrictMode);
    // A bare "palvenor.app" parses as a relative path without a host, so it gives an empty string.
    if (!website.isValid() || website.host().isEmpty())
        return {};
    return QStringLiteral("mailto:support@") + website.host();
}

bool LinkOpener::open(const QString &link)
{
    return openAs(link, Use::Any);
}

bool LinkOpener::openAs(const QString &link, Use use)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!isAllowed(url, use)) {
        // Only the scheme is logged; the rest of the link stays out of the log.
        qCDebug(lcLinks) << "not opening a link of scheme" << url.scheme();
        return false;
    }
    if (!m_launcher->canLaunch(url) || !m_launcher->launch(url))
        return false;
    emit opened(url.toString());
    return true;
}
