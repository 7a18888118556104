/*
 * Checks how ticket detail answers of many shapes are reduced to one TicketModel with normalised
 * messages. Three table-driven tests turn JSON text into a value with parse and hand it straight
 * to the static helpers _parseTicketDetail, _asInt and _asBool. The last test, overHttp, goes
 * through getTicketDetail and a scripted panel instead, so it also covers the request and the
 * envelope.
 */
#include "client_fixture.h"

#include "data/datasources/remote/ticket_remote_data_source.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace palvenor::testing;

namespace {

// QJsonDocument accepts only an array or object at the top level, so the text is wrapped in a list
// and its first element returned: 5 is parsed as [5]. Malformed text leaves an empty array and
// yields an undefined value.
QJsonValue parse(const char *json)
{
    const QByteArray wrapped = QByteArray("[") + json + "]";
    return QJsonDocument::fromJson(wrapped).array().first();
}

struct Shape
{
    qint64 id;
    std::optional<QString> subject;
    QList<TicketMessageModel> messages;
};

} // namespace

// The keyring is required only inside overHttp, so the parser tests can run without one.
class TicketDetailTest : public QObject
{
    Q_OBJECT

private slots:
    void shapes_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("subject"); // "-" for absent
        QTest::addColumn<int>("messages");
        QTest::newRow("plain ticket") << R"({"id":2,"subject":"S","message":[]})" << 2LL << "S" << 0;
        // Ids are compared as numbers, so 2.0 matches the asked id 2 and the second ticket is
        // chosen.
        QTest::newRow("list of three picks the asked id")
            << R"([{"id":1,"subject":"A"},{"id":2.0,"subject":"B"},{"id":3,"subject":"C"}])" << 2LL << "B" << 0;
        // The 5 is skipped because it is not an object. The first real ticket is taken and keeps
        // its own id 7 instead of the asked 2.
        QTest::newRow("list without the id picks the first")
            << R"([5,{"id":7,"subject":"A"},{"id":8,"subject":"B"}])" << 7LL << "A" << 0;
        QTest::newRow("single object without id gets the asked id") << R"({"subject":"X"})" << 2LL << "X" << 0;
        QTest::newRow("nested data object") << R"({"data":{"id":2,"subject":"N"}})" << 2LL << "N" << 0;
        QTest::newRow("nested data list") << R"({"data":[{"id":2,"subject":"L"}]})" << 2LL << "L" << 0;
        // Entries of the nested ticket object override outer ones of the same name, so "new"
        // replaces "old".
        QTest::newRow("ticket entries win")
            << R"({"id":2,"subject":"old","ticket":{"subject":"new"}})" << 2LL << "new" << 0;
        // The messages may also come under replies. The 7 is dropped, which leaves two of the
        // three entries.
        QTest::newRow("messages under replies")
            << R"({"id":2,"replies":[{"content":"hi"},7,{"body":"yo"}]})" << 2LL << "-" << 2;
        // Input without any ticket is not an error for the parser: it returns a ticket with the
        // asked id, no subject and an empty message list.
        QTest::newRow("empty list") << "[]" << 2LL << "-" << 0;
        QTest::newRow("a text") << R"("nothing")" << 2LL << "-" << 0;
    }

    void shapes()
    {
        QFETCH(QString, data);
        QFETCH(qint64, id);
        QFETCH(QString, subject);
        QFETCH(int, messages);
        const TicketModel t = TicketRemoteDataSourceImpl::_parseTicketDetail(parse(data.toUtf8().constData()), 2);
        QCOMPARE(t.id, std::optional<qint64>(id));
        QCOMPARE(t.subject, subject == "-" ? std::nullopt : std::optional<QString>(subject));
        // The list must be present even when empty, and the size check below dereferences it.
        QVERIFY(t.message.has_value());
        QCOMPARE(t.message->size(), messages);
    }

    void messageNormalisation_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("isMe"); // -1 absent, 0 false, 1 true
        QTest::addColumn<qint64>("ticketId");
        QTest::addColumn<qint64>("createdAt"); // -1 absent
        // Only is_admin is given, and its meaning is inverted: a message from an admin is not
        // mine, so isMe becomes 0. The ticket id is filled from the asked 2.
        QTest::newRow("content and is_admin 1") << R"({"content":"from support","is_admin":1})"
                                                << "from support" << 0 << 2LL << -1LL;
        QTest::newRow("is_me 1") << R"({"message":"m","is_me":1})"
                                 << "m" << 1 << 2LL << -1LL;
        QTest::newRow("is_me text yes") << R"({"message":"m","is_me":"YES"})"
                                        << "m" << 1 << 2LL << -1LL;
        // A null is_me counts as missing, so the next key decides: isAdmin "false" is negated and
        // gives isMe 1.
        QTest::newRow("is_me null falls to is_admin") << R"({"message":"m","is_me":null,"isAdmin":"false"})"
                                                      << "m" << 1 << 2LL << -1LL;
        QTest::newRow("isMe 0") << R"({"message":"m","isMe":0})"
                                << "m" << 0 << 2LL << -1LL;
        QTest::newRow("is_user text 1") << R"({"text":"t","is_user":"1"})"
                                        << "t" << 1 << 2LL << -1LL;
        // Without a sender key isMe stays absent instead of defaulting to false.
        QTest::newRow("no sender keys") << R"({"message":"m"})"
                                        << "m" << -1 << 2LL << -1LL;
        // A missing text becomes an empty string, not an absent value.
        QTest::newRow("no text at all") << R"({"is_me":true})"
                                        << "" << 1 << 2LL << -1LL;
        // Numbers sent as text are converted, and the message's own ticket id 9 takes precedence
        // over the asked 2.
        QTest::newRow("camel-case ids and times") << R"({"message":"m","ticketId":"9","createdAt":"1700000000"})"
                                                  << "m" << -1 << 9LL << 1700000000LL;
        QTest::newRow("created as a real") << R"({"message":"m","created":1700000000.9})"
                                           << "m" << -1 << 2LL << 1700000000LL;
    }

    void messageNormalisation()
    {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QFETCH(int, isMe);
        QFETCH(qint64, ticketId);
        QFETCH(qint64, createdAt);
        // The surrounding ticket has no id of its own, so the expected 2 can only come from the
        // second argument below.
        const QJsonValue data = parse(("{\"message\":[" + message + "]}").toUtf8().constData());
        const TicketModel t = TicketRemoteDataSourceImpl::_parseTicketDetail(data, 2);
        QCOMPARE(t.message->size(), 1);
        const TicketMessageModel m = t.message->first();
        QCOMPARE(m.message, std::optional<QString>(text));
        QCOMPARE(m.isMe, isMe < 0 ? std::nullopt : std::optional<bool>(isMe == 1));
        QCOMPARE(m.ticketId, std::optional<qint64>(ticketId));
        QCOMPARE(m.createdAt, createdAt < 0 ? std::nullopt : std::optional<qint64>(createdAt));
    }

    void readers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("asInt"); // LLONG_MIN: absent
        QTest::addColumn<bool>("asBool");
        // The smallest qint64 marks "absent", since 0 and negative numbers are real results in
        // this table.
        const qint64 none = std::numeric_limits<qint64>::min();
        QTest::newRow("integer") << "5" << 5LL << true;
        QTest::newRow("zero") << "0" << 0LL << false;
        // The fraction is cut towards zero, giving -3 and not -4; as a flag, any non-zero number
        // here is true.
        QTest::newRow("real truncates") << "-3.9" << -3LL << true;
        // The two readers differ on text: "42" is a valid integer but not one of the words taken
        // as true.
        QTest::newRow("decimal text") << R"("42")" << 42LL << false;
        QTest::newRow("text true") << R"("True")" << none << true;
        QTest::newRow("text no") << R"("no")" << none << false;
        // A JSON boolean is not turned into 1 or 0 by _asInt.
        QTest::newRow("flag") << "true" << none << true;
        QTest::newRow("null") << "null" << none << false;
        QTest::newRow("list") << "[1]" << none << false;
    }

    void readers()
    {
        QFETCH(QString, value);
        QFETCH(qint64, asInt);
        QFETCH(bool, asBool);
        const QJsonValue v = parse(value.toUtf8().constData());
        const auto i = TicketRemoteDataSourceImpl::_asInt(v);
        QCOMPARE(i, asInt == std::numeric_limits<qint64>::min() ? std::nullopt : std::optional<qint64>(asInt));
        QCOMPARE(TicketRemoteDataSourceImpl::_asBool(v), asBool);
    }

    void overHttp()
    {
        PALVENOR_REQUIRE_KEYRING();
        ClientFixture f;
        // Three tickets are returned although one was asked for, so the call must pick id 2
        // itself. Its message has is_admin 1, hence isMe false below.
        f.panel.on(
            "GET", "/api/v1/user/ticket/fetch",
            PanelReply::raw(R"({"data":[{"id":1},{"id":2,"message":[{"content":"c","is_admin":1}]},{"id":3}]})"));
        TicketRemoteDataSourceImpl tickets(*f.api);
        const TicketModel t = await(tickets.getTicketDetail(2));
        QCOMPARE(t.id, std::optional<qint64>(2));
        QCOMPARE(t.message->first().isMe, std::optional<bool>(false));
        QCOMPARE(t.message->first().message, std::optional<QString>("c"));
        QCOMPARE(f.panel.requests().first().query.queryItemValue("id"), QString("2"));

        // Registering the route again changes the answer for the next call. Over HTTP a success
        // without data is an error, whereas the parser alone would return a bare ticket for
        // unusable input.
        f.panel.on("GET", "/api/v1/user/ticket/fetch", PanelReply::raw(R"({"code":0})"));
        QCOMPARE(describe(failureOf(tickets.getTicketDetail(2))),
                 std::make_pair(QString("RemoteException"), QString("errorOperationFailed")));
    }
};

QTEST_GUILESS_MAIN(TicketDetailTest)
#include "tst_ticket_detail.moc"
