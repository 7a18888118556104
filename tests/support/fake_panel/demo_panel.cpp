/*
 * Plays a whole panel account in memory: the constructor fills JSON members with one user and
 * sample content, then install() sets handlers on the given FakePanel that read and change them.
 * Login or registration issues a token, and guarded() checks it before serving account data. An
 * order goes from createOrder() through checkout() to paymentPage(), or to cancelOrder(), and its
 * state lives in m_orders. The handlers capture this object, so it must outlive the requests the
 * panel serves. Times are derived from the `now` passed in, which keeps the ages of the sample
 * data fixed.
 */
#include "demo_panel.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUuid>

namespace palvenor::testing {

namespace {

constexpr qint64 kGiB = 1024LL * 1024 * 1024;
constexpr qint64 kDay = 86400;

PanelReply ok(const QJsonValue &data)
{
    return PanelReply::envelope(data);
}

// Errors carry their text under "message" and no data; 400 is used unless the caller names another
// status, such as 422 for bad input or 403 without a valid token.
PanelReply failed(const QString &message, int status = 400)
{
    return PanelReply::json(QJsonObject{{"message", message}}, status);
}

// The quota is stored as the plain GiB count (200), unlike the user's transfer_enable, which is in
// bytes (200 * kGiB). Prices are in hundredths, as paymentPage() shows them: 59900 is 599.00.
QJsonObject plan(int id, const QString &name, qint64 transferGiB, int monthPrice, int onetimePrice,
                 const QString &content, qint64 now)
{
    QJsonObject p{{"id", id},
                  {"group_id", 1},
                  {"transfer_enable", transferGiB},
                  {"name", name},
                  {"speed_limit", QJsonValue::Null},
                  {"show", 1},
                  {"sort", id},
                  {"renew", 1},
                  {"content", content},
                  {"reset_traffic_method", 0},
                  {"capacity_limit", QJsonValue::Null},
                  {"created_at", now - 90 * kDay},
                  {"updated_at", now - 10 * kDay}};
    // A price of 0 means the period is not sold and is sent as null; createOrder() then reads it
    // as 0 and refuses it.
    p.insert("month_price", monthPrice > 0 ? QJsonValue(monthPrice) : QJsonValue::Null);
    p.insert("onetime_price", onetimePrice > 0 ? QJsonValue(onetimePrice) : QJsonValue::Null);
    return p;
}

QJsonObject node(int id, const QString &name, const QString &type, int port, const QJsonObject &extra, qint64 now)
{
    QJsonObject n{{"id", id},
                  {"group_id", QJsonArray{"1"}},
                  {"name", name},
                  {"parent_id", QJsonValue::Null},
                  {"host", "127.0.0.1"},
                  {"port", port},
                  {"server_port", port},
                  {"rate", "1"},
                  {"tags", QJsonArray{"Demo"}},
                  {"created_at", now - 60 * kDay},
                  {"updated_at", now - kDay},
                  {"sort", id},
                  {"show", 1},
                  {"type", type}};
    // Extra fields go in last so they can replace a default: the closed-port node passes rate
    // "1.5", which overwrites "1".
    for (auto it = extra.begin(); it != extra.end(); ++it)
        n.insert(it.key(), it.value());
    return n;
}

} // namespace

DemoPanel::DemoPanel(FakePanel &panel, qint64 now) : m_panel(panel), m_now(now)
{
    const QString uuid = QStringLiteral("6f1c2a9e-0d4b-4e57-9a3f-1b2c3d4e5f60");
    // u, d, transfer_enable, expired_at and plan_id appear again in m_subscribe; change both
    // together, or the two replies disagree about the same account.
    m_user = QJsonObject{{"id", 1},
                         {"email", kEmail},
                         {"uuid", uuid},
                         {"transfer_enable", 200 * kGiB},
                         {"last_login_at", now - kDay},
                         {"created_at", now - 120 * kDay},
                         {"banned", 0},
                         {"remind_expire", 1},
                         {"remind_traffic", 1},
                         {"u", 3 * kGiB},
                         {"d", 41 * kGiB},
                         {"expired_at", now + 30 * kDay},
                         {"plan_id", 2},
                         {"balance", 0},
                         {"commission", 0},
                         {"commission_balance", 1250},
                         {"invite_user_id", QJsonValue::Null},
                         {"telegram_id", QJsonValue::Null}};

    // Each plan is sold one way only: the first two by month_price, the third by onetime_price, so
    // a client meets a null in both fields.
    m_plans = QJsonArray{
        plan(1, "Starter", 50, 29900, 0, "<h3>Starter</h3><ul><li>50 GB a month</li><li>All regions</li></ul>", now),
        plan(2, "Pro", 200, 59900, 0,
             "<h3>Pro</h3><ul><li>200 GB a month</li><li>All regions</li><li><b>Priority</b> nodes</li></ul>", now),
        plan(3, "Lifetime", 1000, 0, 999900, "<h3>Lifetime</h3><p>1000 GB, paid <i>once</i>.</p>", now)};

    // Must come after m_plans, since index 1 copies the Pro plan, the one whose id 2 is named in
    // plan_id. The base address is read here too, so the panel has to know its final one before
    // this object is built.
    m_subscribe =
        QJsonObject{{"plan_id", 2},
                    {"token", "demo-subscription-token"},
                    {"expired_at", now + 30 * kDay},
                    {"u", 3 * kGiB},
                    {"d", 41 * kGiB},
                    {"transfer_enable", 200 * kGiB},
                    {"reset_day", 12},
                    {"subscribe_url", m_panel.baseUrl() + "/api/v1/client/subscribe?token=demo-subscription-token"},
                    {"plan", m_plans.at(1)}};

    // The braces are evaluated left to right, so the open nodes hold their ports before
    // closedPort() asks for one, and it cannot be given a port that one of them listens on. Node 4
    // spells the TLS name key serverName where nodes 3 and 5 use server_name.
    m_servers = QJsonArray{
        node(1, "Demo Shadowsocks", "shadowsocks", openNodePort(),
             {{"cipher", "chacha20-ietf-poly1305"}, {"protocol_settings", QJsonObject{{"password", "demo-ss-pass"}}}},
             now),
        node(2, "Demo VMess WS", "vmess", openNodePort(),
             {{"network", "ws"},
              {"network_settings", QJsonObject{{"path", "/ws"}}},
              {"protocol_settings", QJsonObject{{"alter_id", 0}}}},
             now),
        node(3, "Demo VLESS TLS", "vless", openNodePort(),
             {{"tls", "1"},
              {"tls_settings", QJsonObject{{"server_name", "localhost"}, {"allow_insecure", true}}},
              {"flow", "xtls-rprx-vision"}},
             now),
        node(4, "Demo Trojan", "trojan", openNodePort(),
             {{"tls_settings", QJsonObject{{"serverName", "localhost"}, {"allow_insecure", true}}},
              {"protocol_settings", QJsonObject{{"password", "demo-trojan-pass"}}}},
             now),
        node(5, "Demo Hysteria2", "hysteria2", openNodePort(),
             {{"protocol_settings", QJsonObject{{"password", "demo-hy2-pass"}}},
              {"tls_settings", QJsonObject{{"server_name", "localhost"}, {"allow_insecure", true}}}},
             now),
        // Nothing listens here: its latency probe fails.
        node(6, "Demo Closed Port", "shadowsocks", closedPort(),
             {{"cipher", "aes-128-gcm"},
              {"protocol_settings", QJsonObject{{"password", "demo-ss-pass"}}},
              {"rate", "1.5"}},
             now)};

    // Kept oldest first, and createOrder() appends; the fetch handler relies on this when it
    // reverses the list. A pending order here would block createOrder() until it is paid or
    // cancelled.
    m_orders = QJsonArray{QJsonObject{{"trade_no", "202401150001"},
                                      {"total_amount", 59900},
                                      {"status", 3},
                                      {"plan_id", 2},
                                      {"period", "month_price"},
                                      {"type", 1},
                                      {"paid_at", now - 40 * kDay},
                                      {"created_at", now - 40 * kDay},
                                      {"updated_at", now - 40 * kDay},
                                      {"plan", QJsonObject{{"id", 2}, {"name", "Pro"}, {"transfer_enable", 200}}}},
                          QJsonObject{{"trade_no", "202402150002"},
                                      {"total_amount", 59900},
                                      {"status", 2},
                                      {"plan_id", 2},
                                      {"period", "month_price"},
                                      {"type", 2},
                                      {"created_at", now - 2 * kDay},
                                      {"updated_at", now - 2 * kDay},
                                      {"plan", QJsonObject{{"id", 2}, {"name", "Pro"}, {"transfer_enable", 200}}}}};

    // The second method has a null name and a fractional percentage fee, so clients meet both. The
    // third is matched by kBalanceMethodId in checkout(), which accepts only ids found in this
    // list.
    m_paymentMethods = QJsonArray{QJsonObject{{"id", 1},
                                              {"name", "Bank card"},
                                              {"payment", "StripeCheckout"},
                                              {"icon", QJsonValue::Null},
                                              {"handling_fee_fixed", 0},
                                              {"handling_fee_percent", 0}},
                                  QJsonObject{{"id", 2},
                                              {"name", QJsonValue::Null},
                                              {"payment", "CoinPayments"},
                                              {"icon", QJsonValue::Null},
                                              {"handling_fee_fixed", 100},
                                              {"handling_fee_percent", 1.5}},
                                  QJsonObject{{"id", kBalanceMethodId},
                                              {"name", "Account balance"},
                                              {"payment", "balance"},
                                              {"icon", QJsonValue::Null},
                                              {"handling_fee_fixed", 0},
                                              {"handling_fee_percent", 0}}};

    // Already newest first, because the notice handler sends the array as it stands, without the
    // reversal orders get.
    m_notices = QJsonArray{
        QJsonObject{{"id", 2},
                    {"title", "Maintenance window"},
                    {"content", "<p>Nodes in <b>Frankfurt</b> restart on Sunday at 03:00 UTC.</p>"},
                    {"show", 1},
                    {"img_url", QJsonValue::Null},
                    {"tags", QJsonArray{"maintenance"}},
                    {"created_at", now - kDay},
                    {"updated_at", now - kDay}},
        QJsonObject{{"id", 1},
                    {"title", "Welcome to Palvenor"},
                    {"content", "<h2>Welcome!</h2><p>Read the <a href=\"https://palvenor.app/help\">help</a> "
                                "to get started.</p><ul><li>Fast</li><li>Private</li></ul>"},
                    {"show", 1},
                    {"img_url", QJsonValue::Null},
                    {"tags", QJsonArray{"news"}},
                    {"created_at", now - 30 * kDay},
                    {"updated_at", now - 30 * kDay}}};

    m_knowledge = QJsonArray{
        QJsonObject{{"id", 1},
                    {"category", "Getting started"},
                    {"title", "How to connect"},
                    {"body", "<p>Pick a node and press <b>Connect</b>.</p>"},
                    {"sort", 1},
                    {"show", 1},
                    {"created_at", now - 50 * kDay},
                    {"updated_at", now - 5 * kDay}},
        QJsonObject{{"id", 2},
                    {"category", "Getting started"},
                    {"title", "Choosing a node"},
                    {"body", "<p>Lower latency is better; favourites stay on top.</p>"},
                    {"sort", 2},
                    {"show", 1},
                    {"created_at", now - 50 * kDay},
                    {"updated_at", now - 5 * kDay}},
        QJsonObject{
            {"id", 3},
            {"category", "Billing"},
            {"title", "Paying for a plan"},
            {"body", "<ol><li>Choose a plan</li><li>Pick a payment method</li><li>Pay in the browser</li></ol>"},
            {"sort", 1},
            {"show", 1},
            {"created_at", now - 40 * kDay},
            {"updated_at", now - 4 * kDay}}};

    m_tickets =
        QJsonArray{QJsonObject{{"id", 1},
                               {"user_id", 1},
                               {"subject", "Slow speed in the evening"},
                               {"level", 1},
                               {"status", 0},
                               {"reply_status", 1},
                               {"created_at", now - 3 * kDay},
                               {"updated_at", now - 2 * kDay},
                               {"message", QJsonArray{QJsonObject{{"id", 1},
                                                                  {"user_id", 1},
                                                                  {"ticket_id", 1},
                                                                  {"message", "Speeds drop after 20:00."},
                                                                  {"is_me", true},
                                                                  {"created_at", now - 3 * kDay}},
                                                      QJsonObject{{"id", 2},
                                                                  {"user_id", 0},
                                                                  {"ticket_id", 1},
                                                                  {"message", "Please try the Demo VLESS node."},
                                                                  {"is_me", false},
                                                                  {"created_at", now - 2 * kDay}}}}}};

    m_inviteCodes = QJsonArray{QJsonObject{{"id", 1},
                                           {"user_id", 1},
                                           {"code", "PALV3N"},
                                           {"status", 0},
                                           {"pv", 12},
                                           {"created_at", now - 20 * kDay},
                                           {"updated_at", now - 20 * kDay}}};
    install();
}

// The counter keeps tokens apart within one panel and the random part keeps them apart between
// panels, so a token saved from an earlier one is refused. The first looks like demo-token-1-
// followed by 12 hex digits. Earlier tokens stay valid after another login.
QString DemoPanel::issueToken()
{
    const QString token =
        QStringLiteral("demo-token-%1-%2").arg(++m_tokenCount).arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    m_tokens.insert(token.toUtf8());
    return token;
}

bool DemoPanel::signedIn(const PanelRequest &request) const
{
    // The whole authorization value is compared with the stored bytes, so nothing may stand before
    // the token; a request without the value is not signed in.
    return request.authorization && m_tokens.contains(*request.authorization);
}

PanelReply DemoPanel::guarded(const PanelRequest &request, const std::function<PanelReply()> &serve) const
{
    if (!signedIn(request))
        return failed(QString::fromUtf8("未登录或登陆已过期"), 403);
    return serve();
}

void DemoPanel::install()
{
    FakePanel &p = m_panel;
    const QString v1 = QStringLiteral("/api/v1");

    p.on("POST", v1 + "/passport/auth/login", [this](const PanelRequest &r) {
        const QJsonObject body = r.json().toObject();
        if (body.value("email").toString() != QLatin1String(kEmail) || body.value("password").toString() != m_password)
            return failed("Incorrect email or password");
        const QString token = issueToken();
        return ok(QJsonObject{{"token", token}, {"auth_data", token}, {"is_admin", 0}});
    });
    // Registration checks the input first (a 7-character password gives 422), then the fixed
    // e-mail code, then whether the address is the demo account's. A body that is not a JSON
    // object reads as empty and ends at the first check. No account is stored: the new token opens
    // the same demo user, and registering another address twice succeeds both times.
    p.on("POST", v1 + "/passport/auth/register", [this](const PanelRequest &r) {
        const QJsonObject body = r.json().toObject();
        if (body.value("email").toString().isEmpty() || body.value("password").toString().size() < 8)
            return failed("The password must be at least 8 characters.", 422);
        if (body.value("email_code").toString() != QLatin1String(kEmailCode))
            return failed("Incorrect email verification code");
        if (body.value("email").toString() == QLatin1String(kEmail))
            return failed("Email already exists");
        const QString token = issueToken();
        return ok(QJsonObject{{"token", token}, {"auth_data", token}});
    });
    // Not guarded: signing out with an unknown or missing token also succeeds, so a client can
    // repeat it. Only the token sent is dropped; others stay valid.
    p.on("GET", v1 + "/passport/auth/logout", [this](const PanelRequest &r) {
        if (r.authorization)
            m_tokens.remove(*r.authorization);
        return ok(true);
    });
    // No mail is sent; the only check is for an @. The register handler accepts the fixed
    // kEmailCode whether or not this was called.
    p.on("POST", v1 + "/passport/comm/sendEmailVerify", [](const PanelRequest &r) {
        if (!r.json().toObject().value("email").toString().contains(u'@'))
            return failed("Invalid email format", 422);
        return ok(true);
    });
    p.on("GET", v1 + "/user/info", [this](const PanelRequest &r) { return guarded(r, [this] { return ok(m_user); }); });
    p.on("GET", v1 + "/user/getSubscribe",
         [this](const PanelRequest &r) { return guarded(r, [this] { return ok(m_subscribe); }); });
    p.on("GET", v1 + "/user/plan/fetch",
         [this](const PanelRequest &r) { return guarded(r, [this] { return ok(m_plans); }); });
    p.on("GET", v1 + "/user/server/fetch",
         [this](const PanelRequest &r) { return guarded(r, [this] { return ok(m_servers); }); });
    p.on("GET", v1 + "/user/notice/fetch", [this](const PanelRequest &r) {
        return guarded(r, [this] {
            return PanelReply::json(QJsonObject{{"data", m_notices}, {"total", m_notices.size()}});
        });
    });
    p.on("GET", v1 + "/user/knowledge/fetch",
         [this](const PanelRequest &r) { return guarded(r, [this] { return ok(m_knowledge); }); });

    p.on("GET", v1 + "/user/order/fetch", [this](const PanelRequest &r) {
        return guarded(r, [this, r] {
            QJsonArray out;
            // Presence is tested apart from the value, since a missing status would also read as 0
            // and turn an unfiltered list into one of status 0 alone.
            const bool filter = r.query.hasQueryItem("status");
            const int status = r.query.queryItemValue("status").toInt();
            for (const QJsonValue &o : std::as_const(m_orders)) {
                if (!filter || o.toObject().value("status").toInt() == status)
                    out.append(o);
            }
            // Newest first, one page of everything.
            QJsonArray reversed;
            for (qsizetype i = out.size() - 1; i >= 0; --i)
                reversed.append(out.at(i));
            // Pages after the first are empty, which ends a client's paging; a missing page reads
            // as 0 and gets the full list.
            return ok(r.query.queryItemValue("page").toInt() > 1 ? QJsonArray{} : reversed);
        });
    });
    p.on("POST", v1 + "/user/order/save",
         [this](const PanelRequest &r) { return guarded(r, [this, r] { return createOrder(r); }); });
    p.on("POST", v1 + "/user/order/checkout",
         [this](const PanelRequest &r) { return guarded(r, [this, r] { return checkout(r); }); });
    p.on("POST", v1 + "/user/order/cancel",
         [this](const PanelRequest &r) { return guarded(r, [this, r] { return cancelOrder(r); }); });
    p.on("GET", v1 + "/user/order/getPaymentMethod",
         [this](const PanelRequest &r) { return guarded(r, [this] { return ok(m_paymentMethods); }); });

    // Support tickets, invitations and the password reset.
    installSupport();
}

DemoPanel::~DemoPanel() = default;

// The port number is read before the server goes out of scope, and its destruction ends the
// listening. If listening fails, 9 is returned.
int DemoPanel::closedPort()
{
    // A port the system just handed out and took back: nobody listens there.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 9;
    return server.serverPort();
}

// Accepts each connection and closes it at once, enough for a probe that only measures connecting.
// The port stays open as long as the listener is held in m_nodeListeners.
int DemoPanel::openNodePort()
{
    auto server = std::make_unique<QTcpServer>();
    if (!server->listen(QHostAddress::LocalHost, 0))
        return 9; // no listener: the node shows as unreachable
    QTcpServer *raw = server.get();
    QObject::connect(raw, &QTcpServer::newConnection, raw, [raw] {
        while (QTcpSocket *socket = raw->nextPendingConnection()) {
            // Connected before the disconnect call, because a socket with nothing left to write
            // can emit disconnected() inside disconnectFromHost(), and deleteLater would then
            // never be reached.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromHost();
        }
    });
    const int port = raw->serverPort();
    m_nodeListeners.push_back(std::move(server));
    return port;
}

// The purchase road: one unpaid order at a time, checkout through the demo
// payment page (or at once from the balance), cancellation.

qsizetype DemoPanel::orderIndex(const QString &tradeNo) const
{
    // Returns the first match, or -1 for an unknown number; notPending() turns the -1 into an
    // error reply. The purchase methods never remove an order, so an index stays right for the
    // rest of the request.
    for (qsizetype i = 0; i < m_orders.size(); ++i) {
        if (m_orders.at(i).toObject().value("trade_no").toString() == tradeNo)
            return i;
    }
    return -1;
}

void DemoPanel::setOrderStatus(qsizetype index, int status)
{
    // at() gives a copy, so the changed order has to be put back with replace(). The index must be
    // valid; callers check it first. The time is the panel's own m_now, not the clock.
    QJsonObject o = m_orders.at(index).toObject();
    o.insert("status", status);
    o.insert("updated_at", m_now);
    if (status == kPaid)
        o.insert("paid_at", m_now);
    m_orders.replace(index, o);
}

// An empty result means the order may go on; otherwise it holds the refusal to send. checkout()
// and cancelOrder() both call it before they touch the order, so paid or cancelled orders cannot
// change through them.
std::optional<PanelReply> DemoPanel::notPending(qsizetype index) const
{
    if (index < 0)
        return failed("Order not found");
    switch (m_orders.at(index).toObject().value("status").toInt()) {
    case kPending:
        return std::nullopt;
    case kCancelled:
        return failed("Order has been cancelled");
    default:
        return failed("Order has been paid");
    }
}

// Checks plan, then price, then open orders, and only then appends, so a refused request leaves
// m_orders as it was. Example: plan 3 with month_price finds null, reads it as 0 and is refused,
// while onetime_price gives a total of 999900.
PanelReply DemoPanel::createOrder(const PanelRequest &r)
{
    const QJsonObject body = r.json().toObject();
    const int planId = body.value("plan_id").toInt();
    const QString period = body.value("period").toString();
    QJsonObject chosen;
    for (const QJsonValue &pl : std::as_const(m_plans)) {
        if (pl.toObject().value("id").toInt() == planId)
            chosen = pl.toObject();
    }
    if (chosen.isEmpty())
        return failed("Plan not found");
    if (chosen.value(period).toInt() <= 0)
        return failed("This payment period cannot be purchased, please choose another period");
    for (const QJsonValue &o : std::as_const(m_orders)) {
        if (o.toObject().value("status").toInt() == kPending)
            return failed(QString::fromUtf8(kPendingOrderMessage));
    }
    // The number comes from the list's length, padded to 8 digits: with just the two sample orders
    // the next is 2024 plus 00000003, so 202400000003. Cancelled orders stay in the list, which
    // keeps later numbers from repeating.
    const QString tradeNo = QStringLiteral("2024%1").arg(m_orders.size() + 1, 8, 10, QLatin1Char('0'));
    m_orders.append(QJsonObject{{"trade_no", tradeNo},
                                {"total_amount", chosen.value(period)},
                                {"status", kPending},
                                {"plan_id", planId},
                                {"period", period},
                                {"type", 1},
                                {"created_at", m_now},
                                {"updated_at", m_now},
                                {"plan", QJsonObject{{"id", planId},
                                                     {"name", chosen.value("name")},
                                                     {"transfer_enable", chosen.value("transfer_enable")}}}});
    // Each order gets its own page address. The handler keeps a copy of tradeNo, as it runs after
    // this method has returned, and it is not guarded, because a browser opens the page without
    // the app's token.
    m_panel.on("GET", "/pay/" + tradeNo, [this, tradeNo](const PanelRequest &) { return paymentPage(tradeNo); });
    return ok(tradeNo);
}

PanelReply DemoPanel::checkout(const PanelRequest &r)
{
    const QJsonObject body = r.json().toObject();
    const QString tradeNo = body.value("trade_no").toString();
    const qsizetype index = orderIndex(tradeNo);
    if (const std::optional<PanelReply> refused = notPending(index))
        return *refused;
    bool methodKnown = false;
    // The method id is expected as a string such as "2"; a JSON number yields an empty string and
    // fails the conversion. The flag is needed because a failed toInt() gives 0, which could
    // otherwise be taken for an id.
    const int method = body.value("method").toString().toInt(&methodKnown);
    bool listed = false;
    for (const QJsonValue &m : std::as_const(m_paymentMethods))
        listed = listed || (methodKnown && m.toObject().value("id").toInt() == method);
    if (!listed)
        return failed("Payment method is not available");
    // Paid on the spot, with no page to open. Only the order changes: the balance in m_user is
    // neither checked nor lowered.
    if (method == kBalanceMethodId) {
        setOrderStatus(index, kPaid);
        return PanelReply::json(QJsonObject{{"type", -1}});
    }
    return PanelReply::json(QJsonObject{{"type", 1}, {"data", m_panel.baseUrl() + "/pay/" + tradeNo}});
}

PanelReply DemoPanel::cancelOrder(const PanelRequest &r)
{
    const qsizetype index = orderIndex(r.json().toObject().value("trade_no").toString());
    if (const std::optional<PanelReply> refused = notPending(index))
        return *refused;
    setOrderStatus(index, kCancelled);
    return ok(true);
}

// A GET that changes state: the first visit to a pending order marks it paid, and a reload then
// reports it as already paid. The order is looked up again on each visit, so cancelling between
// checkout and visit is respected.
PanelReply DemoPanel::paymentPage(const QString &tradeNo)
{
    const qsizetype index = orderIndex(tradeNo);
    QString message;
    int status = 200;
    if (index < 0) {
        message = QStringLiteral("There is no order %1.").arg(tradeNo);
        status = 404;
    } else {
        const QJsonObject order = m_orders.at(index).toObject();
        switch (order.value("status").toInt()) {
        case kPending:
            setOrderStatus(index, kPaid);
            // `order` is a copy from before the status change, which leaves its name and amount
            // right. The amount is split by 100 and the remainder padded to two digits: 59900
            // gives 599 and 00, shown as 599.00.
            message = QStringLiteral("Order %1 is paid (%2, %3.%4 RUB). You can close this page and return to the app.")
                          .arg(tradeNo, order.value("plan").toObject().value("name").toString())
                          .arg(order.value("total_amount").toInteger() / 100)
                          .arg(order.value("total_amount").toInteger() % 100, 2, 10, QLatin1Char('0'));
            break;
        case kCancelled:
            message = QStringLiteral("Order %1 was cancelled; nothing was paid.").arg(tradeNo);
            break;
        default:
            message = QStringLiteral("Order %1 is already paid.").arg(tradeNo);
        }
    }
    // The message is plain text with the order number in it, and the plan name once paid, so it is
    // escaped as it enters the page.
    const QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                                        "<title>Demo payment</title></head>\n<body><h1>Demo payment</h1>\n<p>") +
                         message.toHtmlEscaped() + QStringLiteral("</p></body></html>\n");
    return PanelReply::raw(html.toUtf8(), status, "text/html; charset=utf-8");
}

} // namespace palvenor::testing
