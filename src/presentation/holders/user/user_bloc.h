// The signed-in account and its subscription: the cached copies first, the
// panel's fresh copies when they arrive.
#pragma once

#include "bloc.h"
#include "core/utils/clock.h"
#include "presentation/holders/user/account_items.h"
#include "presentation/holders/user/user_event.h"
#include "presentation/holders/user/user_state.h"

#include <QString>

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
    // The account and its subscription record in UserLoaded; invalid items
    // otherwise (the subscription also when there is none).
    Q_PROPERTY(UserItem user READ user NOTIFY stateChanged)
    Q_PROPERTY(SubscriptionItem subscribeInfo READ subscribeInfo NOTIFY stateChanged)
    // What the screens show of them, from UserLoaded (false, 0 or empty in
    // other states and, for the subscription's figures, without one).
    // The account's e-mail; empty when absent.
    Q_PROPERTY(QString email READ email NOTIFY stateChanged)
    Q_PROPERTY(bool hasSubscription READ hasSubscription NOTIFY stateChanged)
    // The subscription's plan id, its plan's name (empty when absent) and
    // its expiry in seconds since the epoch.
    Q_PROPERTY(qint64 planId READ planId NOTIFY stateChanged)
    Q_PROPERTY(QString planName READ planName NOTIFY stateChanged)
    Q_PROPERTY(qint64 expiredAt READ expiredAt NOTIFY stateChanged)
    // Whether the subscription had expired by the time of the latest state.
    Q_PROPERTY(bool isExpired READ isExpired NOTIFY stateChanged)
    // Traffic in bytes: used (upload + download), the allowance, what is
    // left (may be negative), and the share used in percent (not clamped).
    Q_PROPERTY(qint64 usedTraffic READ usedTraffic NOTIFY stateChanged)
    Q_PROPERTY(qint64 totalTraffic READ totalTraffic NOTIFY stateChanged)
    Q_PROPERTY(qint64 remainingTraffic READ remainingTraffic NOTIFY stateChanged)
    Q_PROPERTY(double usagePercent READ usagePercent NOTIFY stateChanged)
    // The figures as text: the expiry as the local date "2025-03-07" ("--"
    // without a subscription, without an expiry or for one below 1); the
    // traffic as "1.50 GB" (TrafficUtils::formatBytes, "0 B" at 0 and below).
    Q_PROPERTY(QString expiryText READ expiryText NOTIFY stateChanged)
    Q_PROPERTY(QString usedText READ usedText NOTIFY stateChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY stateChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY stateChanged)
    // The message of UserError; empty otherwise.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    // The state's kind: one per alternative of UserState, in its order.
    enum class Kind { Initial, Loading, Loaded, Error };
    Q_ENUM(Kind)

    // `clock` decides what "expired" means and must outlive the holder.
    UserBloc(std::shared_ptr<UserRepository> repository, const Clock &clock, QObject *parent = nullptr);
    ~UserBloc() override;

    UserItem user() const;
    SubscriptionItem subscribeInfo() const;
    Kind kind() const { return static_cast<Kind>(stateIndex()); }
    QString email() const;
    bool hasSubscription() const;
    qint64 planId() const;
    QString planName() const;
    qint64 expiredAt() const;
    bool isExpired() const;
    qint64 usedTraffic() const;
    qint64 totalTraffic() const;
    qint64 remainingTraffic() const;
    double usagePercent() const;
    QString expiryText() const;
    QString usedText() const;
    QString totalText() const;
    QString remainingText() const;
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
