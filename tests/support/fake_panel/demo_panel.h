// Demo data for the fake panel: a demo account with an active plan, a few
// nodes that point at 127.0.0.1, plans, orders, notices with HTML, help
// articles, tickets and invitation codes. It keeps a little state (sign-in
// tokens, new orders, tickets and invitation codes) for as long as it runs.
#pragma once

#include "fake_panel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace palvenor::testing {

class DemoPanel {
public:
    static constexpr auto kEmail = "demo@palvenor.app";
    static constexpr auto kPassword = "demo1234";
    // The e-mail code that registration and password reset accept.
    static constexpr auto kEmailCode = "123456";

    // Serves every panel path on `panel`. `now` is the Unix time the demo
    // dates are built around.
    explicit DemoPanel(FakePanel &panel, qint64 now);

private:
    void install();
    bool signedIn(const PanelRequest &request) const;
    PanelReply guarded(const PanelRequest &request, const std::function<PanelReply()> &serve) const;
    QString issueToken();

    FakePanel &m_panel;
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
};

} // namespace palvenor::testing
