// Fakes of the repositories the feature holders use. Each call is written to
// `calls`, then passes a gate that the test may hold (so the test decides
// when a call ends and in which order overlapping calls end), then takes the
// next scripted outcome of its kind: a value or a failure.
#pragma once

#include "core/errors/app_exception.h"
#include "domain/repositories/invite_repository.h"
#include "domain/repositories/order_repository.h"
#include "domain/repositories/ticket_repository.h"
#include "domain/repositories/user_repository.h"
#include "type_name.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <coroutine>
#include <deque>
#include <stdexcept>
#include <variant>

namespace fakes {

// A failing panel call; its message is what the holder's error state shows.
struct Failure
{
    // take() passes this text on as the message of a RemoteException.
    QString message;
};

// Each scripted entry is either the value a call returns or the failure it throws, so a test can
// mix both in one queue.
template <typename T>
using Outcome = std::variant<T, Failure>;

// Calls wait at a held gate until the test releases them, oldest first.
class Gates
{
public:
    // Waits on a gate only if its name is held when the call arrives; otherwise the call goes
    // straight on without suspending.
    struct Awaiter
    {
        Gates *gates;
        QString name;
        bool await_ready() const noexcept { return !gates->m_held.contains(name); }
        // Several calls may wait under one name; they queue in order of arrival, which release()
        // and releaseNewest() rely on.
        void await_suspend(std::coroutine_handle<> handle) { gates->m_waiting[name].push_back(handle); }
        void await_resume() const noexcept {}
    };

    Awaiter pass(const QString &name) { return Awaiter{this, name}; }
    // Affects calls that arrive from now on. Gates are unheld by default, so a test that holds
    // nothing sees calls complete without waiting.
    void hold(const QString &name) { m_held.insert(name); }
    // Lets later calls pass but does not resume those already queued; each of them still needs a
    // release.
    void open(const QString &name) { m_held.remove(name); }
    int waiting(const QString &name) const
    {
        // Looks the name up without inserting it, so asking about an unused gate gives 0 and
        // leaves the table unchanged.
        const auto it = m_waiting.constFind(name);
        return it == m_waiting.constEnd() ? 0 : int(it->size());
    }
    // Lets the oldest waiting call at `name` go on (at once, in this call).
    void release(const QString &name)
    {
        auto &queue = m_waiting[name];
        if (queue.empty())
            throw std::logic_error("no call waits at " + name.toStdString());
        // Copied and removed from the queue before the resume, because the resumed code may call
        // the repository again and queue at the same gate.
        const std::coroutine_handle<> handle = queue.front();
        queue.pop_front();
        handle.resume();
    }

    // Lets the newest waiting call at `name` go on.
    void releaseNewest(const QString &name)
    {
        auto &queue = m_waiting[name];
        if (queue.empty())
            throw std::logic_error("no call waits at " + name.toStdString());
        // Taking from the back lets a later call finish before an earlier one, for example to
        // deliver an outdated answer last.
        const std::coroutine_handle<> handle = queue.back();
        queue.pop_back();
        handle.resume();
    }

private:
    QSet<QString> m_held;
    QHash<QString, std::deque<std::coroutine_handle<>>> m_waiting;
};

// The next scripted outcome; an empty script is a test mistake.
template <typename T>
T take(QList<Outcome<T>> &script, const char *call)
{
    // A std::logic_error, not the RemoteException of a scripted failure, so a forgotten script
    // entry can be told from an intended error.
    if (script.isEmpty())
        throw std::logic_error(std::string("nothing scripted for ") + call);
    // Removed from the script before it is examined, so a failure is used up by one call just like
    // a value.
    const Outcome<T> next = script.takeFirst();
    if (const auto *failure = std::get_if<Failure>(&next))
        throw RemoteException(failure->message);
    return std::get<T>(next);
}

// For calls without a value.
struct Done
{};

// Each method records the call, passes its gate, then takes an outcome. A test must therefore fill
// the matching script before the call gets through its gate, not necessarily before it starts.
class FakeOrderRepository : public OrderRepository
{
public:
    Gates gates;
    QStringList calls;
    // One script per method, used from the front; calls to different methods do not consume each
    // other's entries.
    QList<Outcome<QList<OrderModel>>> orderPages;
    QList<Outcome<QString>> createdTradeNos;
    QList<Outcome<CheckoutResponse>> checkouts;
    QList<Outcome<Done>> cancels;
    QList<Outcome<QList<PaymentMethodModel>>> paymentMethods;

    QCoro::Task<QList<OrderModel>> getOrderList(int page, std::optional<int> status) override
    {
        // Written before the gate, so a call that is still held already appears in the list.
        // Without a status filter, page 1 reads "getOrderList(1, all)".
        calls << QStringLiteral("getOrderList(%1, %2)")
                     .arg(page)
                     .arg(status ? QString::number(*status) : QStringLiteral("all"));
        co_await gates.pass(QStringLiteral("getOrderList"));
        // Taken after the gate, so overlapping calls receive outcomes in the order they are
        // released, not in the order they started.
        const QList<OrderModel> orders = take(orderPages, "getOrderList");
        co_return orders;
    }
    QCoro::Task<QString> createOrder(qint64 planId, QString period, std::optional<QString> couponCode) override
    {
        // A missing coupon is written as "no coupon", which keeps it distinct from a coupon that
        // is an empty string.
        calls << QStringLiteral("createOrder(%1, %2, %3)")
                     .arg(planId)
                     .arg(period, couponCode.value_or(QStringLiteral("no coupon")));
        co_await gates.pass(QStringLiteral("createOrder"));
        const QString tradeNo = take(createdTradeNos, "createOrder");
        co_return tradeNo;
    }
    QCoro::Task<CheckoutResponse> checkout(QString tradeNo, QString method) override
    {
        // The method is quoted so that an empty one stays visible, as in checkout(T1, "").
        calls << QStringLiteral("checkout(%1, \"%2\")").arg(tradeNo, method);
        co_await gates.pass(QStringLiteral("checkout"));
        const CheckoutResponse response = take(checkouts, "checkout");
        co_return response;
    }
    QCoro::Task<> cancelOrder(QString tradeNo) override
    {
        calls << QStringLiteral("cancelOrder(%1)").arg(tradeNo);
        co_await gates.pass(QStringLiteral("cancelOrder"));
        // The Done value is dropped; the call matters because it uses up one script entry and
        // throws if that entry is a Failure.
        take(cancels, "cancelOrder");
    }
    QCoro::Task<QList<PaymentMethodModel>> getPaymentMethods() override
    {
        calls << QStringLiteral("getPaymentMethods()");
        co_await gates.pass(QStringLiteral("getPaymentMethods"));
        const QList<PaymentMethodModel> methods = take(paymentMethods, "getPaymentMethods");
        co_return methods;
    }
};

class FakeUserRepository : public UserRepository
{
public:
    Gates gates;
    QStringList calls;
    QList<Outcome<QList<PlanModel>>> planLists;

    // Not a coroutine, as it contains no co_await or co_return: it throws at the call itself,
    // before any task exists.
    QCoro::Task<UserModel> getUserInfo() override { throw std::logic_error("not used here"); }
    QCoro::Task<SubscribeModel> getSubscribeInfo() override { throw std::logic_error("not used here"); }
    QCoro::Task<QList<PlanModel>> getPlanList() override
    {
        calls << QStringLiteral("getPlanList()");
        co_await gates.pass(QStringLiteral("getPlanList"));
        const QList<PlanModel> plans = take(planLists, "getPlanList");
        co_return plans;
    }
    // Reports an empty cache, so code that asks for cached data finds none.
    std::optional<UserModel> getCachedUserInfo() override { return std::nullopt; }
    std::optional<SubscribeModel> getCachedSubscribeInfo() override { return std::nullopt; }
};

// Six independent scripts behind one set of gates. Gates are held by method name, so holding
// getTicketList leaves replyTicket free to pass.
class FakeTicketRepository : public TicketRepository
{
public:
    Gates gates;
    QStringList calls;
    QList<Outcome<QList<TicketModel>>> ticketLists;
    QList<Outcome<Done>> creates;
    QList<Outcome<Done>> replies;
    QList<Outcome<Done>> closes;
    QList<Outcome<QList<KnowledgeModel>>> knowledgeLists;
    QList<Outcome<TicketModel>> details;

    QCoro::Task<QList<TicketModel>> getTicketList() override
    {
        calls << QStringLiteral("getTicketList()");
        co_await gates.pass(QStringLiteral("getTicketList"));
        const QList<TicketModel> tickets = take(ticketLists, "getTicketList");
        co_return tickets;
    }
    QCoro::Task<TicketModel> getTicketDetail(qint64 ticketId) override
    {
        calls << QStringLiteral("getTicketDetail(%1)").arg(ticketId);
        co_await gates.pass(QStringLiteral("getTicketDetail"));
        const TicketModel ticket = take(details, "getTicketDetail");
        co_return ticket;
    }
    QCoro::Task<> createTicket(QString subject, QString message, qint64 level) override
    {
        calls << QStringLiteral("createTicket(%1, %2, %3)").arg(subject, message).arg(level);
        co_await gates.pass(QStringLiteral("createTicket"));
        // With no value to return, success is a scripted Done; an empty script throws here as
        // well.
        take(creates, "createTicket");
    }
    QCoro::Task<> replyTicket(qint64 ticketId, QString message) override
    {
        calls << QStringLiteral("replyTicket(%1, %2)").arg(ticketId).arg(message);
        co_await gates.pass(QStringLiteral("replyTicket"));
        take(replies, "replyTicket");
    }
    QCoro::Task<> closeTicket(qint64 ticketId) override
    {
        calls << QStringLiteral("closeTicket(%1)").arg(ticketId);
        co_await gates.pass(QStringLiteral("closeTicket"));
        take(closes, "closeTicket");
    }
    QCoro::Task<QList<KnowledgeModel>> getKnowledgeList() override
    {
        calls << QStringLiteral("getKnowledgeList()");
        co_await gates.pass(QStringLiteral("getKnowledgeList"));
        const QList<KnowledgeModel> articles = take(knowledgeLists, "getKnowledgeList");
        co_return articles;
    }
};

// Follows the same record, gate, outcome order as the other fakes, with separate scripts for
// reading the invite data and generating a code.
class FakeInviteRepository : public InviteRepository
{
public:
    Gates gates;
    QStringList calls;
    QList<Outcome<InviteModel>> invites;
    QList<Outcome<Done>> generates;

    QCoro::Task<InviteModel> getInviteInfo() override
    {
        calls << QStringLiteral("getInviteInfo()");
        co_await gates.pass(QStringLiteral("getInviteInfo"));
        const InviteModel invite = take(invites, "getInviteInfo");
        co_return invite;
    }
    QCoro::Task<> generateInviteCode() override
    {
        calls << QStringLiteral("generateInviteCode()");
        co_await gates.pass(QStringLiteral("generateInviteCode"));
        take(generates, "generateInviteCode");
    }
};

// Every state a holder publishes from now on, and their kinds.
template <typename Holder>
struct StateLog
{
    using State = typename Holder::StateType;
    QList<State> states;

    // The listener keeps the address of this log, so the log must not be copied or moved into
    // place afterwards and must exist as long as the holder can publish.
    explicit StateLog(Holder &holder)
    {
        holder.listen([this](const State &state) { states.append(state); });
    }

    // Reduces each state to its class name, for tests that care about the sequence of kinds and
    // not about the fields.
    QStringList kinds() const
    {
        QStringList names;
        for (const State &state : states)
            names << type_name::classNameOf(state);
        return names;
    }
    // Forgets the states so far but keeps listening, so a test can skip its set-up phase.
    void clear() { states.clear(); }
};

} // namespace fakes
