// Loaded into the real palvenor host (LD_PRELOAD) by the end-to-end tests
// that need a connection made the way a person makes it: once the window
// shows, it signs in with the demo account (unless already signed in),
// picks the first node, goes home and taps connect, writing each step to
// standard error ("host-agent: ..."). It drops LD_PRELOAD from the
// environment at once, so nothing the host starts loads it too, and does
// nothing in a process without a window.
#include "quick_taps.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void say(const char *line)
{
    std::fprintf(stderr, "host-agent: %s\n", line);
    std::fflush(stderr);
}

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    return palvenor::testing::findVisibleItem(root, name);
}

bool tap(QQuickItem *item)
{
    return palvenor::testing::sendTap(palvenor::testing::tapAreaUnder(item));
}

class Agent : public QObject
{
public:
    explicit Agent(QObject *parent) : QObject(parent)
    {
        m_clock.start();
        m_timer.setInterval(200);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
    }

private:
    QQuickWindow *window() const
    {
        for (QWindow *w : QGuiApplication::topLevelWindows()) {
            if (auto *quick = qobject_cast<QQuickWindow *>(w))
                return quick;
        }
        return nullptr;
    }

    // A tap that moves to another page is not repeated within a second.
    bool throttledTap(QQuickItem *item)
    {
        if (m_lastMove.isValid() && m_lastMove.elapsed() < 1000)
            return false;
        m_lastMove.start();
        return tap(item);
    }

    void tick()
    {
        if (m_clock.elapsed() > 120000) {
            say("gave up");
            m_timer.stop();
            return;
        }
        QQuickWindow *w = window();
        if (!w)
            return;
        QQuickItem *root = w->contentItem();
        QQuickItem *email = findItem(root, QStringLiteral("loginEmail"));
        QQuickItem *password = findItem(root, QStringLiteral("loginPassword"));
        QQuickItem *login = findItem(root, QStringLiteral("loginButton"));
        if (email && password && login) {
            if (!m_signIn.isValid() || m_signIn.elapsed() > 5000) {
                email->setProperty("text", QStringLiteral("demo@palvenor.app"));
                password->setProperty("text", QStringLiteral("demo1234"));
                if (tap(login)) {
                    m_signIn.start();
                    say("sign-in tapped");
                }
            }
            return;
        }
        if (!m_picked) {
            if (QQuickItem *row = findItem(root, QStringLiteral("nodeRow0")); row && tap(row)) {
                m_picked = true;
                say("first node picked");
            } else if (QQuickItem *nodesTab = findItem(root, QStringLiteral("bottomNavItem1"))) {
                throttledTap(nodesTab);
            }
            return;
        }
        QQuickItem *connectButton = findItem(root, QStringLiteral("connectButton"));
        QQuickItem *server = findItem(root, QStringLiteral("homeServerName"));
        if (connectButton && server && !server->property("text").toString().isEmpty()) {
            if (tap(connectButton)) {
                say("connect tapped");
                m_timer.stop();
            }
            return;
        }
        if (QQuickItem *homeTab = findItem(root, QStringLiteral("bottomNavItem0")))
            throttledTap(homeTab);
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    QElapsedTimer m_signIn;
    QElapsedTimer m_lastMove;
    bool m_picked = false;
};

void startAgent()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        new Agent(QCoreApplication::instance());
}

// Before anything runs: what the host starts does not load the agent.
__attribute__((constructor)) void dropPreload()
{
    ::unsetenv("LD_PRELOAD");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startAgent)
