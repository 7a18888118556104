/*
 * Loads the subscription page from three sources at once and publishes the result as one state.
 * Plans are essential: if they fail, the whole fetch fails, while failed help articles only leave
 * an empty list. A first load shows progress and errors and selects the first plan; a refresh
 * works silently and tries to keep the chosen plan. Public methods only queue events, the handlers
 * registered in the constructor replace the state, and the three row models are then filled from
 * it.
 */
#include "presentation/holders/subscription/subscription_bloc.h"

#include "core/errors/app_exception.h"
#include "core/network/api_client.h"
#include "data/datasources/remote/notice_remote_fetch.h"
#include "service_locator.h"

#include <QHash>
#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcSubscription, "palvenor.bloc.subscription")

QList<KnowledgeCategoryModel> groupKnowledgeByCategory(const QList<KnowledgeModel> &articles)
{
    QList<KnowledgeCategoryModel> groups;
    // Maps a category to its position in the result, so groups keep the order in which categories
    // first appear. Articles 1, 2 and 3 in categories A, B and A give group A with 1 and 3, then
    // group B with 2. A position stays valid when the list grows, which a pointer to a group might
    // not.
    QHash<QString, qsizetype> indexOf;
    for (const KnowledgeModel &article : articles) {
        // Only an absent category becomes "General", and it shares the group of articles that
        // carry that very name. A present but empty category forms a group of its own.
        const QString category = article.category.value_or(QStringLiteral("General"));
        auto found = indexOf.constFind(category);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(category, groups.size());
            groups.append(KnowledgeCategoryModel{category, {}});
        }
        groups[*found].articles.append(article);
    }
    return groups;
}

namespace {

// The by-value pointer lives in the coroutine frame and keeps the client alive during the fetch,
// which is handed only the dereferenced object.
QCoro::Task<QList<NoticeModel>> noticesVia(std::shared_ptr<ApiClient> apiClient)
{
    QList<NoticeModel> list = co_await notices::fetchNotices(*apiClient);
    co_return list;
}

// Taking the source by value keeps its captures alive until the task ends. A throw from the call
// or from the wait is logged and becomes an empty list, so fetchPage() can await this without a
// catch.
QCoro::Task<QList<NoticeModel>> noticesFrom(SubscriptionBloc::NoticeSource source)
{
    QList<NoticeModel> list;
    try {
        list = co_await source();
    } catch (...) {
        qCWarning(lcSubscription) << "the announcements could not be fetched:"
                                  << extractErrorMessage(std::current_exception());
    }
    co_return list;
}

// Failures end in an empty list here too, so missing help articles do not stop the page from
// loading.
QCoro::Task<QList<KnowledgeCategoryModel>> knowledgeFrom(std::shared_ptr<TicketRepository> tickets)
{
    QList<KnowledgeCategoryModel> groups;
    try {
        const QList<KnowledgeModel> articles = co_await tickets->getKnowledgeList();
        groups = groupKnowledgeByCategory(articles);
    } catch (...) {
        qCWarning(lcSubscription) << "the help articles could not be fetched:"
                                  << extractErrorMessage(std::current_exception());
    }
    co_return groups;
}

std::optional<PlanModel> planWithId(const QList<PlanModel> &plans, const std::optional<qint64> &id)
{
    for (const PlanModel &plan : plans) {
        if (plan.id == id)
            return plan;
    }
    return std::nullopt;
}

} // namespace

// Calling an empty std::function throws, so an empty source is replaced by the locator fetch here
// and later code can call m_noticeSource without a test.
SubscriptionBloc::SubscriptionBloc(std::shared_ptr<UserRepository> userRepository,
                                   std::shared_ptr<TicketRepository> ticketRepository, NoticeSource noticeSource,
                                   QObject *parent)
    : Bloc(SubscriptionState{}, parent), m_userRepository(std::move(userRepository)),
      m_ticketRepository(std::move(ticketRepository)),
      m_noticeSource(noticeSource ? std::move(noticeSource) : NoticeSource(&fetchNoticesFromLocator))
{
    on<SubscriptionLoadRequested>(
        [this](const SubscriptionLoadRequested &, Emitter &emitter) { return onLoadRequested(emitter); });
    on<SubscriptionRefreshRequested>(
        [this](const SubscriptionRefreshRequested &, Emitter &emitter) { return onRefreshRequested(emitter); });
    on<SubscriptionBillingCycleChanged>([this](const SubscriptionBillingCycleChanged &event, Emitter &emitter) {
        emitter(state().copyWith({.selectedCycle = event.cycle}));
    });
    on<SubscriptionPlanSelected>([this](const SubscriptionPlanSelected &event, Emitter &emitter) {
        emitter(state().copyWith({.selectedPlan = event.plan}));
    });
}

SubscriptionBloc::~SubscriptionBloc() = default;

QCoro::Task<QList<NoticeModel>> SubscriptionBloc::fetchNoticesFromLocator()
{
    std::shared_ptr<ApiClient> apiClient;
    try {
        apiClient = serviceLocator().get<ApiClient>();
    } catch (const std::exception &error) {
        // A failed lookup is logged and gives an empty list, so the page can still load without a
        // client for the announcements.
        qCWarning(lcSubscription) << "no panel client for the announcements:" << error.what();
        co_return QList<NoticeModel>();
    }
    QList<NoticeModel> list = co_await noticesVia(apiClient);
    co_return list;
}

QCoro::Task<SubscriptionBloc::PageData> SubscriptionBloc::fetchPage(std::shared_ptr<UserRepository> users,
                                                                    std::shared_ptr<TicketRepository> tickets,
                                                                    NoticeSource notices)
{
    // All three start before the first wait.
    QCoro::Task<QList<PlanModel>> plansTask = users->getPlanList();
    QCoro::Task<QList<NoticeModel>> noticesTask = noticesFrom(std::move(notices));
    QCoro::Task<QList<KnowledgeCategoryModel>> knowledgeTask = knowledgeFrom(std::move(tickets));

    PageData page;
    std::exception_ptr plansError;
    try {
        page.plans = co_await plansTask;
    } catch (...) {
        // Held back until the other two tasks have been awaited, so a plan failure does not end
        // this coroutine while they still run.
        plansError = std::current_exception();
    }
    page.notices = co_await noticesTask;
    page.knowledge = co_await knowledgeTask;
    // Announcements and articles that did arrive are discarded with the page when the plans
    // failed.
    if (plansError)
        std::rethrow_exception(plansError);
    co_return page;
}

QCoro::Task<void> SubscriptionBloc::onLoadRequested(Emitter &emitter)
{
    emitter(state().copyWith({.status = SubscriptionStatus::loading}));
    std::optional<PageData> page;
    QString error;
    try {
        // The arguments are copied into the parameters of a static coroutine, so the fetch itself
        // does not depend on this object's members.
        page = co_await fetchPage(m_userRepository, m_ticketRepository, m_noticeSource);
    } catch (...) {
        error = extractErrorMessage(std::current_exception());
    }
    // Must come before the state is read or emitted again, since the holder may have been closed
    // during the wait.
    if (emitter.isDone())
        co_return;
    if (!page) {
        // The lists keep what they held.
        emitter(state().copyWith({.status = SubscriptionStatus::error, .errorMessage = error}));
        co_return;
    }
    // A load starts from the first plan whatever was chosen before; with no plans this stays
    // empty.
    std::optional<PlanModel> first;
    if (!page->plans.isEmpty())
        first = page->plans.first();
    emitter(state().copyWith({.status = SubscriptionStatus::loaded,
                              .plans = page->plans,
                              .notices = page->notices,
                              .knowledge = page->knowledge,
                              .selectedPlan = first}));
}

QCoro::Task<void> SubscriptionBloc::onRefreshRequested(Emitter &emitter)
{
    // No loading state is sent and a failure is only logged, so the page keeps showing its present
    // content during and after a failed refresh.
    std::optional<PageData> page;
    try {
        page = co_await fetchPage(m_userRepository, m_ticketRepository, m_noticeSource);
    } catch (...) {
        qCWarning(lcSubscription) << "refresh failed:" << extractErrorMessage(std::current_exception());
    }
    if (!page || emitter.isDone())
        co_return;
    // The chosen plan stays chosen while the panel still lists its id.
    std::optional<PlanModel> selected;
    // The state is read after the wait, so a choice made during the fetch counts. The record comes
    // from the new list and carries its current fields. With plan 2 chosen, a new list of 3, 2
    // keeps 2, while a list of 1, 3 falls back to 1.
    if (state().selectedPlan)
        selected = planWithId(page->plans, state().selectedPlan->id);
    if (!selected && !page->plans.isEmpty())
        selected = page->plans.first();
    emitter(state().copyWith({.status = SubscriptionStatus::loaded,
                              .plans = page->plans,
                              .notices = page->notices,
                              .knowledge = page->knowledge,
                              .selectedPlan = selected}));
}

void SubscriptionBloc::showRows()
{
    const SubscriptionState &shown = state();
    // The plan rows also take the selection, so a change of the chosen plan reaches them even when
    // the list is the same.
    m_plans.show(shown.plans, shown.selectedPlan);
    m_notices.show(shown.notices);
    m_knowledge.show(shown.knowledge);
}

SubscriptionBloc::Status SubscriptionBloc::status() const
{
    switch (state().status) {
    case SubscriptionStatus::initial:
        return Status::Initial;
    case SubscriptionStatus::loading:
        return Status::Loading;
    case SubscriptionStatus::loaded:
        return Status::Loaded;
    case SubscriptionStatus::error:
        return Status::Error;
    }
    // Reached only by a value outside the enumerators.
    return Status::Initial;
}

PlanItem SubscriptionBloc::selectedPlan() const
{
    return PlanItem(state().selectedPlan);
}

SubscriptionBloc::Cycle SubscriptionBloc::selectedCycle() const
{
    // Every value other than oneTime shows as Monthly.
    return state().selectedCycle == BillingCycle::oneTime ? Cycle::OneTime : Cycle::Monthly;
}

bool SubscriptionBloc::hasErrorMessage() const
{
    // Tells an absent error from one with an empty text, which errorMessage() returns alike.
    return state().errorMessage.has_value();
}

QString SubscriptionBloc::errorMessage() const
{
    return state().errorMessage.value_or(QString());
}

void SubscriptionBloc::load()
{
    add(SubscriptionLoadRequested{});
}

void SubscriptionBloc::refresh()
{
    add(SubscriptionRefreshRequested{});
}

void SubscriptionBloc::changeBillingCycle(Cycle cycle)
{
    switch (cycle) {
    case Cycle::Monthly:
        add(SubscriptionBillingCycleChanged{BillingCycle::monthly});
        return;
    case Cycle::OneTime:
        add(SubscriptionBillingCycleChanged{BillingCycle::oneTime});
        return;
    }
    // Reached only when the caller passes a number outside the enum, such as 2; the cycle then
    // stays as it was.
    qCWarning(lcSubscription) << "not a billing cycle:" << static_cast<int>(cycle);
}

void SubscriptionBloc::selectPlan(const PlanItem &plan)
{
    // Refused before the dereference below, which needs a plan to be present.
    if (!plan.plan()) {
        qCWarning(lcSubscription) << "no plan to select";
        return;
    }
    add(SubscriptionPlanSelected{*plan.plan()});
}
