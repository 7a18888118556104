/*
 * Runs the remote data sources against a scripted panel and checks what each HTTP answer becomes:
 * a value, a RemoteException with a user-facing text, or a FormatException. A test builds a
 * ClientFixture, registers replies on f.panel, constructs a data source over *f.api and runs a
 * call through await, attempt or failureOf; describe then turns the error into a pair of kind and
 * message, with "none" for success. Most tests are table-driven, with a _data slot filling the
 * rows that Qt Test feeds one by one to the slot of the same name. The requests test instead
 * compares what the panel received, in call order.
 */
#include "client_fixture.h"

#include "core/errors/error_message_mapper.h"
#include "core/utils/panel_text.h"
#include "data/datasources/remote/auth_remote_data_source.h"
#include "data/datasources/remote/invite_remote_data_source.h"
#include "data/datasources/remote/notice_remote_fetch.h"
#include "data/datasources/remote/order_remote_data_source.h"
#include "data/datasources/remote/server_remote_data_source.h"
#include "data/datasources/remote/ticket_remote_data_source.h"
#include "data/datasources/remote/user_remote_data_source.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace palvenor::testing;

namespace {

using Outcome = std::pair<QString, QString>;

// The "ok" rows of recordKind compare id and email with literals, so a change here has to be made
// there too.
const QJsonObject kUser{{"id", 7}, {"email", "a@b.c"}, {"uuid", "u-1"}, {"plan_id", 2}};
// tls is the text "1" on purpose: a numeric tls makes the node list fail to parse, as the last row
// of listKind_data shows, and would break the "two nodes" row.
const QJsonObject kNode{{"id", 1}, {"name", "n1"}, {"host", "127.0.0.1"}, {"port", 443}, {"tls", "1"}};

// Decodes the literal as UTF-8 explicitly, so the Chinese texts compare correctly only while this
// source is saved and compiled as UTF-8.
QString zh(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Each table row runs in its own call of the test slot and builds a new ClientFixture there, so
// registered replies and recorded requests do not carry over. That is why requests().first() is
// the request of the current row.
class RemoteDataSourcesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test slot, so the keyring requirement is dealt with
    // before a fixture is built.
    void initTestCase() { PALVENOR_REQUIRE_KEYRING(); }

    // One record call (the account) over its envelope cases.
    void recordKind_data()
    {
        // The values streamed into a row must match these columns in order and type. A bare
        // literal is stored as a QString, which is why fixed bodies below are wrapped in
        // QByteArray.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("kind"); // "ok" or the failure's class
        QTest::addColumn<QString>("message");
        const QByteArray user = QJsonDocument(kUser).toJson(QJsonDocument::Compact);
        // The first three rows fix what counts as success: a missing code, 0 and 200 are all
        // accepted.
        QTest::newRow("no code") << "{\"data\":" + user + "}"
                                 << "ok"
                                 << "";
        QTest::newRow("code 0") << "{\"code\":0,\"data\":" + user + "}"
                                << "ok"
                                << "";
        QTest::newRow("code 200") << "{\"code\":200,\"data\":" + user + "}"
                                  << "ok"
                                  << "";
        // A record call must deliver a record. With a success code but no data, or null data, it
        // fails with the default text of this call.
        QTest::newRow("success without data")
            << QByteArray(R"({"code":200})") << "RemoteException" << zh("获取用户信息失败");
        QTest::newRow("null data") << QByteArray(R"({"data":null})") << "RemoteException" << zh("获取用户信息失败");
        // An empty message is not the same as a missing one here: it ends in the general key
        // errorOperationFailed, not in the default text of the call.
        QTest::newRow("failing code, empty message") << QByteArray(R"({"code":1,"message":""})") << "RemoteException"
                                                     << "errorOperationFailed";
        QTest::newRow("failing code, message") << QByteArray(R"({"code":500,"message":"Server error"})")
                                               << "RemoteException" << ErrorMessageMapper::map("Server error");
        // The code is judged before the type of data. If the order were reversed, the text "x"
        // would give a FormatException and hide the panel's message.
        QTest::newRow("failing code wins over odd data")
            << QByteArray(R"({"code":500,"message":"Server error","data":"x"})") << "RemoteException"
            << ErrorMessageMapper::map("Server error");
        QTest::newRow("data not an object") << QByteArray(R"({"data":[1]})") << "FormatException"
                                            << "";
        QTest::newRow("body a list") << QByteArray(R"([{"id":1}])") << "FormatException"
                                     << "";
        QTest::newRow("body not JSON") << QByteArray("<html>") << "FormatException"
                                       << "";
        // The code is not converted from text, so "0" is a format error although the number 0
        // means success.
        QTest::newRow("code a text") << QByteArray(R"({"code":"0","data":{}})") << "FormatException"
                                     << "";
        // Strict typing reaches into the record: a number where email expects text fails the whole
        // call.
        QTest::newRow("field of wrong kind") << QByteArray(R"({"data":{"email":5}})") << "FormatException"
                                             << "";
    }

    void recordKind()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        ClientFixture f;
        f.panel.on("GET", "/api/v1/user/info", PanelReply::raw(body));
        UserRemoteDataSourceImpl source(*f.api);
        // user is dereferenced only in the "ok" branch, after the error has been checked to be
        // "none".
        const auto [user, error] = attempt(source.getUserInfo());
        if (kind == "ok") {
            QCOMPARE(describe(error).first, QString("none"));
            QCOMPARE(user->email, std::optional<QString>("a@b.c"));
            QCOMPARE(user->id, std::optional<qint64>(7));
        } else {
            // For a FormatException only the kind is compared; the message column of those rows is
            // left empty and not looked at.
            const auto [k, m] = describe(error);
            QCOMPARE(k, kind);
            if (kind == "RemoteException")
                QCOMPARE(m, message);
            // What a state holder shows is the same text.
            if (kind == "RemoteException")
                QCOMPARE(extractErrorMessage(error), message);
        }
    }

    // One list call (the nodes) over its envelope cases.
    void listKind_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Zero is a successful empty list, so failure needs a negative marker, and the failure
        // column is read only then.
        QTest::addColumn<int>("count"); // -1: fails
        QTest::addColumn<QString>("failure");
        const QByteArray node = QJsonDocument(kNode).toJson(QJsonDocument::Compact);
        QTest::newRow("two nodes") << "{\"data\":[" + node + "," + node + "]}" << 2 << "";
        // Unlike the record call, a list call treats data that is an object, missing or null as an
        // empty list, not as an error.
        QTest::newRow("data an object") << QByteArray(R"({"code":0,"data":{}})") << 0 << "";
        QTest::newRow("no data") << QByteArray(R"({"code":0})") << 0 << "";
        QTest::newRow("null data") << QByteArray(R"({"data":null})") << 0 << "";
        QTest::newRow("failing code") << QByteArray(R"({"code":500,"message":"Server error"})") << -1
                                      << ErrorMessageMapper::map("Server error");
        // With no message key at all, the default text of the call is used; compare the empty
        // message in recordKind_data, which gives the general key.
        QTest::newRow("failing code, no message") << QByteArray(R"({"code":1})") << -1 << zh("获取节点列表失败");
        // Leniency ends at the list itself: its elements must be objects, and the element 1 is a
        // format error.
        QTest::newRow("element not an object") << QByteArray(R"({"data":[1]})") << -1 << "FormatException";
        // The first node is valid and only the second has a numeric tls, yet no partial list comes
        // back: one bad element fails the call.
        QTest::newRow("tls as a number fails the list")
            << QByteArray(R"({"data":[{"id":1},{"id":2,"tls":1}]})") << -1 << "FormatException";
    }

    void listKind()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QFETCH(QString, failure);
        ClientFixture f;
        f.panel.on("GET", "/api/v1/user/server/fetch", PanelReply::raw(body));
        ServerRemoteDataSourceImpl source(*f.api);
        const auto [servers, error] = attempt(source.getServerList());
        if (count >= 0) {
            QCOMPARE(describe(error).first, QString("none"));
            QCOMPARE(servers->size(), count);
        } else if (failure == "FormatException") {
            QCOMPARE(describe(error).first, failure);
        } else {
            QCOMPARE(describe(error), Outcome("RemoteException", failure));
        }
    }

    // One call without payload (the e-mail code) over its envelope cases.
    void noneKind_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // "" for success
        QTest::newRow("empty object") << QByteArray("{}") << "";
        // The payload of such a call is ignored, so even a mixed list under data does not matter
        // once the code means success.
        QTest::newRow("code 0, any data") << QByteArray(R"({"code":0,"data":[1,"x"]})") << "";
        QTest::newRow("failing code") << QByteArray(R"({"code":422,"message":"Invalid email format"})")
                                      << ErrorMessageMapper::map("Invalid email format");
        QTest::newRow("failing code, default") << QByteArray(R"({"code":2})") << zh("发送验证码失败");
        // Although no payload is read, the body must still be a JSON object, because the code is
        // looked up in it.
        QTest::newRow("body not an object") << QByteArray("true") << "FormatException";
    }

    void noneKind()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        ClientFixture f;
        f.panel.on("POST", "/api/v1/passport/comm/sendEmailVerify", PanelReply::raw(body));
        AuthRemoteDataSourceImpl source(*f.api);
        const auto [kind, message] = describe(failureOf(source.sendEmailCode("me@x.io")));
        if (failure.isEmpty())
            QCOMPARE(kind, QString("none"));
        else if (failure == "FormatException")
            QCOMPARE(kind, failure);
        else
            QCOMPARE(Outcome(kind, message), Outcome("RemoteException", failure));
        // Checked for failing rows as well: the body sent must not depend on how the panel
        // answers.
        QCOMPARE(f.panel.requests().first().json().toObject(), QJsonObject({{"email", "me@x.io"}}));
    }

    // Every operation's method, path, query and body.
    void requests()
    {
        // Every route used below is given a reply before the first call is made.
        ClientFixture f;
        for (const char *path :
             {"/api/v1/user/order/fetch", "/api/v1/user/order/getPaymentMethod", "/api/v1/user/invite/save",
              "/api/v1/passport/auth/logout", "/api/v1/user/ticket/fetch", "/api/v1/user/knowledge/fetch"})
            f.panel.on("GET", path, PanelReply::envelope(QJsonValue(QJsonValue::Undefined), 0));
        // getInviteInfo gets an object, while the routes above are answered without a payload.
        f.panel.on("GET", "/api/v1/user/invite/fetch", PanelReply::envelope(QJsonObject{}));
        for (const char *path : {"/api/v1/user/order/cancel", "/api/v1/user/ticket/save", "/api/v1/user/ticket/close",
                                 "/api/v1/passport/auth/forget"})
            f.panel.on("POST", path, PanelReply::envelope(QJsonValue(QJsonValue::Undefined), 0));
        // createOrder returns the text under data as its trade number, so this value reappears in
        // the comparison of its result below.
        f.panel.on("POST", "/api/v1/user/order/save", PanelReply::envelope("T-1"));
        f.panel.on("POST", "/api/v1/passport/auth/register", PanelReply::envelope(QJsonObject{{"token", "t"}}));
        // The checkout answer is plain JSON rather than an envelope: type and data sit side by
        // side at the top level of the body.
        f.panel.on("POST", "/api/v1/user/order/checkout",
                   PanelReply::json(QJsonObject{{"type", 1}, {"data", "https://pay"}}));

        OrderRemoteDataSourceImpl orders(*f.api);
        TicketRemoteDataSourceImpl tickets(*f.api);
        InviteRemoteDataSourceImpl invites(*f.api);
        AuthRemoteDataSourceImpl auth(*f.api);

        // Each call is awaited before the next starts, which makes the recorded order predictable.
        // A call added here needs its expect line at the same position below.
        await(orders.getOrderList(2, std::nullopt));
        await(orders.getOrderList(1, 3));
        CreateOrderRequest order;
        order.planId = 4;
        order.period = "month_price";
        QCOMPARE(await(orders.createOrder(order)), QString("T-1"));
        await(orders.checkout("T-1", "2"));
        await(orders.cancelOrder("T-1"));
        await(orders.getPaymentMethods());
        // Only the request matters here. The reply has no ticket in it, so the outcome goes
        // through failureOf and is dropped instead of being awaited as a value.
        failureOf(tickets.getTicketDetail(9));
        // The fields are filled by position: subject, message, level. Reordering the struct would
        // show up in the body expected for ticket/save.
        CreateTicketRequest create{"Subject", "Body", 2};
        await(tickets.createTicket(create));
        await(tickets.replyTicket(ReplyTicketRequest{9, "More"}));
        await(tickets.closeTicket(9));
        await(tickets.getKnowledgeList());
        await(invites.generateInviteCode());
        await(invites.getInviteInfo());
        await(auth.logout());
        RegisterRequest reg;
        reg.email = "a@b.c";
        reg.password = "secret12";
        await(auth.registerUser(reg));
        ForgotPasswordRequest forgot;
        forgot.email = "a@b.c";
        forgot.emailCode = "1";
        forgot.password = "p";
        await(auth.forgotPassword(forgot));

        const QList<PanelRequest> r = f.panel.requests();
        int i = 0;
        // Consumes one recorded request per call. The index moves on before the comparisons, so a
        // mismatch leaves later expectations aligned with their requests. By default the Qt Test
        // macros return only from this lambda, so the remaining expect calls still run after a
        // failure.
        auto expect = [&](const char *method, const char *path, const QString &query, const QJsonObject &body) {
            QVERIFY2(i < r.size(), path);
            const PanelRequest &req = r.at(i++);
            QCOMPARE(req.method, QString(method));
            QCOMPARE(req.path, QString(path));
            QCOMPARE(req.query.toString(), query);
            // Only a POST body is compared with the body argument. For a GET the argument is
            // unused and the request must have carried no bytes at all.
            if (QLatin1String(method) == QLatin1String("POST"))
                QCOMPARE(req.json().toObject(), body);
            else
                QCOMPARE(req.body, QByteArray());
        };
        expect("GET", "/api/v1/user/order/fetch", "page=2", {});
        // The query is compared as text, so the order counts: page comes before status. With
        // std::nullopt the status key is left out, as in the line above, rather than sent empty.
        expect("GET", "/api/v1/user/order/fetch", "page=1&status=3", {});
        // The objects must match exactly, so this also proves that the unset optional field of the
        // order is omitted from the body.
        expect("POST", "/api/v1/user/order/save", "", {{"plan_id", 4}, {"period", "month_price"}});
        expect("POST", "/api/v1/user/order/checkout", "", {{"trade_no", "T-1"}, {"method", "2"}});
        expect("POST", "/api/v1/user/order/cancel", "", {{"trade_no", "T-1"}});
        expect("GET", "/api/v1/user/order/getPaymentMethod", "", {});
        expect("GET", "/api/v1/user/ticket/fetch", "id=9", {});
        expect("POST", "/api/v1/user/ticket/save", "", {{"subject", "Subject"}, {"message", "Body"}, {"level", 2}});
        // Creating and replying share one path; the body tells them apart. A reply carries the
        // ticket's id and a message, a new ticket a subject and level.
        expect("POST", "/api/v1/user/ticket/save", "", {{"id", 9}, {"message", "More"}});
        expect("POST", "/api/v1/user/ticket/close", "", {{"id", 9}});
        expect("GET", "/api/v1/user/knowledge/fetch", "", {});
        // Generating a code and logging out are GET requests too, so they are held to the empty
        // body rule.
        expect("GET", "/api/v1/user/invite/save", "", {});
        expect("GET", "/api/v1/user/invite/fetch", "", {});
        expect("GET", "/api/v1/passport/auth/logout", "", {});
        // Unset registration fields are sent as explicit nulls, unlike the unset field of an
        // order, which is left out. Dropping the two keys would fail this comparison.
        expect("POST", "/api/v1/passport/auth/register", "",
               {{"email", "a@b.c"},
                {"password", "secret12"},
                {"email_code", QJsonValue::Null},
                {"invite_code", QJsonValue::Null}});
        expect("POST", "/api/v1/passport/auth/forget", "",
               {{"email", "a@b.c"}, {"email_code", "1"}, {"password", "p"}});
    }

    void signIn_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure"); // "" for success
        QTest::newRow("success") << QByteArray(R"({"data":{"auth_data":"A","token":"T"}})") << 200 << "";
        // The envelope's code decides even under HTTP status 200. With no message, the login
        // default text is shown.
        QTest::newRow("code 401 in the envelope, no message")
            << QByteArray(R"({"code":401})") << 200 << zh("邮箱或密码错误");
        // Login falls back to its own default for an empty message too, where the account call
        // gives errorOperationFailed.
        QTest::newRow("empty message") << QByteArray(R"({"code":1,"message":""})") << 200 << zh("邮箱或密码错误");
        QTest::newRow("panel message") << QByteArray(R"({"code":1,"message":"Invalid email or password"})") << 200
                                       << ErrorMessageMapper::map("Invalid email or password");
        // The login default is not used here: the panel reported success but sent no tokens, so
        // the general key is given.
        QTest::newRow("success without data") << QByteArray(R"({"code":0})") << 200 << "errorOperationFailed";
        // An HTTP error status takes its message from the body and passes it through the same
        // mapper as an envelope failure.
        QTest::newRow("status 400 with message") << QByteArray(R"({"message":"Invalid email or password"})") << 400
                                                 << ErrorMessageMapper::map("Invalid email or password");
        // The envelope's message is cut before the mapper reads it.
        QTest::newRow("words past the cut")
            << QByteArray("{\"code\":1,\"message\":\"" + QByteArray(300, 'x') + " Invalid email or password\"}") << 200
            << "errorOperationFailed";
        // Five characters repeated 100 times give 500. The cut text keeps kLineLimit - 1 of them
        // and ends with the one-character mark, so its total length is exactly kLineLimit. Unlike
        // the run of x, this text is shown as it is.
        const QString longChinese = zh("邮箱不存在").repeated(100);
        QTest::newRow("long message cut")
            << QByteArray("{\"code\":1,\"message\":\"" + longChinese.toUtf8() + "\"}") << 200
            << longChinese.left(paneltext::kLineLimit - 1) + QChar(paneltext::kCutMark);
    }

    void signIn()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, failure);
        ClientFixture f;
        f.panel.on("POST", "/api/v1/passport/auth/login", PanelReply::raw(body, status));
        AuthRemoteDataSourceImpl auth(*f.api);
        LoginRequest request;
        request.email = "a@b.c";
        request.password = "pw";
        const auto [response, error] = attempt(auth.login(request));
        const auto [kind, message] = describe(error);
        if (failure.isEmpty()) {
            QCOMPARE(kind, QString("none"));
            QCOMPARE(response->authData, std::optional<QString>("A"));
        } else {
            // Only the text is compared, so the rows do not fix which kind of error a status 400
            // produces.
            QCOMPARE(message, failure);
        }
        QCOMPARE(f.panel.requests().first().json().toObject(), QJsonObject({{"email", "a@b.c"}, {"password", "pw"}}));
    }

    // Registration has its own default text for a failing code without a message. An empty request
    // is enough, since the error under test comes from the panel's answer.
    void registrationDefault()
    {
        ClientFixture f;
        f.panel.on("POST", "/api/v1/passport/auth/register", PanelReply::raw(R"({"code":1})"));
        AuthRemoteDataSourceImpl auth(*f.api);
        QCOMPARE(describe(failureOf(auth.registerUser(RegisterRequest{}))), Outcome("RemoteException", zh("注册失败")));
    }

    void checkout_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome"); // "type|data" or a failure
        // The raw literal keeps the backslashes, so the JSON parser receives the escaped slashes
        // and must turn them into plain ones.
        QTest::newRow("payment page") << QByteArray(R"({"type":1,"data":"https:\/\/pay\/1"})") << "1|https://pay/1";
        QTest::newRow("paid from balance") << QByteArray(R"({"type":-1})") << "-1|-";
        // Neither field is required: an empty object succeeds with both absent, which the test
        // prints as "-|-".
        QTest::newRow("nothing") << QByteArray("{}") << "-|-";
        // The presence of the message key alone marks a failure, even when its value is null.
        QTest::newRow("message null") << QByteArray(R"({"message":null})") << "errorOperationFailed";
        // A message also wins over a type that would otherwise mean a payment page.
        QTest::newRow("message") << QByteArray(R"({"message":"Order does not exist or has been paid","type":1})")
                                 << ErrorMessageMapper::map("Order does not exist or has been paid");
        QTest::newRow("message past the cut")
            << QByteArray("{\"message\":\"" + QByteArray(300, 'x') + " Order does not exist or has been paid\"}")
            << "errorOperationFailed";
        QTest::newRow("message not a text") << QByteArray(R"({"message":5})") << "FormatException";
        QTest::newRow("data not a text") << QByteArray(R"({"type":1,"data":5})") << "FormatException";
        QTest::newRow("body a list") << QByteArray("[]") << "FormatException";
    }

    void checkout()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        ClientFixture f;
        f.panel.on("POST", "/api/v1/user/order/checkout", PanelReply::raw(body));
        OrderRemoteDataSourceImpl orders(*f.api);
        const auto [response, error] = attempt(orders.checkout("T", "1"));
        const auto [kind, message] = describe(error);
        if (kind == "none") {
            // Joins both optional fields into one text for comparison. The type is held as text
            // although JSON has a number, so {"type":-1} becomes "-1|-".
            QCOMPARE(response->type.value_or("-") + "|" + response->data.value_or("-"), outcome);
        } else if (kind == "FormatException") {
            QCOMPARE(kind, outcome);
        } else {
            QCOMPARE(Outcome(kind, message), Outcome("RemoteException", outcome));
        }
    }

    void createOrderNeedsATradeNumber_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("trade number") << QByteArray(R"({"data":"2024001"})") << "2024001";
        // The trade number is not converted from a JSON number; only text is accepted.
        QTest::newRow("number instead") << QByteArray(R"({"data":2024001})") << "FormatException";
        // A success code without data is still a failure, because there would be no trade number
        // to check out with.
        QTest::newRow("no data") << QByteArray(R"({"code":0})") << "errorOperationFailed";
    }

    void createOrderNeedsATradeNumber()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        ClientFixture f;
        f.panel.on("POST", "/api/v1/user/order/save", PanelReply::raw(body));
        OrderRemoteDataSourceImpl orders(*f.api);
        const auto [tradeNo, error] = attempt(orders.createOrder(CreateOrderRequest{1, "month_price", std::nullopt}));
        const auto [kind, message] = describe(error);
        // One column serves three cases: the trade number on success, the kind for a format error,
        // and the message for other errors.
        QCOMPARE(kind == "none" ? *tradeNo : kind == "FormatException" ? kind : message, outcome);
    }

    void noticesNeverFail_data()
    {
        // A whole reply is the column, not just a body, so that rows can also vary the status or
        // drop the connection. This needs PanelReply to be usable as a Qt meta type.
        QTest::addColumn<PanelReply>("reply");
        QTest::addColumn<int>("count");
        const QJsonObject notice{{"id", 1}, {"title", "T"}, {"content", "<p>x</p>"}, {"tags", QJsonArray{"a"}}};
        QTest::newRow("list") << PanelReply::json(QJsonObject{{"data", QJsonArray{notice, notice}}}) << 2;
        // The code is not consulted for notices: a failing code 1 with one notice in data still
        // yields that notice.
        QTest::newRow("failing code ignored")
            << PanelReply::json(QJsonObject{{"code", 1}, {"data", QJsonArray{notice}}}) << 1;
        QTest::newRow("data null") << PanelReply::json(QJsonObject{{"data", QJsonValue::Null}}) << 0;
        QTest::newRow("data an object") << PanelReply::json(QJsonObject{{"data", notice}}) << 0;
        QTest::newRow("body a list") << PanelReply::json(QJsonArray{notice}) << 0;
        // A number inside tags is a format problem in the notice itself, and it too ends as an
        // empty list instead of an error.
        QTest::newRow("wrong kind inside")
            << PanelReply::json(QJsonObject{{"data", QJsonArray{QJsonObject{{"tags", QJsonArray{1}}}}}}) << 0;
        // Transport trouble is absorbed in the same way, both for an error status and for a
        // dropped connection.
        QTest::newRow("status 500") << PanelReply::json(QJsonObject{{"message", "x"}}, 500) << 0;
        QTest::newRow("dropped") << PanelReply::drop() << 0;
    }

    void noticesNeverFail()
    {
        QFETCH(PanelReply, reply);
        QFETCH(int, count);
        ClientFixture f;
        f.panel.on("GET", "/api/v1/user/notice/fetch", reply);
        // Awaited directly, without attempt, because the call is expected to deliver a list for
        // every row.
        const QList<NoticeModel> list = await(notices::fetchNotices(*f.api));
        QCOMPARE(list.size(), count);
    }
};

QTEST_GUILESS_MAIN(RemoteDataSourcesTest)
#include "tst_remote_data_sources.moc"
