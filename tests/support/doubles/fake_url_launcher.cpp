/*
 * Records each link before answering, so a test can read the lists even inside onLaunch, and
 * answers canLaunch() through a replaceable rule.
 */
#include "fake_url_launcher.h"

#include <memory>
#include <utility>

FakeUrlLauncher::FakeUrlLauncher(bool openable, bool opens) : m_opens(opens)
{
    setOpenable(openable);
}

bool FakeUrlLauncher::canLaunch(const QUrl &url)
{
    asked << url;
    return m_openable(url);
}

bool FakeUrlLauncher::launch(const QUrl &url)
{
    launched << url;
    if (onLaunch)
        onLaunch(url);
    return m_opens;
}

void FakeUrlLauncher::setOpenable(bool openable)
{
    m_openable = [openable](const QUrl &) { return openable; };
}

void FakeUrlLauncher::setOpenableWhen(Rule rule)
{
    m_openable = std::move(rule);
}

FakeUrlLauncher *installFakeUrlLauncher(bool openable)
{
    auto launcher = std::make_unique<FakeUrlLauncher>(openable);
    // The plain pointer is taken before the move, since the unique_ptr is empty once the launcher
    // is handed over.
    FakeUrlLauncher *installed = launcher.get();
    LinkOpener::instance()->setLauncher(std::move(launcher));
    return installed;
}
