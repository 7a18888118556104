// The sign-in state: the stored-token check, sign-in, registration, sign-out,
// the e-mail code and the password reset, over the sign-in repository.
#pragma once

#include "bloc.h"
#include "presentation/holders/auth/auth_event.h"
#include "presentation/holders/auth/auth_state.h"

#include <QVariant>

#include <memory>

class AuthRepository;

// moc is shown the QObject base (see bloc.h) so QML tools see a QObject.
#ifdef Q_MOC_RUN
class AuthBloc : public BlocFace
#else
class AuthBloc : public Bloc<AuthEvent, AuthState>
#endif
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind NOTIFY stateChanged)
    // The message of AuthError, or the reason of AuthUnauthenticated when
    // the app signed out on its own; empty otherwise.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    // The state's kind: one per alternative of AuthState, in its order.
    enum class Kind { Initial, Loading, Authenticated, Unauthenticated, Error, CodeSending, CodeSent, PasswordReset };
    Q_ENUM(Kind)

    explicit AuthBloc(std::shared_ptr<AuthRepository> repository, QObject *parent = nullptr);
    ~AuthBloc() override;

    Kind kind() const { return static_cast<Kind>(stateIndex()); }
    QString message() const;

    // Virtual so that a screen test's double can record them.
    Q_INVOKABLE virtual void checkAuth();
    Q_INVOKABLE virtual void login(const QString &email, const QString &password);
    // `inviteCode`: a text, or null/undefined for none.
    Q_INVOKABLE virtual void registerAccount(const QString &email, const QString &password, const QString &emailCode,
                                             const QVariant &inviteCode);
    Q_INVOKABLE virtual void logout();
    // The sign-out that ends a session the panel refused: as logout(), and
    // the signed-out state carries "errorLoginExpired".
    Q_INVOKABLE virtual void logoutExpiredSession();
    Q_INVOKABLE virtual void sendCode(const QString &email);
    Q_INVOKABLE virtual void forgotPassword(const QString &email, const QString &emailCode, const QString &password);

    static constexpr auto kSessionExpiredReason = "errorLoginExpired";

public slots:
    // The panel refused a call made with the signed-in token (the panel
    // client reports it). While signed in, asks once for the app's sign-out
    // (signOutRequired), which disconnects first and then calls
    // logoutExpiredSession(); with nobody to answer, signs out at once.
    // Several refusals of one session sign out once; outside a session
    // (the start-up token check, a sign-in) nothing happens.
    void sessionExpired();

signals:
    void signOutRequired();

protected:
    void onStateReplaced() override;

private:
    static_assert(std::variant_size_v<AuthState> == 8, "one Kind per state");

    QCoro::Task<void> _onCheckRequested(Emitter &emitter);
    QCoro::Task<void> _onLoginRequested(const AuthLoginRequested &event, Emitter &emitter);
    QCoro::Task<void> _onRegisterRequested(const AuthRegisterRequested &event, Emitter &emitter);
    QCoro::Task<void> _onLogoutRequested(const AuthLogoutRequested &event, Emitter &emitter);
    QCoro::Task<void> _onSendCodeRequested(const AuthSendCodeRequested &event, Emitter &emitter);
    QCoro::Task<void> _onForgotPasswordRequested(const AuthForgotPasswordRequested &event, Emitter &emitter);

    std::shared_ptr<AuthRepository> m_repository;
    // An expired session has asked for its sign-out; cleared by the next
    // signed-in state.
    bool m_expiring = false;
};
