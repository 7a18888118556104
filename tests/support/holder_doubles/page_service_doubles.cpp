/*
 * Stands in for navigation, the clipboard and link opening by keeping what a page asked for in
 * lists and text that QML can bind to. Changes are followed by a notify signal, so bindings in a
 * test stay current.
 */
#include "page_service_doubles.h"

#include "fake_url_launcher.h"

#include <QtQml/qqml.h>

#include <memory>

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
    // Setting the same text again emits nothing, so a test waiting for textChanged needs a
    // different text.
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
}

// The platform side answers from `openable` and records into `links`.
FakeLinkOpener::FakeLinkOpener(QObject *parent) : LinkOpener(nullptr, parent)
{
    auto platform = std::make_unique<FakeUrlLauncher>();
    // The callback reads m_openable when it is asked, so a test can change the answer after
    // construction.
    platform->setOpenableWhen([this](const QUrl &) { return m_openable; });
    platform->onLaunch = [this](const QUrl &url) {
        m_links.append(url.toString());
        emit linksChanged();
    };
    // Both callbacks are set before this, because the move leaves the local pointer empty.
    setLauncher(std::move(platform));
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
