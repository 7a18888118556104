// The sign-in state: the stored-token check, sign-in, registration, sign-out,
// the e-mail code and the password reset, over the sign-in repository.
#pragma once

#include "bloc.h"
#include "presentation/blocs/auth/auth_event.h"
#include "presentation/blocs/auth/auth_state.h"

#include <QVariant>

#include <memory>

class AuthRepository;

class AuthBloc : public Bloc<AuthEvent, AuthState>
{
    Q_OBJECT
    // The message of AuthError; empty in every other state.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    explicit AuthBloc(std::shared_ptr<AuthRepository> repository, QObject *parent = nullptr);
    ~AuthBloc() override;

    QString message() const;

    Q_INVOKABLE void checkAuth();
    Q_INVOKABLE void login(const QString &email, const QString &password);
    // `inviteCode`: a text, or null/undefined for none.
    Q_INVOKABLE void registerAccount(const QString &email, const QString &password, const QString &emailCode,
                                     const QVariant &inviteCode);
    Q_INVOKABLE void logout();
    Q_INVOKABLE void sendCode(const QString &email);
    Q_INVOKABLE void forgotPassword(const QString &email, const QString &emailCode, const QString &password);

private:
    QCoro::Task<void> _onCheckRequested(Emitter &emitter);
    QCoro::Task<void> _onLoginRequested(const AuthLoginRequested &event, Emitter &emitter);
    QCoro::Task<void> _onRegisterRequested(const AuthRegisterRequested &event, Emitter &emitter);
    QCoro::Task<void> _onLogoutRequested(Emitter &emitter);
    QCoro::Task<void> _onSendCodeRequested(const AuthSendCodeRequested &event, Emitter &emitter);
    QCoro::Task<void> _onForgotPasswordRequested(const AuthForgotPasswordRequested &event, Emitter &emitter);

    std::shared_ptr<AuthRepository> m_repository;
};
