// The platform side of LinkOpener for tests: opens nothing, and keeps every
// link it was asked about and every link it was handed to open. What it
// answers to "can you open this?" is `openable`, or a rule on the link; what
// it answers to "open this" is `opens`.
//
//     auto *links = installFakeUrlLauncher();   // under LinkOpener::instance()
//     LinkOpener::instance()->open("https://pay.example/1");
//     QCOMPARE(links->launched, QList<QUrl>{QUrl("https://pay.example/1")});
#pragma once

#include "presentation/services/link_opener.h"

#include <QList>
#include <QUrl>

#include <functional>

class FakeUrlLauncher final : public UrlLauncher
{
public:
    using Rule = std::function<bool(const QUrl &)>;

    explicit FakeUrlLauncher(bool openable = true, bool opens = true);

    bool canLaunch(const QUrl &url) override;
    bool launch(const QUrl &url) override;

    // Every link from now on is (or is not) openable.
    void setOpenable(bool openable);
    // From now on a link is openable when the rule says so.
    void setOpenableWhen(Rule rule);

    // Called with each link handed over, once it is recorded.
    std::function<void(const QUrl &)> onLaunch;

    QList<QUrl> asked;
    QList<QUrl> launched;

private:
    Rule m_openable;
    bool m_opens;
};

// A FakeUrlLauncher in place of the desktop's under LinkOpener::instance();
// the opener owns it, the pointer stays valid until the next launcher is set.
FakeUrlLauncher *installFakeUrlLauncher(bool openable = true);
