// Drives the app's window the way a person does: finds items by objectName,
// types into fields and clicks on items, and reads texts off the screen.
// AppUnderTest starts the real app for an end-to-end test: the demo panel,
// the plug-in with the stand-in core and networksetup, an environment file
// naming the panel, and a folder of the run's own.
#pragma once

#include "app_main/palvenor_app.h"
#include "demo_panel.h"
#include "fake_panel.h"
#include "quick_taps.h"
#include "standin_world.h"
#include "test_files.h"
#include "test_keyring.h"

#include "channels/binary_messenger.h"
#include "channels/plugin_registrar.h"
#include "corvane_plugin.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace app_driver {

// The first visible item named `name` under `root`.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    return palvenor::testing::findVisibleItem(root, name);
}

inline QQuickItem *findItem(QQuickWindow *window, const QString &name)
{
    return window ? findItem(window->contentItem(), name) : nullptr;
}

// Waits until an item named `name` shows.
inline QQuickItem *waitForItem(QQuickWindow *window, const QString &name, int timeoutMs = 10000)
{
    QQuickItem *item = nullptr;
    const bool shown = QTest::qWaitFor([&] { return (item = findItem(window, name)) != nullptr; }, timeoutMs);
    return shown ? item : nullptr;
}

// Taps the item: the tap area (MouseArea) under its middle, or the item
// itself when it is one, gets its clicked signal, as a tap would give it.
inline bool click(QQuickWindow *window, QQuickItem *item)
{
    Q_UNUSED(window);
    QQuickItem *area = palvenor::testing::tapAreaUnder(item);
    if (!area)
        return false;
    QTest::qWait(20);
    const bool sent = palvenor::testing::sendTap(area);
    QTest::qWait(20);
    return sent;
}

// Gives the field (or the text input inside it) the focus and types.
inline void type(QQuickWindow *window, QQuickItem *field, const QString &text)
{
    if (auto *input = field->property("input").value<QQuickItem *>())
        field = input;
    field->forceActiveFocus();
    QTest::qWait(20);
    for (const QChar c : text)
        QTest::keyClick(window, char(c.toLatin1()));
}

inline QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

using palvenor::testing::readFile;
using palvenor::testing::writeFile;

// Why the app's sign-in token has nowhere to go on this machine (no session
// bus, no usable credential store); empty when it has. A test skips then:
//
//     if (const QString why = missingCredentialStore(); !why.isEmpty())
//         QSKIP(qPrintable(why));
inline QString missingCredentialStore()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return QStringLiteral("no session bus: run under dbus-run-session with gnome-keyring (scripts/test.sh)");
    const QString problem = palvenor::testing::ensureDefaultKeyringCollection();
    return problem.isEmpty() ? QString() : QStringLiteral("no usable credential store: ") + problem;
}

// The real app in an offscreen window against the demo panel. A test that
// changes the panel's answers does so between startPanel() and startApp();
// start() does both. The core and networksetup are the stand-ins; their state
// lives in the run's folder (a StandinWorld).
class AppUnderTest
{
public:
    using DemoPanel = palvenor::testing::DemoPanel;
    using FakePanel = palvenor::testing::FakePanel;

    AppUnderTest() = default;
    AppUnderTest(const AppUnderTest &) = delete;
    AppUnderTest &operator=(const AppUnderTest &) = delete;
    ~AppUnderTest() { stop(); }

    // The folders, the stand-ins' settings and the demo panel on a free port,
    // its data dated from `now` (Unix seconds; the current time by default).
    bool startPanel(qint64 now = QDateTime::currentSecsSinceEpoch())
    {
        if (!m_world.isValid())
            return false;
        m_world.install();
        if (m_panel.listen() == 0)
            return false;
        m_demo = std::make_unique<DemoPanel>(m_panel, now);
        return true;
    }

    // The environment file, the plug-in and the app, its window shown. The
    // sign-in token goes under a name of this run only (`credentialName`
    // and the process id): nothing stored by an earlier run or by the real
    // app is found.
    bool startApp(const QString &credentialName)
    {
        if (!writeFile(path(QStringLiteral("env")), "API_BASE_URL=" + m_panel.baseUrl().toUtf8() + "\n"))
            return false;
        m_registrar = std::make_unique<palvenor::channels::PluginRegistrar>(m_messenger.nativeSide());
        CorvanePluginRegisterWithRegistrar(m_registrar.get());

        AppOptions options;
        options.messenger = m_messenger.appSide();
        options.envFilePath = path(QStringLiteral("env"));
        options.dependencies.preferencesPath = path(QStringLiteral("preferences.json"));
        options.dependencies.credentialServiceName =
            QStringLiteral("%1-%2").arg(credentialName).arg(QCoreApplication::applicationPid());
        m_shell = std::make_unique<AppShell>();
        if (QCoro::waitFor(m_shell->start(options)) != 0 || !window())
            return false;
        return QTest::qWaitForWindowExposed(window());
    }

    bool start(const QString &credentialName) { return startPanel() && startApp(credentialName); }

    // The app, then the plug-in (which stops a core that is still running).
    void stop()
    {
        m_shell.reset();
        m_registrar.reset();
    }

    QString path(const QString &name) const { return m_world.path(name); }
    FakePanel &panel() { return m_panel; }
    const FakePanel &panel() const { return m_panel; }
    AppShell &shell() const { return *m_shell; }
    QQuickWindow *window() const { return m_shell ? m_shell->window() : nullptr; }
    QString location() const { return m_shell ? m_shell->currentLocation() : QString(); }

    // Waits for the first visible item named `name` (under `under`, or in
    // the whole window); warns where the app stands when none shows.
    QQuickItem *need(const char *name, QQuickItem *under, int timeoutMs = 10000) const
    {
        const QString wanted = QString::fromLatin1(name);
        QQuickItem *item = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] { return (item = under ? findItem(under, wanted) : findItem(window(), wanted)) != nullptr; },
            timeoutMs);
        if (!shown)
            qWarning("no visible item %s at %s", name, qPrintable(location()));
        return shown ? item : nullptr;
    }
    QQuickItem *need(const char *name, int timeoutMs = 10000) const { return need(name, nullptr, timeoutMs); }

    // need(), then a tap on it.
    bool tap(const char *name) const
    {
        QQuickItem *item = need(name);
        return item && click(window(), item);
    }

    // Waits until the router stands at `location`; warns where it stands
    // when it does not get there.
    bool reach(const QString &wanted, int timeoutMs = 10000) const
    {
        if (QTest::qWaitFor([&] { return location() == wanted; }, timeoutMs))
            return true;
        qWarning("at %s, not %s", qPrintable(location()), qPrintable(wanted));
        return false;
    }

    // A tap on the bottom bar's tab `index`, until the router stands at
    // `location`.
    bool openTab(int index, const QString &wanted)
    {
        return tap(qPrintable(QStringLiteral("bottomNavItem%1").arg(index))) && reach(wanted, 5000);
    }

    // Types the e-mail and the password into the sign-in fields (emptied
    // first, so a second try types afresh) and taps "Sign in".
    bool signIn(const QString &password = QString::fromLatin1(DemoPanel::kPassword))
    {
        return retype("loginEmail", QString::fromLatin1(DemoPanel::kEmail)) && retype("loginPassword", password) &&
               tap("loginButton");
    }

    // The web proxy of the first enabled service, as the stand-in
    // networksetup keeps it: {enabled, server, port}.
    QJsonObject webProxy() const
    {
        const QJsonArray services = QJsonDocument::fromJson(readFile(path(QStringLiteral("networksetup/state.json"))))
                                        .object()
                                        .value(QStringLiteral("services"))
                                        .toArray();
        for (const QJsonValue &service : services) {
            if (service.toObject().value(QStringLiteral("enabled")).toBool())
                return service.toObject().value(QStringLiteral("web")).toObject();
        }
        return {};
    }

private:
    bool retype(const char *name, const QString &text)
    {
        QQuickItem *field = need(name);
        if (!field)
            return false;
        if (auto *input = field->property("input").value<QQuickItem *>())
            input->setProperty("text", QString());
        type(window(), field, text);
        return true;
    }

    palvenor::testing::StandinWorld m_world;
    FakePanel m_panel;
    std::unique_ptr<DemoPanel> m_demo;
    palvenor::channels::InProcessMessenger m_messenger;
    std::unique_ptr<palvenor::channels::PluginRegistrar> m_registrar;
    std::unique_ptr<AppShell> m_shell;
};

} // namespace app_driver
