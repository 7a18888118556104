// Every field of every panel record, against every JSON kind: the kind of the
// table decodes, null decodes as absent, anything else fails the whole record.
// Plus the round trip of a fully filled record and the encoder's key set.
#include "core/errors/format_exception.h"
#include "data/models/auth_models.h"
#include "data/models/notice_model.h"
#include "domain/models/invite_model.h"
#include "domain/models/knowledge_model.h"
#include "domain/models/order_model.h"
#include "domain/models/plan_model.h"
#include "domain/models/server_model.h"
#include "domain/models/subscribe_model.h"
#include "domain/models/ticket_model.h"
#include "domain/models/user_model.h"

#include "core/utils/json_fields.h"

#include "test_support.h"

#include <nlohmann/json.hpp>

namespace {

// The pointers hide the record type: whatever T is, each takes a JSON object, so one list can hold
// all the entries and a test can pick one by index.
struct RecordKind
{
    const char *name;
    // Every key of the record's table, each with a non-null value.
    QByteArray full;
    QJsonObject (*decodeEncode)(const QJsonObject &);
    bool (*roundTrips)(const QJsonObject &);
    QByteArray (*toText)(const QJsonObject &);
};

// Decodes and encodes again, so the result shows what the record really kept. A FormatException
// from fromJson goes straight through to the caller, which is what fieldKinds waits for.
template <class T>
QJsonObject decodeEncode(const QJsonObject &json)
{
    return T::fromJson(json).toJson();
}

// Compares two decoded records with T's own operator==, not two JSON objects. The encoded form
// goes through throughText before it is decoded the second time.
template <class T>
bool roundTrips(const QJsonObject &json)
{
    const T record = T::fromJson(json);
    return T::fromJson(throughText(record.toJson())) == record;
}

template <class T>
QByteArray toText(const QJsonObject &json)
{
    return jsonfields::toJsonText(T::fromJson(json));
}

template <class T>
RecordKind kind(const char *name, const QByteArray &full)
{
    return {name, full, &decodeEncode<T>, &roundTrips<T>, &toText<T>};
}

const QList<RecordKind> &records()
{
    // Built on the first call and kept until the program ends, so a row index stays good between a
    // data function and its test. The JSON kind of each value is itself an expectation:
    // fieldKinds_data takes it as the kind the field accepts, e.g. "rate": "1" means text and
    // "balance": 1.5 a number. A key added to a record's table has to be added here too, in table
    // order, or the key comparisons fail.
    static const QList<RecordKind> all{
        kind<UserModel>("UserModel", R"({"id": 1, "email": "e", "uuid": "u", "transfer_enable": 1,
            "last_login_at": 1, "created_at": 1, "banned": 0, "remind_expire": 1, "remind_traffic": 1,
            "u": 1, "d": 1, "expired_at": 1, "plan_id": 1, "balance": 1.5, "commission": 0.5,
            "commission_balance": 2.5, "invite_user_id": 1, "telegram_id": 1})"),
        kind<SubscribeModel>("SubscribeModel", R"({"plan_id": 1, "token": "t", "expired_at": 1, "u": 1,
            "d": 1, "transfer_enable": 1, "reset_day": 1, "subscribe_url": "s", "plan": {"id": 1}})"),
        kind<PlanModel>("PlanModel", R"({"id": 1, "group_id": 1, "transfer_enable": 1, "name": "n",
            "speed_limit": 1, "show": 1, "sort": 1, "renew": 1, "content": "c", "month_price": 1,
            "quarter_price": 1, "half_year_price": 1, "year_price": 1, "two_year_price": 1,
            "three_year_price": 1, "onetime_price": 1, "reset_price": 1, "reset_traffic_method": 1,
            "capacity_limit": 1, "created_at": 1, "updated_at": 1})"),
        kind<ServerModel>("ServerModel", R"({"id": 1, "group_id": ["1"], "name": "n", "parent_id": 1,
            "host": "h", "port": 1, "server_port": 1, "cipher": "c", "rate": "1", "tags": ["t"],
            "network": "tcp", "network_settings": {"a": 1}, "tls": "1", "tls_settings": {"a": 1},
            "flow": "f", "protocol": "p", "protocol_settings": {"a": 1}, "obfs_settings": {"a": 1},
            "created_at": 1, "updated_at": 1, "sort": 1, "show": 1, "type": "vless"})"),
        kind<OrderModel>("OrderModel", R"({"trade_no": "t", "callback_no": "c", "total_amount": 1,
            "discount_amount": 1, "surplus_amount": 1, "refund_amount": 1, "balance": 1, "status": 1,
            "commission": 1, "commission_status": 1, "commission_balance": 1, "user_id": 1, "plan_id": 1,
            "period": "p", "type": 1, "coupon_id": 1, "paid_at": 1, "created_at": 1, "updated_at": 1,
            "plan": {"id": 1}})"),
        kind<OrderPlanModel>("OrderPlanModel", R"({"id": 1, "name": "n", "content": "c", "transfer_enable": 1})"),
        kind<PaymentMethodModel>("PaymentMethodModel", R"({"id": 1, "name": "n", "payment": "p", "icon": "i",
            "handling_fee_fixed": 1, "handling_fee_percent": 1.5})"),
        kind<TicketModel>("TicketModel", R"({"id": 1, "user_id": 1, "subject": "s", "level": 1, "status": 1,
            "reply_status": 1, "created_at": 1, "updated_at": 1, "message": [{"id": 1, "is_me": true}]})"),
        kind<TicketMessageModel>("TicketMessageModel", R"({"id": 1, "user_id": 1, "ticket_id": 1,
            "message": "m", "is_me": false, "created_at": 1})"),
        kind<InviteModel>("InviteModel", R"({"codes": [{"code": "c"}], "stat": {"registered_count": 1}})"),
        kind<InviteCodeModel>("InviteCodeModel", R"({"id": 1, "user_id": 1, "code": "c", "status": 1, "pv": 1,
            "created_at": 1, "updated_at": 1})"),
        kind<InviteStatModel>("InviteStatModel", R"({"commission_pending_balance": 1, "commission_balance": 1,
            "registered_count": 1})"),
        kind<KnowledgeModel>("KnowledgeModel", R"({"id": 1, "category": "c", "title": "t", "body": "b",
            "sort": 1, "show": 1, "created_at": 1, "updated_at": 1})"),
        kind<NoticeModel>("NoticeModel", R"({"id": 1, "title": "t", "content": "c", "show": 1, "img_url": "i",
            "tags": ["t"], "created_at": 1, "updated_at": 1})"),
        kind<AuthResponse>("AuthResponse", R"({"auth_data": "a", "token": "t"})"),
    };
    return all;
}

// One value of each JSON kind.
const QList<QPair<QJsonValue::Type, QJsonValue>> &samples()
{
    // List and object are empty, so no element in them can be the cause of a failure. The text
    // holds a digit, so a number field that converted text would show up as wrongly accepting it.
    // Null is left out because it is accepted for each field and gets its own row.
    static const QList<QPair<QJsonValue::Type, QJsonValue>> all{
        {QJsonValue::Double, QJsonValue(7)},
        {QJsonValue::String, QJsonValue(QStringLiteral("7"))},
        {QJsonValue::Bool, QJsonValue(true)},
        {QJsonValue::Array, QJsonValue(QJsonArray{})},
        {QJsonValue::Object, QJsonValue(QJsonObject{})},
    };
    return all;
}

const char *kindName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Double:
        return "number";
    case QJsonValue::String:
        return "text";
    case QJsonValue::Bool:
        return "flag";
    case QJsonValue::Array:
        return "list";
    case QJsonValue::Object:
        return "object";
    default:
        return "other";
    }
}

} // namespace

class RecordKindsTest : public QObject
{
    Q_OBJECT

private slots:
    // Makes six rows for each key of each record: the five sample kinds and null. AuthResponse
    // with its two keys gives 12 rows, and for each key two of the six are accepted, text and
    // null.
    void fieldKinds_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("accepted");
        for (int r = 0; r < records().size(); ++r) {
            const RecordKind &rk = records().at(r);
            const QJsonObject full = obj(rk.full);
            for (auto it = full.begin(); it != full.end(); ++it) {
                const QByteArray key = it.key().toLatin1();
                // A node's "group_id" is read leniently (see the record tests).
                const bool lenient = qstrcmp(rk.name, "ServerModel") == 0 && key == "group_id";
                for (const auto &[type, value] : samples()) {
                    // The kind of the fixture's value decides: for UserModel.email, which holds
                    // "e", the text sample gives true and the number sample false. The index r
                    // travels in the row, and the test looks it up in records() again.
                    QTest::addRow("%s.%s <- %s", rk.name, key.constData(), kindName(type))
                        << r << it.key() << value << (lenient || type == it.value().type());
                }
                QTest::addRow("%s.%s <- null", rk.name, key.constData())
                    << r << it.key() << QJsonValue(QJsonValue::Null) << true;
            }
        }
    }
    // Swaps one value in an otherwise valid record, so the outcome of the decoding hangs on that
    // field alone.
    void fieldKinds()
    {
        QFETCH(int, record);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, accepted);
        const RecordKind &rk = records().at(record);
        QJsonObject json = obj(rk.full);
        json.insert(key, value);
        if (!accepted) {
            try {
                rk.decodeEncode(json);
                QFAIL("decoded a value of the wrong kind");
            } catch (const FormatException &e) {
                // The exception has to name the swapped field. A prefix is enough, so a name that
                // goes on after the key passes as well.
                QVERIFY2(e.field().startsWith(key), qPrintable(e.field()));
            }
            return;
        }
        // For an accepted kind other than null, the check is just that this call doesn't throw.
        // After null the key must still be there with a null value: a missing key would give
        // undefined, for which isNull() is false.
        const QJsonObject encoded = rk.decodeEncode(json);
        if (value.isNull())
            QVERIFY(encoded.value(key).isNull());
    }

    void fullRecordsRoundTrip_data()
    {
        QTest::addColumn<int>("record");
        for (int r = 0; r < records().size(); ++r)
            QTest::newRow(records().at(r).name) << r;
    }
    void fullRecordsRoundTrip()
    {
        QFETCH(int, record);
        const RecordKind &rk = records().at(record);
        const QJsonObject full = obj(rk.full);
        QVERIFY(rk.roundTrips(full));
        // The encoder writes exactly the table's keys, filled.
        const QJsonObject encoded = rk.decodeEncode(full);
        // keys() comes back sorted, so this compares the sets of keys and says nothing of their
        // order; textEncoderAgrees looks at that.
        QCOMPARE(encoded.keys(), full.keys());
        // A field the decoder skipped could still be written, as null, and the key comparison
        // alone wouldn't notice.
        for (auto it = encoded.begin(); it != encoded.end(); ++it)
            QVERIFY2(!it.value().isNull(), qPrintable(it.key()));
        // And the empty record writes them all as null.
        const QJsonObject empty = rk.decodeEncode(QJsonObject());
        // Decoding an empty object must not throw either: no key is required.
        QCOMPARE(empty.keys(), full.keys());
        for (auto it = empty.begin(); it != empty.end(); ++it)
            QVERIFY2(it.value().isNull(), qPrintable(it.key()));
    }

    // The text encoder writes the same members as the object encoder, in
    // table order (the fixtures list their keys in table order).
    void textEncoderAgrees()
    {
        for (const RecordKind &rk : records()) {
            for (const QJsonObject &json : {obj(rk.full), QJsonObject()}) {
                const QByteArray text = rk.toText(json);
                QJsonParseError error;
                const QJsonDocument parsed = QJsonDocument::fromJson(text, &error);
                QVERIFY2(error.error == QJsonParseError::NoError, text.constData());
                // Object comparison ignores the order of members, which is why the order is
                // checked on its own below.
                QCOMPARE(parsed.object(), rk.decodeEncode(json));
            }
            // QJsonObject sorts its keys and would lose the written order, so the text is read
            // with ordered_json, which keeps it. Only the top level is listed; nested objects are
            // not looked into.
            const auto keysInOrder = [](const QByteArray &text) {
                const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text.toStdString());
                QStringList keys;
                for (const auto &item : json.items())
                    keys.append(QString::fromStdString(item.key()));
                return keys;
            };
            // For TicketMessageModel the order must be id, user_id, ticket_id, message, is_me,
            // created_at; sorted keys would put created_at first.
            QCOMPARE(keysInOrder(rk.toText(obj(rk.full))), keysInOrder(rk.full));
        }
    }

    void unknownKeysAreIgnored()
    {
        for (const RecordKind &rk : records()) {
            QJsonObject json = obj(rk.full);
            // The encoded result must equal that of the untouched fixture, so the added key
            // neither fails the decoding nor gets carried along.
            json.insert(QStringLiteral("extra_key"), QJsonArray{1, QStringLiteral("x")});
            QCOMPARE(rk.decodeEncode(json), rk.decodeEncode(obj(rk.full)));
        }
    }
};

PALVENOR_TEST_MAIN(RecordKindsTest)
#include "tst_record_kinds.moc"
