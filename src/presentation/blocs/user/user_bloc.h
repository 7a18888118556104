// The signed-in account and its subscription: the cached copies first, the
// panel's fresh copies when they arrive.
#pragma once

#include "bloc.h"
#include "presentation/blocs/user/user_event.h"
#include "presentation/blocs/user/user_state.h"

#include <QVariant>

#include <memory>

class UserRepository;

class UserBloc : public Bloc<UserEvent, UserState>
{
    Q_OBJECT
    // The account's and the subscription's panel maps in UserLoaded; null
    // otherwise (the subscription also when there is none).
    Q_PROPERTY(QVariant user READ user NOTIFY stateChanged)
    Q_PROPERTY(QVariant subscribeInfo READ subscribeInfo NOTIFY stateChanged)
    // The message of UserError; empty otherwise.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    explicit UserBloc(std::shared_ptr<UserRepository> repository, QObject *parent = nullptr);
    ~UserBloc() override;

    QVariant user() const;
    QVariant subscribeInfo() const;
    QString message() const;

    Q_INVOKABLE void load();

private:
    QCoro::Task<void> _onLoadRequested(Emitter &emitter);

    std::shared_ptr<UserRepository> m_repository;
};
