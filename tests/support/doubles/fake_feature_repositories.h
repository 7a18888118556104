// Fakes of the repositories the feature holders use. Each call is written to
// `calls`, then passes a gate that the test may hold (so the test decides
// when a call ends and in which order overlapping calls end), then takes the
// next scripted outcome of its kind: a value or a failure (call_gates.h).
// The user repository is FakeUserRepository (fake_user_repository.h).
#pragma once

#include "call_gates.h"
#include "domain/repositories/invite_repository.h"
#include "domain/repositories/order_repository.h"
#include "domain/repositories/ticket_repository.h"
#include "fake_user_repository.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace fakes {

// Stands in for the order, ticket and invite repositories with scripts that a test fills before it
// makes the calls. A method with a result hands its call text and its script to answer(); one
// without a result awaits enter() and then calls take() itself. The script is read only after the
// gate is passed, so outcomes go to overlapping calls in the order they are released, not the
// order they were made. A test must keep the fake alive until its waiting calls have ended, since
// they refer to its lists.
class FakeOrderRepository : public OrderRepository, public GatedCalls
{
public:
    QList<Outcome<QList<OrderModel>>> orderPages;
    QList<Outcome<QString>> createdTradeNos;
    QList<Outcome<CheckoutResponse>> checkouts;
    QList<Outcome<Done>> cancels;
    QList<Outcome<QList<PaymentMethodModel>>> paymentMethods;

    QCoro::Task<QList<OrderModel>> getOrderList(int page, std::optional<int> status) override
    {
        // A missing status is written as "all", so page 1 without a filter is recorded as
        // getOrderList(1, all) and with status 0 as getOrderList(1, 0).
        return answer(QStringLiteral("getOrderList(%1, %2)")
                          .arg(page)
                          .arg(status ? QString::number(*status) : QStringLiteral("all")),
                      orderPages);
    }
    QCoro::Task<QString> createOrder(qint64 planId, QString period, std::optional<QString> couponCode) override
    {
        // Period and coupon go in through one arg() call, which does not search inserted text for
        // further placeholders; without a coupon the record reads createOrder(2, month_price, no
        // coupon).
        return answer(QStringLiteral("createOrder(%1, %2, %3)")
                          .arg(planId)
                          .arg(period, couponCode.value_or(QStringLiteral("no coupon"))),
                      createdTradeNos);
    }
    QCoro::Task<CheckoutResponse> checkout(QString tradeNo, QString method) override
    {
        // The quotes keep an empty method visible in the record: checkout(T1, "").
        return answer(QStringLiteral("checkout(%1, \"%2\")").arg(tradeNo, method), checkouts);
    }
    QCoro::Task<> cancelOrder(QString tradeNo) override
    {
        // answer() returns a task with a Done in it, which does not fit a task without a value, so
        // the two steps are written out. The value from take() is dropped; a scripted Failure
        // still leaves as a RemoteException, and an empty list throws std::logic_error.
        co_await enter(QStringLiteral("cancelOrder(%1)").arg(tradeNo));
        take(cancels, "cancelOrder");
    }
    QCoro::Task<QList<PaymentMethodModel>> getPaymentMethods() override
    {
        return answer(QStringLiteral("getPaymentMethods()"), paymentMethods);
    }
};

class FakeTicketRepository : public TicketRepository, public GatedCalls
{
public:
    QList<Outcome<QList<TicketModel>>> ticketLists;
    QList<Outcome<Done>> creates;
    QList<Outcome<Done>> replies;
    QList<Outcome<Done>> closes;
    QList<Outcome<QList<KnowledgeModel>>> knowledgeLists;
    QList<Outcome<TicketModel>> details;

    QCoro::Task<QList<TicketModel>> getTicketList() override
    {
        return answer(QStringLiteral("getTicketList()"), ticketLists);
    }
    QCoro::Task<TicketModel> getTicketDetail(qint64 ticketId) override
    {
        return answer(QStringLiteral("getTicketDetail(%1)").arg(ticketId), details);
    }
    QCoro::Task<> createTicket(QString subject, QString message, qint64 level) override
    {
        co_await enter(QStringLiteral("createTicket(%1, %2, %3)").arg(subject, message).arg(level));
        take(creates, "createTicket");
    }
    QCoro::Task<> replyTicket(qint64 ticketId, QString message) override
    {
        co_await enter(QStringLiteral("replyTicket(%1, %2)").arg(ticketId).arg(message));
        take(replies, "replyTicket");
    }
    QCoro::Task<> closeTicket(qint64 ticketId) override
    {
        co_await enter(QStringLiteral("closeTicket(%1)").arg(ticketId));
        take(closes, "closeTicket");
    }
    QCoro::Task<QList<KnowledgeModel>> getKnowledgeList() override
    {
        return answer(QStringLiteral("getKnowledgeList()"), knowledgeLists);
    }
};

class FakeInviteRepository : public InviteRepository, public GatedCalls
{
public:
    QList<Outcome<InviteModel>> invites;
    QList<Outcome<Done>> generates;

    QCoro::Task<InviteModel> getInviteInfo() override { return answer(QStringLiteral("getInviteInfo()"), invites); }
    QCoro::Task<> generateInviteCode() override
    {
        co_await enter(QStringLiteral("generateInviteCode()"));
        take(generates, "generateInviteCode");
    }
};

} // namespace fakes
