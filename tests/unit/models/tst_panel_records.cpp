/*
 * Checks how panel records are decoded from JSON, what their display helpers return, and what they
 * encode to again. Short JSON texts go through obj or arr into a model's fromJson or listFromJson;
 * the record is then compared field by field, or sent through toJson and throughText and decoded a
 * second time to be compared with the first. Input of the wrong shape is expected to raise
 * FormatException rather than give a half-filled record. A slot ending in _data fills a table, and
 * Qt Test calls the slot of the same name once per row, so both names and the column names read by
 * QFETCH must stay matched. The class holds no state, so a case can run alone.
 */
#include "core/errors/format_exception.h"
#include "core/utils/panel_text.h"
#include "data/models/auth_models.h"
#include "data/models/notice_model.h"
#include "domain/models/invite_model.h"
#include "domain/models/knowledge_model.h"
#include "domain/models/order_model.h"
#include "domain/models/server_model.h"
#include "domain/models/ticket_model.h"
#include "domain/models/user_model.h"

#include "test_support.h"

#include <limits>

// Lets OrderStatus serve as a table column type, which orderStatus_data and its QFETCH rely on.
// The macro must stand outside any namespace, hence its place above the anonymous one.
Q_DECLARE_METATYPE(OrderStatus)

namespace {

// A node with all 23 keys that toJson writes, in deliberately mixed forms: group_id holds a number
// and a text, rate and tls are texts, and parent_id is null. Adding or dropping a key here affects
// the node tests that reuse it, including the key count in nodeClientFieldsNeverTravel.
const QByteArray kNode = R"({
  "id": 11, "group_id": [1, "2"], "name": "Tokyo 1", "parent_id": null, "host": "jp.example.net",
  "port": 443, "server_port": 8443, "cipher": "aes-128-gcm", "rate": "1.5", "tags": ["fast", "jp"],
  "network": "ws", "network_settings": {"path": "/ws", "headers": {"Host": "jp.example.net"}},
  "tls": "1", "tls_settings": {"server_name": "jp.example.net", "allow_insecure": 0},
  "flow": "xtls-rprx-vision", "protocol": "vless", "protocol_settings": {"uuid": "x"},
  "obfs_settings": {}, "created_at": 1700000000, "updated_at": 1700000001, "sort": 5, "show": 1,
  "type": "vless"
})";

// An order with a nested plan object, explicit nulls and a status of 1, so that one decode covers
// the nested record, absent values and the mapping to OrderStatus::paid.
const QByteArray kOrder = R"({
  "trade_no": "T20240307", "callback_no": null, "total_amount": 29900, "discount_amount": 0,
  "surplus_amount": 0, "refund_amount": 0, "balance": 0, "status": 1, "commission": 0,
  "commission_status": 0, "commission_balance": 0, "user_id": 7, "plan_id": 2,
  "period": "month_price", "type": 1, "coupon_id": null, "paid_at": 1709830900,
  "created_at": 1709830800, "updated_at": 1709830900,
  "plan": {"id": 2, "name": "Pro", "content": "<p>x</p>", "transfer_enable": 100}
})";

} // namespace

class PanelRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // --- nodes ---------------------------------------------------------------

    void groupIdForms_data()
    {
        // A list is taken element by element and turned into text, so [1, "2"] gives "1" and "2".
        // Any other form in this table leaves the field absent without an exception, and an empty
        // list stays present, distinct from absent.
        QTest::addColumn<QByteArray>("groupId");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("number and text") << QByteArray("[1, \"2\"]") << true << QStringList{"1", "2"};
        QTest::newRow("empty list") << QByteArray("[]") << true << QStringList{};
        QTest::newRow("real element") << QByteArray("[1.5]") << true << QStringList{"1.5"};
        QTest::newRow("single number") << QByteArray("3") << false << QStringList{};
        QTest::newRow("single text") << QByteArray("\"3\"") << false << QStringList{};
        QTest::newRow("object") << QByteArray("{\"a\": 1}") << false << QStringList{};
        QTest::newRow("null") << QByteArray("null") << false << QStringList{};
    }
    void groupIdForms()
    {
        QFETCH(QByteArray, groupId);
        QFETCH(bool, present);
        QFETCH(QStringList, groups);
        const ServerModel node = ServerModel::fromJson(obj("{\"group_id\": " + groupId + "}"));
        QCOMPARE(node.groupId.has_value(), present);
        // The optional is dereferenced only when a list is expected; for the other rows the
        // presence check above is the whole test.
        if (present)
            QCOMPARE(*node.groupId, groups);
    }

    void nodeListDecoding_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("count"); // -1: the whole list fails
        // The tls field accepts text only: "1" decodes, while the number 1 raises FormatException.
        // One bad element fails the complete list, even when the element before it is valid, so
        // callers never get a partial list.
        QTest::newRow("tls as text") << QByteArray(R"([{"id": 1}, {"id": 2, "tls": "1"}])") << 2;
        QTest::newRow("tls as number") << QByteArray(R"([{"id": 1}, {"id": 2, "tls": 1}])") << -1;
        QTest::newRow("tag a number") << QByteArray(R"([{"tags": ["a", 1]}])") << -1;
        QTest::newRow("settings a list") << QByteArray(R"([{"network_settings": []}])") << -1;
        QTest::newRow("element not an object") << QByteArray(R"([{"id": 1}, 2])") << -1;
        // A fractional port does not fail the list. The row checks only the element count, not the
        // resulting port number.
        QTest::newRow("port truncated") << QByteArray(R"([{"port": 443.9}])") << 1;
        QTest::newRow("empty") << QByteArray("[]") << 0;
    }
    void nodeListDecoding()
    {
        QFETCH(QByteArray, list);
        QFETCH(int, count);
        // A count of -1 cannot be a list size, so it is free to mark the rows that must throw.
        if (count < 0)
            QVERIFY_THROWS_EXCEPTION(FormatException, ServerModel::listFromJson(arr(list)));
        else
            QCOMPARE(ServerModel::listFromJson(arr(list)).size(), count);
    }

    void nodeDecodes()
    {
        const ServerModel node = ServerModel::fromJson(obj(kNode));
        QCOMPARE(node.id, 11);
        QCOMPARE(node.serverPort, 8443);
        QCOMPARE(node.tags, QStringList({"fast", "jp"}));
        // networkSettings is an optional object; its content stays reachable as plain JSON instead
        // of being turned into typed fields.
        QCOMPARE(node.networkSettings->value(QLatin1String("path")).toString(), QStringLiteral("/ws"));
        // A null parent_id decodes as absent, not as 0. Latency and the favourite flag have no key
        // in the sample and start as absent and false.
        QVERIFY(!node.parentId);
        QVERIFY(!node.latency);
        QVERIFY(!node.isFavorite);
    }

    void nodeClientFieldsNeverTravel()
    {
        // The designated initialisers must follow the declaration order of the members, so
        // isFavorite comes before latency here and in the copyWith test.
        const ServerModel node = ServerModel::fromJson(obj(kNode)).copyWith({.isFavorite = true, .latency = 87});
        const QJsonObject encoded = node.toJson();
        // The count catches a client field written under some other name, which the three name
        // checks below would miss. It also shows that parent_id is still written although it is
        // null. A new encoded field must raise this number.
        QCOMPARE(encoded.size(), 23);
        QVERIFY(!encoded.contains(QLatin1String("latency")));
        QVERIFY(!encoded.contains(QLatin1String("isFavorite")));
        QVERIFY(!encoded.contains(QLatin1String("is_favorite")));

        const ServerModel back = ServerModel::fromJson(throughText(encoded));
        QVERIFY(!back.latency);
        QVERIFY(!back.isFavorite);
        // The decoded copy lost just the two client values; putting them back must give the
        // starting node again.
        QCOMPARE(back.copyWith({.isFavorite = true, .latency = 87}), node);
    }

    void nodeListRoundTrip()
    {
        // The list mixes a full node, an empty object and one with an id alone, so absent fields
        // have to survive the round trip as well as filled ones.
        const QList<ServerModel> nodes = ServerModel::listFromJson(arr("[" + kNode + ", {}, {\"id\": 2}]"));
        const QByteArray text = ServerModel::listToJsonText(nodes);
        QCOMPARE(QJsonDocument::fromJson(text).array(), ServerModel::listToJson(nodes));
        QCOMPARE(ServerModel::listFromJson(QJsonDocument::fromJson(text).array()), nodes);
        // An empty list must give a compact empty array, not an empty text, so that the result can
        // still be parsed as a list.
        QCOMPARE(ServerModel::listToJsonText({}), QByteArray("[]"));
    }

    void copyWith()
    {
        // copyWith changes only the values it is given. The steps build on each other: favourite
        // first, then a latency on top, then the favourite flag taken away, each checking that the
        // value not named is kept.
        const ServerModel base = ServerModel::fromJson(obj(kNode));
        const ServerModel favourite = base.copyWith({.isFavorite = true});
        QVERIFY(favourite.isFavorite);
        QVERIFY(!favourite.latency);

        const ServerModel probed = favourite.copyWith({.latency = 120});
        QCOMPARE(probed.latency, 120);
        QVERIFY(probed.isFavorite); // kept

        // An explicit false differs from leaving the flag out: here it clears the favourite, while
        // the previous copy without it kept true.
        const ServerModel unfavoured = probed.copyWith({.isFavorite = false});
        QCOMPARE(unfavoured.latency, 120); // kept
        QVERIFY(!unfavoured.isFavorite);

        QCOMPARE(probed.copyWith({}), probed);
        // A latency of -1 is stored like any other number. An empty optional, by contrast, means
        // "keep", as the next check shows with 120, so copyWith cannot be used to clear a latency.
        QCOMPARE(probed.copyWith({.latency = -1}).latency, -1);
        // Everything else is the original node.
        QCOMPARE(probed.copyWith({.isFavorite = false, .latency = std::nullopt}).latency, 120);
        // Setting the two fields by hand on the base node and comparing whole records shows that
        // copyWith left the remaining fields alone.
        ServerModel expected = base;
        expected.latency = 120;
        expected.isFavorite = true;
        QCOMPARE(probed, expected);
    }

    void rateDisplay_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // Only a missing rate falls back to "1x". An empty text is a present value and gives a
        // bare "x", and "1.50" keeps its last zero because the text is never turned into a number.
        QTest::newRow("absent") << QByteArray("{}") << "1x";
        QTest::newRow("decimal text") << QByteArray(R"({"rate": "1.5"})") << "1.5x";
        QTest::newRow("kept unparsed") << QByteArray(R"({"rate": "1.50"})") << "1.50x";
        QTest::newRow("empty text") << QByteArray(R"({"rate": ""})") << "x";
    }
    void rateDisplay()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        QCOMPARE(ServerModel::fromJson(obj(json)).rateDisplay(), expected);
    }

    // --- orders --------------------------------------------------------------

    void orderDecodesAndRoundTrips()
    {
        const OrderModel order = OrderModel::fromJson(obj(kOrder));
        QCOMPARE(order.tradeNo, QStringLiteral("T20240307"));
        QCOMPARE(order.plan->transferEnable, 100);
        QCOMPARE(order.orderStatus(), OrderStatus::paid);
        QCOMPARE(OrderModel::fromJson(throughText(order.toJson())), order);
        // Wrong types are rejected rather than converted: a plan must be an object, and a numeric
        // trade number is not turned into text.
        QVERIFY_THROWS_EXCEPTION(FormatException, OrderModel::fromJson(obj(R"({"plan": "Pro"})")));
        QVERIFY_THROWS_EXCEPTION(FormatException, OrderModel::fromJson(obj(R"({"trade_no": 123})")));
    }

    void orderDates_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("formatted");
        // 17:00 UTC on the seventh is already the eighth in the pinned zone (UTC+9).
        QTest::newRow("local date") << QByteArray(R"({"created_at": 1709830800})") << "2024-03-08";
        // The half second is dropped, and the result must keep the leading zeros in month and day.
        // 1704067200 is midnight UTC, so it is 09:00 on the same day in UTC+9.
        QTest::newRow("padded") << QByteArray(R"({"created_at": 1704067200.5})") << "2024-01-01";
        // Zero is a real moment and must not be mistaken for a missing date, which gives an empty
        // text.
        QTest::newRow("epoch") << QByteArray(R"({"created_at": 0})") << "1970-01-01";
        QTest::newRow("absent") << QByteArray("{}") << "";
        QTest::newRow("null") << QByteArray(R"({"created_at": null})") << "";
        // Numbers outside the range of dates are not a decoding error. The record is still built,
        // createDate gives nothing and formattedDate gives an empty text, just as when the key is
        // absent.
        QTest::newRow("beyond any date") << QByteArray(R"({"created_at": 1e300})") << "";
        QTest::newRow("before any date") << QByteArray(R"({"created_at": -9223372036854775808})") << "";
    }
    void orderDates()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, formatted);
        const OrderModel order = OrderModel::fromJson(obj(json));
        QCOMPARE(order.formattedDate(), formatted);
        // An empty formatted text and a missing createDate must go together, which lets the one
        // expected column decide both. The seconds are compared only when there is a date to read
        // them from.
        QCOMPARE(order.createDate().has_value(), !formatted.isEmpty());
        if (order.createDate())
            QCOMPARE(order.createDate()->toSecsSinceEpoch(), *order.createdAt);

        // Notices are held to the same date rules, so the same rows run against both models and a
        // change to one alone shows up here.
        const NoticeModel notice = NoticeModel::fromJson(obj(json));
        QCOMPARE(notice.formattedDate(), formatted);
        QCOMPARE(notice.createDate(), order.createDate());
    }

    void periodDisplay_data()
    {
        QTest::addColumn<QByteArray>("period");
        QTest::addColumn<QString>("label");
        // Each key is tried bare and with the _price suffix, so "month" and "month_price" must
        // both give "Monthly". The seven pairs give fourteen rows, and addRow builds a separate
        // name for each.
        const QList<std::tuple<const char *, const char *>> rows{
            {"month", "Monthly"},    {"quarter", "Quarterly"},  {"half_year", "Half Year"}, {"year", "Yearly"},
            {"two_year", "2 Years"}, {"three_year", "3 Years"}, {"onetime", "One Time"},
        };
        for (const auto &[key, label] : rows) {
            QTest::addRow("%s", key) << ('"' + QByteArray(key) + '"') << QString::fromLatin1(label);
            QTest::addRow("%s_price", key) << ('"' + QByteArray(key) + "_price\"") << QString::fromLatin1(label);
        }
        // Unrecognised text comes back whole, with its suffix still on. Matching is
        // case-sensitive, an empty text stays empty, and "Unknown" appears only when the period is
        // absent.
        QTest::newRow("other text") << QByteArray("\"weekly_price\"") << "weekly_price";
        QTest::newRow("case matters") << QByteArray("\"Month\"") << "Month";
        QTest::newRow("empty") << QByteArray("\"\"") << "";
        QTest::newRow("absent") << QByteArray("null") << "Unknown";
    }
    void periodDisplay()
    {
        QFETCH(QByteArray, period);
        QFETCH(QString, label);
        QCOMPARE(OrderModel::fromJson(obj("{\"period\": " + period + "}")).periodDisplay(), label);
    }

    void orderStatus_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<OrderStatus>("expected");
        QTest::newRow("0") << QByteArray("0") << OrderStatus::pending;
        QTest::newRow("1") << QByteArray("1") << OrderStatus::paid;
        QTest::newRow("2") << QByteArray("2") << OrderStatus::cancelled;
        QTest::newRow("3") << QByteArray("3") << OrderStatus::completed;
        // Numbers outside 0 to 3 fall back to pending, as does a null status. A new status
        // therefore reads as pending until the mapping knows it.
        QTest::newRow("4") << QByteArray("4") << OrderStatus::pending;
        QTest::newRow("-1") << QByteArray("-1") << OrderStatus::pending;
        // The fraction is cut off, not rounded: 2.9 becomes 2 and so cancelled, where rounding
        // would give 3 and completed.
        QTest::newRow("2.9") << QByteArray("2.9") << OrderStatus::cancelled;
        QTest::newRow("absent") << QByteArray("null") << OrderStatus::pending;
    }
    void orderStatus()
    {
        QFETCH(QByteArray, status);
        QFETCH(OrderStatus, expected);
        QCOMPARE(OrderModel::fromJson(obj("{\"status\": " + status + "}")).orderStatus(), expected);
    }

    void createOrderRequest()
    {
        // Without a coupon the key is left out altogether. The sign-in bodies differ, as they
        // write null for a missing value, so the two styles must not be merged.
        const QJsonObject plain = CreateOrderRequest{2, QStringLiteral("month_price"), std::nullopt}.toJson();
        QCOMPARE(plain, obj(R"({"plan_id": 2, "period": "month_price"})"));

        const QJsonObject withCoupon =
            CreateOrderRequest{2, QStringLiteral("onetime_price"), QStringLiteral("SAVE10")}.toJson();
        QCOMPARE(withCoupon, obj(R"({"plan_id": 2, "period": "onetime_price", "coupon_code": "SAVE10"})"));
    }

    void checkout_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("type"); // "<absent>" for none
        QTest::addColumn<QString>("data");
        const QString absent = QStringLiteral("<absent>");
        // The type may come as a number or a text and is kept as text either way, so -1 gives "-1"
        // and 1.5 gives "1.5". The marker "<absent>" keeps a missing value apart from an empty
        // one.
        QTest::newRow("balance as -1") << QByteArray(R"({"type": -1})") << true << "-1" << absent;
        QTest::newRow("balance as text") << QByteArray(R"({"type": "balance"})") << true << "balance" << absent;
        // The escaped slashes reach the JSON parser unchanged because the literal is raw; the
        // parser turns them into plain ones, hence the expected text.
        QTest::newRow("page") << QByteArray(R"({"type": 1, "data": "https:\/\/pay/x"})") << true << "1"
                              << "https://pay/x";
        QTest::newRow("real type") << QByteArray(R"({"type": 1.5})") << true << "1.5" << absent;
        QTest::newRow("nothing") << QByteArray("{}") << true << absent << absent;
        QTest::newRow("null data") << QByteArray(R"({"type": 0, "data": null})") << true << "0" << absent;
        // Unlike type, data must be a text or null; a number or object throws. The last two
        // columns in these rows only fill the table and are not compared.
        QTest::newRow("data a number") << QByteArray(R"({"type": 0, "data": 5})") << false << absent << absent;
        QTest::newRow("data an object") << QByteArray(R"({"data": {}})") << false << absent << absent;
    }
    void checkout()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        QFETCH(QString, type);
        QFETCH(QString, data);
        if (!ok) {
            QVERIFY_THROWS_EXCEPTION(FormatException, CheckoutResponse::fromReply(obj(reply)));
            return;
        }
        const CheckoutResponse r = CheckoutResponse::fromReply(obj(reply));
        QCOMPARE(r.type.value_or(QStringLiteral("<absent>")), type);
        QCOMPARE(r.data.value_or(QStringLiteral("<absent>")), data);
        const QJsonObject encoded = r.toJson();
        // Both keys are written even when empty. The size check matters because QJsonObject::value
        // gives undefined for a missing key, for which isNull is false; an absent type must
        // therefore be an explicit null.
        QCOMPARE(encoded.size(), 2);
        QCOMPARE(encoded.value(QLatin1String("type")).isNull(), !r.type);
    }

    void paymentMethod()
    {
        // The two fees decode differently: the fixed one is a whole number, so 100.7 becomes 100,
        // while the percentage keeps its 2.5. A percentage sent as text throws.
        const PaymentMethodModel m = PaymentMethodModel::fromJson(obj(
            R"({"id": 1, "name": null, "payment": "alipay", "icon": "a.png", "handling_fee_fixed": 100.7, "handling_fee_percent": 2.5})"));
        QVERIFY(!m.name);
        QCOMPARE(m.handlingFeeFixed, 100);
        QCOMPARE(m.handlingFeePercent, 2.5);
        QCOMPARE(PaymentMethodModel::fromJson(throughText(m.toJson())), m);
        QVERIFY_THROWS_EXCEPTION(FormatException,
                                 PaymentMethodModel::fromJson(obj(R"({"handling_fee_percent": "2.5"})")));
    }

    // --- tickets -------------------------------------------------------------

    void ticketDecoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        // The message key of a ticket holds a list of messages, each of which has its own message
        // text. Null is accepted for the list and for is_me, but a number or the text "true" is
        // not taken as a bool.
        QTest::newRow("conversation")
            << QByteArray(R"({"id": 4, "message": [{"id": 1, "message": "hi", "is_me": true}, {"is_me": false}]})")
            << true;
        QTest::newRow("is_me null") << QByteArray(R"({"message": [{"is_me": null}]})") << true;
        QTest::newRow("is_me a number") << QByteArray(R"({"message": [{"is_me": 1}]})") << false;
        QTest::newRow("is_me a text") << QByteArray(R"({"message": [{"is_me": "true"}]})") << false;
        QTest::newRow("message element a text") << QByteArray(R"({"message": ["hi"]})") << false;
        QTest::newRow("message a text") << QByteArray(R"({"message": "hi"})") << false;
        QTest::newRow("message null") << QByteArray(R"({"message": null})") << true;
        QTest::newRow("subject a number") << QByteArray(R"({"subject": 1})") << false;
    }
    void ticketDecoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        if (!ok) {
            QVERIFY_THROWS_EXCEPTION(FormatException, TicketModel::fromJson(obj(json)));
            return;
        }
        const TicketModel ticket = TicketModel::fromJson(obj(json));
        // Rows that decode must also survive encoding and decoding again, including the one whose
        // list is null.
        QCOMPARE(TicketModel::fromJson(throughText(ticket.toJson())), ticket);
    }

    void ticketConversationOrder()
    {
        // The messages keep the order they arrived in: id 2 stays ahead of id 1, so nothing sorts
        // them by id while decoding.
        const TicketModel t = TicketModel::fromJson(obj(
            R"({"message": [{"id": 2, "message": "b", "is_me": false}, {"id": 1, "message": "a", "is_me": true}]})"));
        QCOMPARE(t.message->size(), 2);
        QCOMPARE(t.message->at(0).id, 2);
        QCOMPARE(t.message->at(0).isMe, false);
        QCOMPARE(t.message->at(1).message, QStringLiteral("a"));
    }

    void ticketRequests()
    {
        // The extra parentheses are needed because the preprocessor splits macro arguments at
        // commas inside braces; without them QCOMPARE would see too many arguments.
        QCOMPARE((CreateTicketRequest{QStringLiteral("Help"), QStringLiteral("It broke"), 2}.toJson()),
                 obj(R"({"subject": "Help", "message": "It broke", "level": 2})"));
        QCOMPARE((ReplyTicketRequest{4, QStringLiteral("Thanks")}.toJson()), obj(R"({"id": 4, "message": "Thanks"})"));
    }

    // --- invitations -----------------------------------------------------------

    void availableCode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("code"); // "<absent>" for none
        QTest::newRow("no codes key") << QByteArray("{}") << "<absent>";
        QTest::newRow("codes null") << QByteArray(R"({"codes": null})") << "<absent>";
        QTest::newRow("no codes") << QByteArray(R"({"codes": []})") << "<absent>";
        QTest::newRow("two codes") << QByteArray(R"({"codes": [{"code": "AAA", "status": 1}, {"code": "BBB"}]})")
                                   << "AAA";
        // Only the first entry counts. When it has no code the result is absent, even though a
        // later entry has one.
        QTest::newRow("first has none") << QByteArray(R"({"codes": [{"id": 1}, {"code": "BBB"}]})") << "<absent>";
    }
    void availableCode()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, code);
        QCOMPARE(InviteModel::fromJson(obj(json)).availableCode().value_or(QStringLiteral("<absent>")), code);
    }

    // The panel texts that the screens show as they are come out of their
    // records cut, so that no screen lays out a megabyte of them.
    void shownTextsAreCut_data()
    {
        QTest::addColumn<QString>("shown");
        // The records are decoded while the table is being filled, so a row already holds the
        // shortened text and the million letters never enter the table. If a field came back
        // absent, value_or would give an empty text and the length check would fail.
        const QString huge(1000000, u'A');
        const QJsonObject code{{"code", huge}};
        QTest::newRow("invite code")
            << InviteModel::fromJson(QJsonObject{{"codes", QJsonArray{code}}}).availableCode().value_or("");
        QTest::newRow("node rate") << ServerModel::fromJson(QJsonObject{{"rate", huge}}).rate.value_or("");
        QTest::newRow("node type") << ServerModel::fromJson(QJsonObject{{"type", huge}}).type.value_or("");
        QTest::newRow("account e-mail") << UserModel::fromJson(QJsonObject{{"email", huge}}).email.value_or("");
    }
    void shownTextsAreCut()
    {
        QFETCH(QString, shown);
        // The limit includes the mark: the text is kLineLimit long in total, with the mark as its
        // last character and the start of the input kept in front of it.
        QCOMPARE(shown.size(), paneltext::kLineLimit);
        QVERIFY(shown.endsWith(QChar(paneltext::kCutMark)));
        QVERIFY(shown.startsWith(QStringLiteral("AAAA")));
    }

    void inviteDecoding()
    {
        const InviteModel invite = InviteModel::fromJson(obj(
            R"({"codes": [{"id": 1, "user_id": 7, "code": "AAA", "status": 0, "pv": 12, "created_at": 1, "updated_at": 2}],
                "stat": {"commission_pending_balance": 1250, "commission_balance": null, "registered_count": 3}})"));
        // Balances are held in hundredths, and a null one adds nothing: 1250 / 100 gives 12.5.
        QCOMPARE(invite.stat->totalBalanceYuan(), 12.5);
        QCOMPARE(invite.codes->first().pv, 12);
        QCOMPARE(InviteModel::fromJson(throughText(invite.toJson())), invite);
        // The codes must be a list of objects and stat must be an object; an empty container of
        // the wrong kind is refused too.
        QVERIFY_THROWS_EXCEPTION(FormatException, InviteModel::fromJson(obj(R"({"codes": [1]})")));
        QVERIFY_THROWS_EXCEPTION(FormatException, InviteModel::fromJson(obj(R"({"codes": {}})")));
        QVERIFY_THROWS_EXCEPTION(FormatException, InviteModel::fromJson(obj(R"({"stat": []})")));
    }

    void totalBalance_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("total");
        QTest::newRow("pending only") << QByteArray(R"({"commission_pending_balance": 1250})") << 12.5;
        // 1 and 99 hundredths add up to 100, which is 1.0. Using only one of the two amounts would
        // fail this row.
        QTest::newRow("both") << QByteArray(R"({"commission_pending_balance": 1, "commission_balance": 99})") << 1.0;
        QTest::newRow("none") << QByteArray("{}") << 0.0;
        // As doubles the two limits have the same magnitude, so the expected total is 0.0. Adding
        // them as 64-bit integers first would leave -1 and give -0.01, which is why each amount is
        // divided before the sum.
        QTest::newRow("extremes") << QByteArray(
                                         R"({"commission_pending_balance": 1e300, "commission_balance": -1e300})")
                                  << (double(std::numeric_limits<qint64>::max()) / 100.0 +
                                      double(std::numeric_limits<qint64>::min()) / 100.0);
    }
    void totalBalance()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, total);
        QCOMPARE(InviteStatModel::fromJson(obj(json)).totalBalanceYuan(), total);
    }

    // --- help articles and notices ----------------------------------------------

    void knowledgeCategory()
    {
        const KnowledgeModel article =
            KnowledgeModel::fromJson(obj(R"({"id": 1, "category": "Setup", "title": "Start", "body": "<p>x</p>"})"));
        QCOMPARE(KnowledgeModel::fromJson(throughText(article.toJson())), article);
        // The same article is put in twice, and the second entry is decoded again below, so the
        // check covers more than the first element of the encoded list.
        const KnowledgeCategoryModel group{QStringLiteral("Setup"), {article, article}};
        const QJsonObject encoded = throughText(group.toJson());
        QCOMPARE(encoded.value(QLatin1String("category")).toString(), QStringLiteral("Setup"));
        const QJsonArray articles = encoded.value(QLatin1String("articles")).toArray();
        QCOMPARE(articles.size(), 2);
        QCOMPARE(KnowledgeModel::fromJson(articles.at(1).toObject()), article);
    }

    void notice()
    {
        const NoticeModel n =
            NoticeModel::fromJson(obj(R"({"id": 1, "title": "Hi", "tags": ["news"], "img_url": null})"));
        QCOMPARE(n.tags, QStringList{QStringLiteral("news")});
        // A notice without created_at gives an empty date text instead of throwing.
        QCOMPARE(n.formattedDate(), QString());
        QCOMPARE(NoticeModel::fromJson(throughText(n.toJson())), n);
        // Tags follow the stricter rule: a number inside the list throws, and so does a bare text,
        // whereas group_id converts the one and ignores the other.
        QVERIFY_THROWS_EXCEPTION(FormatException, NoticeModel::fromJson(obj(R"({"tags": ["news", 1]})")));
        QVERIFY_THROWS_EXCEPTION(FormatException, NoticeModel::fromJson(obj(R"({"tags": "news"})")));
    }

    // --- sign-in -----------------------------------------------------------------

    void authResponse_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("kept"); // "<absent>" for none
        // auth_data wins over token when both are there. The token is used only when auth_data is
        // missing or null, and with neither there is nothing to keep.
        QTest::newRow("both") << QByteArray(R"({"auth_data": "A", "token": "T"})") << "A";
        QTest::newRow("token only") << QByteArray(R"({"token": "T"})") << "T";
        QTest::newRow("auth_data null") << QByteArray(R"({"auth_data": null, "token": "T"})") << "T";
        QTest::newRow("neither") << QByteArray("{}") << "<absent>";
    }
    void authResponse()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, kept);
        const AuthResponse r = AuthResponse::fromJson(obj(json));
        QCOMPARE(r.tokenToKeep().value_or(QStringLiteral("<absent>")), kept);
        QCOMPARE(AuthResponse::fromJson(throughText(r.toJson())), r);
    }

    void requestBodiesWriteEveryKey()
    {
        // Missing values are written as null here, so the set of keys is the same whether or not
        // the fields are filled.
        QCOMPARE((LoginRequest{QStringLiteral("a@b.c"), QStringLiteral("pw")}.toJson()),
                 obj(R"({"email": "a@b.c", "password": "pw"})"));
        QCOMPARE(LoginRequest{}.toJson(), obj(R"({"email": null, "password": null})"));
        QCOMPARE((RegisterRequest{QStringLiteral("a@b.c"), QStringLiteral("pw"), QStringLiteral("123456"), std::nullopt}
                      .toJson()),
                 obj(R"({"email": "a@b.c", "password": "pw", "email_code": "123456", "invite_code": null})"));
        // The fields are filled by position, and this request has the e-mail code before the
        // password, the reverse of RegisterRequest. Mixing them up would still compile, so the
        // comparison by key is what catches it.
        QCOMPARE((ForgotPasswordRequest{QStringLiteral("a@b.c"), std::nullopt, QStringLiteral("pw")}.toJson()),
                 obj(R"({"email": "a@b.c", "email_code": null, "password": "pw"})"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it for its slots to be found.
PALVENOR_TEST_MAIN(PanelRecordsTest)
#include "tst_panel_records.moc"
