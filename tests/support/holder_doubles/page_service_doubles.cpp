#include "page_service_doubles.h"

#include <QtQml/qqml.h>

FakeRouter::FakeRouter(QObject *parent) : AppRouter(parent) {}

void FakeRouter::clearCalls()
{
    m_calls.clear();
    emit callsChanged();
}

void FakeRouter::go(const QString &location)
{
    record(QStringLiteral("go ") + location);
}

void FakeRouter::push(const QString &location)
{
    record(QStringLiteral("push ") + location);
}

bool FakeRouter::pop()
{
    record(QStringLiteral("pop"));
    return true;
}

void FakeRouter::record(const QString &call)
{
    m_calls.append(call);
    emit callsChanged();
}

FakeClipboard::FakeClipboard(QObject *parent) : Clipboard(Detached{}, parent) {}

void FakeClipboard::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

// The platform side of FakeLinkOpener: answers from `openable`, records what
// it is asked to open. It lives inside the opener it reports to.
class FakeLinkOpener::Platform final : public UrlLauncher
{
public:
    explicit Platform(FakeLinkOpener *opener) : m_opener(opener) {}

    bool canLaunch(const QUrl &) override { return m_opener->m_openable; }
    bool launch(const QUrl &url) override
    {
        m_opener->m_links.append(url.toString());
        emit m_opener->linksChanged();
        return true;
    }

private:
    FakeLinkOpener *m_opener;
};

FakeLinkOpener::FakeLinkOpener(QObject *parent) : LinkOpener(nullptr, parent)
{
    setLauncher(std::make_unique<Platform>(this));
}

void FakeLinkOpener::clearLinks()
{
    m_links.clear();
    emit linksChanged();
}

void FakeLinkOpener::setOpenable(bool openable)
{
    if (openable == m_openable)
        return;
    m_openable = openable;
    emit openableChanged();
}

void registerPageServiceDoubles()
{
    const char *uri = "PalvenorTest";
    qmlRegisterType<FakeRouter>(uri, 1, 0, "FakeRouter");
    qmlRegisterType<FakeClipboard>(uri, 1, 0, "FakeClipboard");
    qmlRegisterType<FakeLinkOpener>(uri, 1, 0, "FakeLinkOpener");
}
