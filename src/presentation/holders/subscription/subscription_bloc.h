// The subscription page: the plan list, the announcements and the help
// articles, with the chosen plan and billing cycle. The page creates one,
// sends SubscriptionLoadRequested at once and closes it when it goes.
#pragma once

#include "bloc.h"
#include "domain/repositories/ticket_repository.h"
#include "domain/repositories/user_repository.h"
#include "presentation/holders/subscription/subscription_event.h"
#include "presentation/holders/subscription/subscription_items.h"
#include "presentation/holders/subscription/subscription_state.h"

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
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    // The rows are one model each for the holder's life, changed row by row.
    Q_PROPERTY(SubscriptionPlanListModel *plans READ plans CONSTANT)
    Q_PROPERTY(NoticeListModel *notices READ notices CONSTANT)
    Q_PROPERTY(ArticleCategoryListModel *knowledge READ knowledge CONSTANT)
    // An invalid item when no plan is selected.
    Q_PROPERTY(PlanItem selectedPlan READ selectedPlan NOTIFY stateChanged)
    Q_PROPERTY(Cycle selectedCycle READ selectedCycle NOTIFY stateChanged)
    // The last error, kept after a later success (show it only while the
    // status is Error); empty and false when there was none.
    Q_PROPERTY(bool hasErrorMessage READ hasErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    enum class Status { Initial, Loading, Loaded, Error };
    Q_ENUM(Status)
    enum class Cycle { Monthly, OneTime };
    Q_ENUM(Cycle)

    // Where the announcements come from. It never fails: any failure gives
    // an empty list.
    using NoticeSource = std::function<QCoro::Task<QList<NoticeModel>>()>;

    // Without a notice source the announcements are fetched through the
    // locator's ApiClient.
    SubscriptionBloc(std::shared_ptr<UserRepository> userRepository, std::shared_ptr<TicketRepository> ticketRepository,
                     NoticeSource noticeSource = {}, QObject *parent = nullptr);
    ~SubscriptionBloc() override;

    // The announcements through the locator's ApiClient; empty on any failure.
    static QCoro::Task<QList<NoticeModel>> fetchNoticesFromLocator();

    Status status() const;
    SubscriptionPlanListModel *plans() { return &m_plans; }
    NoticeListModel *notices() { return &m_notices; }
    ArticleCategoryListModel *knowledge() { return &m_knowledge; }
    PlanItem selectedPlan() const;
    Cycle selectedCycle() const;
    bool hasErrorMessage() const;
    QString errorMessage() const;

    // Virtual so that a screen test's double can record them.
    Q_INVOKABLE virtual void load();
    Q_INVOKABLE virtual void refresh();
    Q_INVOKABLE virtual void changeBillingCycle(Cycle cycle);
    // A plan as a row or `selectedPlan` gives it; an invalid item is ignored.
    Q_INVOKABLE virtual void selectPlan(const PlanItem &plan);

private:
    struct PageData
    {
        QList<PlanModel> plans;
        QList<NoticeModel> notices;
        QList<KnowledgeCategoryModel> knowledge;
    };

    // The rows follow each new state before a screen hears of it.
    void onStateReplaced() override { showRows(); }
    void showRows();

    QCoro::Task<void> onLoadRequested(Emitter &emitter);
    QCoro::Task<void> onRefreshRequested(Emitter &emitter);
    // The three fetches at once; throws what the plan list throws, after all
    // three have ended.
    static QCoro::Task<PageData> fetchPage(std::shared_ptr<UserRepository> users,
                                           std::shared_ptr<TicketRepository> tickets, NoticeSource notices);

    std::shared_ptr<UserRepository> m_userRepository;
    std::shared_ptr<TicketRepository> m_ticketRepository;
    NoticeSource m_noticeSource;
    SubscriptionPlanListModel m_plans;
    NoticeListModel m_notices;
    ArticleCategoryListModel m_knowledge;
};
