/*
 * Checks a link's scheme, then hands it to a replaceable launcher. open() parses, then asks
 * isAllowed, canLaunch and launch in that order, stops with false at the first refusal, and emits
 * opened only after launch reports success.
 */
#include "support/link_opener.h"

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
    QJSEngine::setObjectOwnership(opener, QJSEngine::CppOwnership);
    return opener;
}

void LinkOpener::setLauncher(std::unique_ptr<UrlLauncher> launcher)
{
    m_launcher = launcher ? std::move(launcher) : std::make_unique<DesktopUrlLauncher>();
}

bool LinkOpener::isAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme();
    if (scheme == u"http" || scheme == u"https")
        return !url.host().isEmpty();
    // A mailto link has its target in the path, a tg link often in the host and query, so one of
    // the three is enough; a bare "mailto:" is refused.
    if (scheme == u"mailto" || scheme == u"tg")
        return !url.path().isEmpty() || url.hasQuery() || !url.host().isEmpty();
    return false;
}

bool LinkOpener::open(const QString &link)
{
    // Strict mode makes a malformed link invalid instead of repairing it, so isAllowed refuses it.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!isAllowed(url)) {
        qCDebug(lcLinks) << "not opening a link of scheme" << url.scheme();
        return false;
    }
    if (!m_launcher->canLaunch(url) || !m_launcher->launch(url))
        return false;
    emit opened(url.toString());
    return true;
}
