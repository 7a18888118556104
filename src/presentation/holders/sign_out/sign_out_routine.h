// Signing out from anywhere in the app: when the VPN is connected or
// connecting, it first sends the disconnect and waits (at most
// kDisconnectWait) for a later disconnected state, then signs out.
//
// It also answers the sign-in holder's signOutRequired (a session the panel
// refused mid-use) the same way, ending with the sign-out that marks the
// session expired, so the sign-in screen can say so.
//
// The object belongs to the app, not to a screen: a sign-out started from a
// dialog runs to its end even when the screen that started it goes away.
#pragma once

#include "bloc.h"

#include <QObject>
#include <QPointer>

#include <chrono>

class AuthBloc;
class VpnBloc;

class SignOutRoutine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    static constexpr std::chrono::milliseconds kDisconnectWait{5000};

    SignOutRoutine(VpnBloc *vpn, AuthBloc *auth, QObject *parent = nullptr);
    ~SignOutRoutine() override;

    bool isRunning() const { return m_running; }

    // Starts a sign-out; a request while one runs is ignored.
    Q_INVOKABLE void start();
    // The same, for a caller that awaits the end (the sign-out request sent,
    // or dropped when a holder is gone by then). Completes at once when a
    // sign-out already runs.
    QCoro::Task<> run();
    // The sign-out of an expired session: as run(), ending with
    // AuthBloc::logoutExpiredSession(). Ignored while a sign-out runs.
    QCoro::Task<> runExpired();

    // Shortens the wait for the disconnected state (tests).
    void setDisconnectWait(std::chrono::milliseconds wait) { m_disconnectWait = wait; }

signals:
    void runningChanged();
    // Once per sign-out, after the sign-out request has been sent (or
    // dropped because the sign-in holder was gone).
    void finished();

private:
    QCoro::Task<> runSignOut(bool sessionExpired);

    QPointer<VpnBloc> m_vpn;
    QPointer<AuthBloc> m_auth;
    std::chrono::milliseconds m_disconnectWait = kDisconnectWait;
    bool m_running = false;
};

namespace sign_out_detail {

// Fires `reached` at the first new VPN state whose status is disconnected.
class DisconnectWatch : public QObject
{
    Q_OBJECT
public:
    explicit DisconnectWatch(VpnBloc *vpn);
signals:
    void reached();
};

} // namespace sign_out_detail
