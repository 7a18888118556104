#include "presentation/holders/sign_out/sign_out_routine.h"

#include "presentation/holders/auth/auth_bloc.h"
#include "presentation/holders/vpn/vpn_bloc.h"

#include <QCoroSignal>

#include <memory>

namespace sign_out_detail {

DisconnectWatch::DisconnectWatch(VpnBloc *vpn)
{
    vpn->listen(this, [this](const VpnState &state) {
        if (state.status == VpnStatus::disconnected)
            emit reached();
    });
}

} // namespace sign_out_detail

SignOutRoutine::SignOutRoutine(VpnBloc *vpn, AuthBloc *auth, QObject *parent)
    : QObject(parent), m_vpn(vpn), m_auth(auth)
{
    if (auth) {
        // Runs on by itself, like start().
        connect(auth, &AuthBloc::signOutRequired, this, [this] { runExpired(); });
    }
}

SignOutRoutine::~SignOutRoutine() = default;

void SignOutRoutine::start()
{
    // Runs on by itself; it re-checks this object after its wait.
    run();
}

QCoro::Task<> SignOutRoutine::run()
{
    return runSignOut(false);
}

QCoro::Task<> SignOutRoutine::runExpired()
{
    return runSignOut(true);
}

QCoro::Task<> SignOutRoutine::runSignOut(bool sessionExpired)
{
    if (m_running)
        co_return;
    m_running = true;
    emit runningChanged();
    const QPointer<SignOutRoutine> self(this);
    // Kept in the frame: the sign-out goes out even when this object is
    // destroyed during the wait.
    const QPointer<AuthBloc> auth = m_auth;

    if (m_vpn) {
        const VpnStatus status = m_vpn->state().status;
        if (status == VpnStatus::connected || status == VpnStatus::connecting) {
            // Watch first, so no state published while the request is
            // handled is missed.
            const auto watch = std::make_unique<sign_out_detail::DisconnectWatch>(m_vpn.data());
            // Through the holders' event methods, which screen tests' doubles
            // record.
            m_vpn->disconnectVpn();
            // Disconnected or not, the sign-out goes on once the wait ends.
            co_await qCoro(watch.get(), &sign_out_detail::DisconnectWatch::reached, m_disconnectWait);
        }
    }

    if (auth) {
        if (sessionExpired)
            auth->logoutExpiredSession();
        else
            auth->logout();
    }
    if (!self)
        co_return;
    m_running = false;
    emit runningChanged();
    emit finished();
}
