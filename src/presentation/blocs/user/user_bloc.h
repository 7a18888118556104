// The signed-in account and its subscription: the cached copies first, the
// panel's fresh copies when they arrive.
#pragma once

#include "bloc.h"
#include "core/utils/clock.h"
#include "presentation/blocs/user/user_event.h"
#include "presentation/blocs/user/user_state.h"

#include <QVariant>

#include <memory>

class UserRepository;

// moc is shown the QObject base (see bloc.h) so QML tools see a QObject.
#ifdef Q_MOC_RUN
class UserBloc : public BlocFace
#else
class UserBloc : public Bloc<UserEvent, UserState>
#endif
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind NOTIFY stateChanged)
    // The account's and the subscription's panel maps in UserLoaded; null
    // otherwise (the subscription also when there is none).
    Q_PROPERTY(QVariant user READ user NOTIFY stateChanged)
    Q_PROPERTY(QVariant subscribeInfo READ subscribeInfo NOTIFY stateChanged)
    // The subscription's figures in UserLoaded (false, 0 otherwise and when
    // there is none): whether there is one, its plan id, its expiry in
    // seconds since the epoch (0 for none), the traffic left in bytes and
    // the share used in percent.
    Q_PROPERTY(bool hasSubscription READ hasSubscription NOTIFY stateChanged)
    Q_PROPERTY(qint64 planId READ planId NOTIFY stateChanged)
    Q_PROPERTY(qint64 expiredAt READ expiredAt NOTIFY stateChanged)
    Q_PROPERTY(qint64 remainingTraffic READ remainingTraffic NOTIFY stateChanged)
    Q_PROPERTY(double usagePercent READ usagePercent NOTIFY stateChanged)
    // The message of UserError; empty otherwise.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    // The state's kind: one per alternative of UserState, in its order.
    enum class Kind { Initial, Loading, Loaded, Error };
    Q_ENUM(Kind)

    // `clock` decides what "expired" means and must outlive the holder.
    explicit UserBloc(std::shared_ptr<UserRepository> repository, const Clock &clock = Clock::system(),
                      QObject *parent = nullptr);
    ~UserBloc() override;

    QVariant user() const;
    QVariant subscribeInfo() const;
    Kind kind() const { return static_cast<Kind>(stateIndex()); }
    bool hasSubscription() const;
    qint64 planId() const;
    qint64 expiredAt() const;
    qint64 remainingTraffic() const;
    double usagePercent() const;
    QString message() const;

    // The connect button's plan test, now.
    Q_INVOKABLE bool hasActivePlan() const;
    // The clock the plan tests read (screens that make their own test).
    const Clock &clock() const { return m_clock; }

    // Virtual so that a screen test's double can record it.
    Q_INVOKABLE virtual void load();

private:
    static_assert(std::variant_size_v<UserState> == 4, "one Kind per state");

    const SubscribeModel *subscription() const;

    QCoro::Task<void> _onLoadRequested(Emitter &emitter);

    std::shared_ptr<UserRepository> m_repository;
    const Clock &m_clock;
};
