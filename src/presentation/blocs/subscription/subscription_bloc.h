// The subscription page: the plan list, the announcements and the help
// articles, with the chosen plan and billing cycle. The page creates one,
// sends SubscriptionLoadRequested at once and closes it when it goes.
#pragma once

#include "bloc.h"
#include "domain/repositories/ticket_repository.h"
#include "domain/repositories/user_repository.h"
#include "presentation/blocs/subscription/subscription_event.h"
#include "presentation/blocs/subscription/subscription_state.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

// moc is shown the QObject base (see bloc.h) so QML tools see a QObject.
#ifdef Q_MOC_RUN
class SubscriptionBloc : public BlocFace
#else
class SubscriptionBloc : public Bloc<SubscriptionEvent, SubscriptionState>
#endif
{
    Q_OBJECT
    // "initial", "loading", "loaded" or "error".
    Q_PROPERTY(QString status READ status NOTIFY stateChanged)
    Q_PROPERTY(QVariantList plans READ plans NOTIFY stateChanged)
    Q_PROPERTY(QVariantList notices READ notices NOTIFY stateChanged)
    // Groups of {category, articles}.
    Q_PROPERTY(QVariantList knowledge READ knowledge NOTIFY stateChanged)
    Q_PROPERTY(QVariant selectedPlan READ selectedPlan NOTIFY stateChanged)
    // "monthly" or "oneTime".
    Q_PROPERTY(QString selectedCycle READ selectedCycle NOTIFY stateChanged)
    Q_PROPERTY(QVariant errorMessage READ errorMessage NOTIFY stateChanged)

public:
    // Where the announcements come from. It never fails: any failure gives
    // an empty list.
    using NoticeSource = std::function<QCoro::Task<QList<NoticeModel>>()>;

    // Without a notice source the announcements are fetched through the
    // locator's ApiClient.
    SubscriptionBloc(std::shared_ptr<UserRepository> userRepository, std::shared_ptr<TicketRepository> ticketRepository,
                     NoticeSource noticeSource = {}, QObject *parent = nullptr);

    // The announcements through the locator's ApiClient; empty on any failure.
    static QCoro::Task<QList<NoticeModel>> fetchNoticesFromLocator();

    QString status() const;
    QVariantList plans() const;
    QVariantList notices() const;
    QVariantList knowledge() const;
    QVariant selectedPlan() const;
    QString selectedCycle() const;
    QVariant errorMessage() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void refresh();
    // "monthly" or "oneTime"; anything else is ignored.
    Q_INVOKABLE void changeBillingCycle(const QString &cycle);
    // A plan as `plans` lists it.
    Q_INVOKABLE void selectPlan(const QVariantMap &plan);

private:
    struct PageData
    {
        QList<PlanModel> plans;
        QList<NoticeModel> notices;
        QList<KnowledgeCategoryModel> knowledge;
    };

    QCoro::Task<void> onLoadRequested(Emitter &emitter);
    QCoro::Task<void> onRefreshRequested(Emitter &emitter);
    // The three fetches at once; throws what the plan list throws, after all
    // three have ended.
    static QCoro::Task<PageData> fetchPage(std::shared_ptr<UserRepository> users,
                                           std::shared_ptr<TicketRepository> tickets, NoticeSource notices);

    std::shared_ptr<UserRepository> m_userRepository;
    std::shared_ptr<TicketRepository> m_ticketRepository;
    NoticeSource m_noticeSource;
};
