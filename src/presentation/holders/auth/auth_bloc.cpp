/*
 * Runs the app's sign-in state machine. Each public request method wraps its arguments in an event
 * and hands it to add(); the handler registered for that event type emits a progress state, waits
 * for one repository call and emits the outcome. The stored-token check folds a failure into the
 * signed-out state, while the other handlers share settle(), which turns a thrown failure into
 * AuthError. sessionExpired() is the entry for a session refused mid-use, and m_expiring keeps
 * repeated refusals from starting more than one sign-out.
 */
#include "presentation/holders/auth/auth_bloc.h"

#include "core/errors/app_exception.h"
#include "domain/repositories/auth_repository.h"

#include <QMetaMethod>

#include <exception>

AuthBloc::AuthBloc(std::shared_ptr<AuthRepository> repository, QObject *parent)
    : Bloc(AuthInitial{}, parent), m_repository(std::move(repository))
{
    // These lambdas are not coroutines themselves: they return the task of a member coroutine, so
    // no capture has to outlive the call.
    on<AuthCheckRequested>([this](const AuthCheckRequested &, Emitter &emitter) { return _onCheckRequested(emitter); });
    on<AuthLoginRequested>(
        [this](const AuthLoginRequested &event, Emitter &emitter) { return _onLoginRequested(event, emitter); });
    on<AuthRegisterRequested>(
        [this](const AuthRegisterRequested &event, Emitter &emitter) { return _onRegisterRequested(event, emitter); });
    on<AuthLogoutRequested>(
        [this](const AuthLogoutRequested &event, Emitter &emitter) { return _onLogoutRequested(event, emitter); });
    on<AuthSendCodeRequested>(
        [this](const AuthSendCodeRequested &event, Emitter &emitter) { return _onSendCodeRequested(event, emitter); });
    on<AuthForgotPasswordRequested>([this](const AuthForgotPasswordRequested &event, Emitter &emitter) {
        return _onForgotPasswordRequested(event, emitter);
    });
}

AuthBloc::~AuthBloc() = default;

QString AuthBloc::message() const
{
    if (const auto *error = stateAs<AuthError>())
        return error->message;
    if (const auto *signedOut = stateAs<AuthUnauthenticated>())
        return signedOut->reason.value_or(QString());
    return QString();
}

void AuthBloc::checkAuth()
{
    add(AuthCheckRequested{});
}

void AuthBloc::login(const QString &email, const QString &password)
{
    add(AuthLoginRequested{email, password});
}

void AuthBloc::registerAccount(const QString &email, const QString &password, const QString &emailCode,
                               const QVariant &inviteCode)
{
    // QML null and undefined both become an absent invite code. A non-null empty text is still
    // passed on as a present code.
    std::optional<QString> invite;
    if (inviteCode.isValid() && !inviteCode.isNull())
        invite = inviteCode.toString();
    add(AuthRegisterRequested{email, password, emailCode, invite});
}

void AuthBloc::logout()
{
    add(AuthLogoutRequested{});
}

void AuthBloc::logoutExpiredSession()
{
    add(AuthLogoutRequested{QString::fromLatin1(kSessionExpiredReason)});
}

void AuthBloc::sessionExpired()
{
    // The state check also ignores a refusal that arrives while a sign-in or sign-out is showing
    // AuthLoading.
    if (isClosed() || m_expiring || !std::holds_alternative<AuthAuthenticated>(state()))
        return;
    // Set before the signal: the state stays AuthAuthenticated until the sign-out event is
    // handled, so a second refusal in that gap must be stopped by this flag.
    m_expiring = true;
    // With a listener connected, the sign-out is left to it, and the session ends only once it
    // calls logoutExpiredSession().
    if (isSignalConnected(QMetaMethod::fromSignal(&AuthBloc::signOutRequired)))
        emit signOutRequired();
    else
        logoutExpiredSession();
}

// Re-arms sessionExpired() for the new session. An expired session goes from AuthAuthenticated
// through AuthLoading to AuthUnauthenticated with the flag still set; the next sign-in clears it.
void AuthBloc::onStateReplaced()
{
    if (std::holds_alternative<AuthAuthenticated>(state()))
        m_expiring = false;
}

void AuthBloc::sendCode(const QString &email)
{
    add(AuthSendCodeRequested{email});
}

void AuthBloc::forgotPassword(const QString &email, const QString &emailCode, const QString &password)
{
    add(AuthForgotPasswordRequested{email, emailCode, password});
}

// Each handler keeps its own reference to the repository for the wait, and
// after it touches nothing but the emitter, which is a no-op once the holder
// has closed or gone.

QCoro::Task<void> AuthBloc::_onCheckRequested(Emitter &emitter)
{
    emitter(AuthLoading{});
    const auto repository = m_repository;
    bool loggedIn = false;
    try {
        loggedIn = co_await repository->isLoggedIn();
    } catch (...) {
        // The repository has signed out already; any failure counts as that.
        loggedIn = false;
    }
    if (loggedIn)
        emitter(AuthAuthenticated{});
    else
        emitter(AuthUnauthenticated{});
}

namespace {

// Waits for one repository call and publishes `success`, or the error state
// with the failure's message.
QCoro::Task<void> settle(QCoro::Task<> call, AuthBloc::Emitter &emitter, AuthState success)
{
    std::exception_ptr failure;
    try {
        co_await std::move(call);
    } catch (...) {
        // The failure is only stored here and published after the try block, so an exception from
        // the emitter is not taken for a failed call.
        failure = std::current_exception();
    }
    if (failure)
        emitter(AuthError{extractErrorMessage(failure)});
    else
        emitter(std::move(success));
}

} // namespace

QCoro::Task<void> AuthBloc::_onLoginRequested(const AuthLoginRequested &event, Emitter &emitter)
{
    emitter(AuthLoading{});
    const auto repository = m_repository;
    const AuthState success = AuthAuthenticated{};
    co_await settle(repository->login(event.email, event.password), emitter, success);
}

QCoro::Task<void> AuthBloc::_onRegisterRequested(const AuthRegisterRequested &event, Emitter &emitter)
{
    emitter(AuthLoading{});
    const auto repository = m_repository;
    // Wrapped unconditionally, so an empty e-mail code reaches the repository as a present value,
    // unlike the invite code, which may be absent.
    const std::optional<QString> emailCode = event.emailCode;
    const AuthState success = AuthAuthenticated{};
    co_await settle(repository->registerUser(event.email, event.password, emailCode, event.inviteCode), emitter,
                    success);
}

QCoro::Task<void> AuthBloc::_onLogoutRequested(const AuthLogoutRequested &event, Emitter &emitter)
{
    emitter(AuthLoading{});
    const auto repository = m_repository;
    // The reason is copied into the outcome before the wait. If the repository's logout throws,
    // AuthError is emitted instead and the reason is dropped.
    const AuthState success = AuthUnauthenticated{event.reason};
    co_await settle(repository->logout(), emitter, success);
}

QCoro::Task<void> AuthBloc::_onSendCodeRequested(const AuthSendCodeRequested &event, Emitter &emitter)
{
    // Uses its own progress state rather than AuthLoading, so a screen can tell sending a code
    // from signing in.
    emitter(AuthCodeSending{});
    const auto repository = m_repository;
    const AuthState success = AuthCodeSent{};
    co_await settle(repository->sendEmailCode(event.email), emitter, success);
}

QCoro::Task<void> AuthBloc::_onForgotPasswordRequested(const AuthForgotPasswordRequested &event, Emitter &emitter)
{
    emitter(AuthLoading{});
    const auto repository = m_repository;
    const AuthState success = AuthPasswordReset{};
    co_await settle(repository->forgotPassword(event.email, event.emailCode, event.password), emitter, success);
}
