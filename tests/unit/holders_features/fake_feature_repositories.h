// Fakes of the repositories the feature holders use. Each call is written to
// `calls`, then passes a gate that the test may hold (so the test decides
// when a call ends and in which order overlapping calls end), then takes the
// next scripted outcome of its kind: a value or a failure (call_gates.h).
// The user repository is the shared one (tests/support/doubles).
#pragma once

#include "call_gates.h"
#include "domain/repositories/invite_repository.h"
#include "domain/repositories/order_repository.h"
#include "domain/repositories/ticket_repository.h"
#include "fake_user_repository.h"
#include "type_name.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace fakes {

// The five methods run the same three steps: they append to `calls`, wait at the gate named after
// the method, then take an outcome. QCoro tasks start at once, so the entry is in `calls` before
// the caller gets its task back.
class FakeOrderRepository : public OrderRepository
{
public:
    // The gate is looked up by method name alone, without the arguments, so a test holds
    // "createOrder" and not one particular order. The spelling must match the name passed in the
    // method.
    Gates gates;
    QStringList calls;
    QList<Outcome<QList<OrderModel>>> orderPages;
    QList<Outcome<QString>> createdTradeNos;
    QList<Outcome<CheckoutResponse>> checkouts;
    // Cancelling returns nothing, so Done stands in for the value and the script only decides
    // between success and failure.
    QList<Outcome<Done>> cancels;
    QList<Outcome<QList<PaymentMethodModel>>> paymentMethods;

    QCoro::Task<QList<OrderModel>> getOrderList(int page, std::optional<int> status) override
    {
        // A missing status is written as "all", so page 1 without a filter reads "getOrderList(1,
        // all)" while status 0 reads "getOrderList(1, 0)".
        calls << QStringLiteral("getOrderList(%1, %2)")
                     .arg(page)
                     .arg(status ? QString::number(*status) : QStringLiteral("all"));
        // The outcome is taken after the gate. Overlapping calls therefore receive outcomes in the
        // order they get past it, which can differ from the order in `calls`.
        co_await gates.pass(QStringLiteral("getOrderList"));
        const QList<OrderModel> orders = take(orderPages, "getOrderList");
        co_return orders;
    }
    QCoro::Task<QString> createOrder(qint64 planId, QString period, std::optional<QString> couponCode) override
    {
        // The period and the coupon go in through one two-text arg() call, so a percent marker
        // inside the period is not replaced by the coupon. An absent coupon reads "no coupon", an
        // empty one leaves nothing after the last comma.
        calls << QStringLiteral("createOrder(%1, %2, %3)")
                     .arg(planId)
                     .arg(period, couponCode.value_or(QStringLiteral("no coupon")));
        co_await gates.pass(QStringLiteral("createOrder"));
        const QString tradeNo = take(createdTradeNos, "createOrder");
        co_return tradeNo;
    }
    QCoro::Task<CheckoutResponse> checkout(QString tradeNo, QString method) override
    {
        // The quotes keep an empty method visible: the entry then ends in "".
        calls << QStringLiteral("checkout(%1, \"%2\")").arg(tradeNo, method);
        co_await gates.pass(QStringLiteral("checkout"));
        const CheckoutResponse response = take(checkouts, "checkout");
        co_return response;
    }
    QCoro::Task<> cancelOrder(QString tradeNo) override
    {
        calls << QStringLiteral("cancelOrder(%1)").arg(tradeNo);
        co_await gates.pass(QStringLiteral("cancelOrder"));
        // There is no value to return, but the outcome must still be taken, so that a scripted
        // failure ends this call and the next call gets the next outcome.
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
    // The queue is not keyed by ticket: the next outcome goes to whichever detail call passes the
    // gate first, whatever its ticketId. A test with two open requests must script them in that
    // order.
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
        take(creates, "createTicket");
    }
    QCoro::Task<> replyTicket(qint64 ticketId, QString message) override
    {
        // The message is filled in last, so a percent marker in its text stays as written.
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

// Reading the invite and generating a code have separate queues and separate gate names, so a test
// can hold one while the other finishes.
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

    explicit StateLog(Holder &holder)
    {
        // The listener keeps a pointer to this log and is not disconnected here, so the log must
        // stay at its address for as long as the holder can publish.
        holder.listen([this](const State &state) { states.append(state); });
    }

    QStringList kinds() const
    {
        // One name for each logged state, in order and with repeats kept, so a test can compare a
        // whole sequence at once.
        QStringList names;
        for (const State &state : states)
            names << type_name::classNameOf(state);
        return names;
    }
    // Forgets what was logged so far; the listener stays connected and later states are still
    // added.
    void clear() { states.clear(); }
};

} // namespace fakes
