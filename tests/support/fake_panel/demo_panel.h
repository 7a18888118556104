// Demo data for the fake panel: a demo account with an active plan, a few
// nodes that point at 127.0.0.1 (each with a listener of its own on a free
// port, so latency probes get an answer; one node's port is closed), plans, orders, notices with HTML, help
// articles, tickets and invitation codes. It keeps a little state (sign-in
// tokens, new orders, tickets and invitation codes) for as long as it runs.
#pragma once

#include "fake_panel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QSet>

#include <memory>
#include <vector>

class QTcpServer;

namespace palvenor::testing {

class DemoPanel
{
public:
    static constexpr auto kEmail = "demo@palvenor.app";
    static constexpr auto kPassword = "demo1234";
    // The e-mail code that registration and password reset accept. A reset
    // changes the demo account's password for as long as the panel runs.
    static constexpr auto kEmailCode = "123456";
    // What order creation answers while an unpaid order exists.
    static constexpr auto kPendingOrderMessage = "您有未付款或开通中的订单，请稍后再试或将其取消";
    // The payment method that pays from the account balance at once.
    static constexpr int kBalanceMethodId = 3;
    // How long after the user writes to a ticket the support's answer comes.
    static constexpr int kSupportReplyMs = 3000;

    // Serves every panel path on `panel`. `now` is the Unix time the demo
    // dates are built around.
    explicit DemoPanel(FakePanel &panel, qint64 now);
    ~DemoPanel();

private:
    void install();
    bool signedIn(const PanelRequest &request) const;
    PanelReply guarded(const PanelRequest &request, const std::function<PanelReply()> &serve) const;
    QString issueToken();
    // A port on 127.0.0.1 that accepts connections (and closes them) for as
    // long as the panel runs.
    int openNodePort();
    static int closedPort();

    // The purchase road. Order status numbers as the panel keeps them.
    static constexpr int kPending = 0;
    static constexpr int kPaid = 1;
    static constexpr int kCancelled = 2;
    qsizetype orderIndex(const QString &tradeNo) const;
    void setOrderStatus(qsizetype index, int status);
    // The panel's refusal for an order that is missing or no longer unpaid.
    std::optional<PanelReply> notPending(qsizetype index) const;
    PanelReply createOrder(const PanelRequest &request);
    PanelReply checkout(const PanelRequest &request);
    PanelReply cancelOrder(const PanelRequest &request);
    // The demo payment page, /pay/<trade_no>: opening it pays the order.
    PanelReply paymentPage(const QString &tradeNo);

    // Tickets (with the support's delayed answer), invitation codes and the
    // password reset (demo_panel_support.cpp).
    void installSupport();
    qsizetype ticketIndex(qint64 id) const;
    void appendTicketMessage(qsizetype index, const QString &text, bool fromUser);
    void answerLater(qint64 ticketId);

    FakePanel &m_panel;
    // The context of support's delayed answers: none comes after the demo
    // data is gone.
    QObject m_answers;
    QString m_password = QString::fromLatin1(kPassword);
    qint64 m_now;
    QSet<QByteArray> m_tokens;
    int m_tokenCount = 0;
    QJsonObject m_user;
    QJsonObject m_subscribe;
    QJsonArray m_plans;
    QJsonArray m_servers;
    QJsonArray m_orders;
    QJsonArray m_paymentMethods;
    QJsonArray m_notices;
    QJsonArray m_knowledge;
    QJsonArray m_tickets;
    QJsonArray m_inviteCodes;
    std::vector<std::unique_ptr<QTcpServer>> m_nodeListeners;
};

} // namespace palvenor::testing
