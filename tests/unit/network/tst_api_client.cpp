/*
 * Drives ApiClient against an in-process fake panel and checks what goes out, how replies and
 * failures come back and what becomes of the stored token. A test builds a ClientFixture,
 * registers replies with panel.on before it sends, then takes the result with await or the
 * exception with failureOf. describe turns that exception into a pair of kind and message, and the
 * panel's recorded requests show what was really sent. The sign-in tests stack a data source and a
 * repository on the same client. The log tests share g_log and swap the message handler for a
 * while.
 */
#include "client_fixture.h"

#include "core/errors/error_message_mapper.h"
#include "core/utils/panel_text.h"
#include "data/datasources/remote/auth_remote_data_source.h"
#include "data/repositories/auth_repository_impl.h"
#include "data/repositories/session_epoch.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>

using namespace palvenor::testing;

namespace {

// File-wide because a Qt message handler is a plain function with nowhere to carry state. Each log
// test clears the list before it installs capture.
QStringList g_log;
QtMessageHandler g_previous = nullptr;

// Keeps the lines of the network category for the log tests and hands the rest to the handler that
// was there before, so other messages are still treated as usual. Captured lines are not passed
// on.
void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QLatin1String(context.category) == QLatin1String("palvenor.network"))
        g_log << message;
    else if (g_previous)
        g_previous(type, context, message);
}

} // namespace

// The rows and tests without a token rely on a new ClientFixture starting with none stored, so
// each test function makes its own instead of sharing one.
class ApiClientTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once ahead of the other slots, so the keyring requirement is settled before a fixture
    // touches the token store.
    void initTestCase() { PALVENOR_REQUIRE_KEYRING(); }

    // The "-" mark is needed because an empty token is a case of its own: it is stored, unlike "no
    // token", and still must lead to no header.
    void headerRules_data()
    {
        QTest::addColumn<QString>("stored");  // "-" for none
        QTest::addColumn<QByteArray>("sent"); // "-" for no header
        QTest::newRow("no token") << "-" << QByteArray("-");
        QTest::newRow("empty token") << "" << QByteArray("-");
        QTest::newRow("raw token, no scheme") << "abc.DEF-123" << QByteArray("abc.DEF-123");
    }

    void headerRules()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, sent);
        ClientFixture f;
        if (stored != "-")
            f.setToken(stored);
        f.panel.on("GET", "/api/v1/user/info", PanelReply::envelope(QJsonObject{}));
        f.panel.on("POST", "/api/v1/x", PanelReply::envelope(QJsonObject{}));
        // The number 2 and the text "1" both have to arrive as query text, which is checked below.
        await(f.api->get("/api/v1/user/info", {{"page", 2}, {"status", "1"}}));
        await(f.api->post("/api/v1/x", QJsonObject{{"trade_no", "T1"}}));
        const auto requests = f.panel.requests();
        QCOMPARE(requests.size(), 2);
        for (const PanelRequest &r : requests) {
            // A missing header becomes "-" and so matches the column's mark. A header sent with an
            // empty value would come out as "" and fail.
            QCOMPARE(r.authorization.value_or("-"), sent);
            // Both requests must carry the JSON content type, the GET too, although its body is
            // empty.
            QCOMPARE(r.contentType, QByteArray("application/json"));
            QCOMPARE(r.accept, QByteArray("application/json"));
        }
        QCOMPARE(requests[0].method, QString("GET"));
        QCOMPARE(requests[0].query.queryItemValue("page"), QString("2"));
        QCOMPARE(requests[0].query.queryItemValue("status"), QString("1"));
        QCOMPARE(requests[0].body, QByteArray());
        QCOMPARE(requests[1].method, QString("POST"));
        QCOMPARE(requests[1].json().toObject().value("trade_no").toString(), QString("T1"));
    }

    // The client hands on the whole body: a JSON object with its "data" member still in place, and
    // text that is not JSON as a string. The 201 shows that success isn't limited to 200.
    void successHandsTheBodyOn()
    {
        ClientFixture f;
        f.panel.on("GET", "/obj", PanelReply::json(QJsonObject{{"data", QJsonArray{1, 2}}}, 201));
        f.panel.on("GET", "/text", PanelReply::raw("plain words", 200, "text/plain"));
        const ApiReply obj = await(f.api->get("/obj"));
        QCOMPARE(obj.statusCode, 201);
        QCOMPARE(obj.data.toObject().value("data").toArray().size(), 2);
        const ApiReply text = await(f.api->get("/text"));
        QCOMPARE(text.data.toString(), QString("plain words"));
    }

    // A 401 ends the sign-in whatever the body says; a 403 does so only when its message speaks of
    // the token or of an expired login. The other 403 rows keep the token and show a permission
    // text or the mapped message.
    void expiry_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("tokenDeleted");
        // Replaces whatever the panel wrote: the first row sends "Forbidden" under 401 and still
        // expects this text.
        const QString expired = ApiClient::kExpiredText;
        QTest::newRow("401 any body") << 401 << QByteArray(R"({"message":"Forbidden"})") << expired << true;
        QTest::newRow("401 no body") << 401 << QByteArray() << expired << true;
        QTest::newRow("403 with Token") << 403 << QByteArray(R"({"message":"Token is invalid"})") << expired << true;
        QTest::newRow("403 with token") << 403 << QByteArray(R"({"message":"bad token"})") << expired << true;
        QTest::newRow("403 Chinese expiry")
            << 403 << QString::fromUtf8(R"({"message":"未登录或登陆已过期"})").toUtf8() << expired << true;
        QTest::newRow("403 Forbidden") << 403 << QByteArray(R"({"message":"Forbidden"})")
                                       << QString("errorNoPermission") << false;
        // The match looks at the case of the letters: "Token" and "token" count as expiry, "TOKEN"
        // does not and goes through the message mapper.
        QTest::newRow("403 TOKEN in capitals")
            << 403 << QByteArray(R"({"message":"TOKEN"})") << ErrorMessageMapper::map("TOKEN") << false;
        QTest::newRow("403 no message") << 403 << QByteArray("{}") << QString("errorNoPermission") << false;
    }

    void expiry()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, tokenDeleted);
        ClientFixture f;
        f.setToken("tok");
        f.panel.on("GET", "/api/v1/user/info", PanelReply::raw(body, status));
        const auto [kind, text] = describe(failureOf(f.api->get("/api/v1/user/info")));
        // The kind is the same for rows that keep the token, so only the message and the stored
        // token tell an expiry from a plain refusal.
        QCOMPARE(kind, QString("AuthException"));
        QCOMPARE(text, message);
        QCOMPARE(f.token(), tokenDeleted ? std::nullopt : std::optional<QString>("tok"));
    }

    // A request that carried no token (none stored, or one that cannot be
    // sent) has no sign-in to expire: nothing is revoked or deleted.
    void tokenlessExpiryRevokesNothing_data()
    {
        QTest::addColumn<QString>("stored"); // empty: none
        QTest::newRow("none stored") << QString();
        QTest::newRow("not sendable") << QString("bad\ntoken");
    }

    void tokenlessExpiryRevokesNothing()
    {
        QFETCH(QString, stored);
        ClientFixture f;
        if (!stored.isEmpty())
            f.setToken(stored);
        f.panel.on("GET", "/api/v1/user/info", PanelReply::json(QJsonObject{}, 401));
        // Has to exist before the request is made, as a spy counts only the signals sent after it
        // was set up.
        QSignalSpy expired(f.api.get(), &ApiClient::sessionExpired);
        // Registered ahead of the request that causes the warning. It is also a check: Qt Test
        // fails the test if the announced message doesn't come.
        if (!stored.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("control character"));
        QCOMPARE(describe(failureOf(f.api->get("/api/v1/user/info"))).first, QString("AuthException"));
        QCOMPARE(f.panel.requests().first().authorization, std::nullopt);
        // The revoked mark is read from the preferences, apart from the token itself, so both
        // places are checked.
        QVERIFY(!SecureStorageService::isTokenRevoked(*f.prefs));
        QCOMPARE(f.token(), stored.isEmpty() ? std::nullopt : std::optional<QString>(stored));
        QCOMPARE(expired.count(), 0);
    }

    // A 401 may end only the sign-in its own request was sent with. The reply to "old" arrives
    // after "new" has been stored, and "new" must survive it.
    void slowExpiryLeavesANewerSignIn()
    {
        ClientFixture f;
        f.setToken("old");
        f.panel.on("GET", "/api/v1/user/info", PanelReply::json(QJsonObject{}, 401).after(300));
        auto pending = f.api->get("/api/v1/user/info");
        // Waits until the panel has the request, so "old" is already on its way. Storing "new" any
        // earlier could let this request carry the new token, and the test would prove nothing.
        QTRY_COMPARE(f.panel.requests().size(), 1);
        QCOMPARE(f.panel.requests().first().authorization, std::optional<QByteArray>("old"));
        f.setToken("new"); // a fresh sign-in while the old request is still out
        QCOMPARE(describe(failureOf(std::move(pending))).first, QString("AuthException"));
        QCOMPARE(f.token(), std::optional<QString>("new"));
    }

    // Statuses 400 and 422 give a ValidationException, the others listed here a ServerException.
    // Without a usable message the text comes from the status; with one it comes from the mapper,
    // except for 502, where the status wins.
    void failingStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString unavailable = ApiClient::kUnavailableText;
        QTest::newRow("422 no message") << 422 << QByteArray("{}") << "ValidationException"
                                        << "errorValidationFailed";
        QTest::newRow("400 no message") << 400 << QByteArray("{}") << "ValidationException"
                                        << "errorBadRequest";
        QTest::newRow("404 no message") << 404 << QByteArray("{}") << "ServerException"
                                        << "errorResourceNotFound";
        QTest::newRow("418 no message") << 418 << QByteArray("{}") << "ServerException"
                                        << "errorOperationFailed";
        QTest::newRow("429 no message") << 429 << QByteArray() << "ServerException"
                                        << "errorTooManyRequests";
        // Valid JSON but no object, so there is no message to find, even though the list holds a
        // text the mapper is given in a later row.
        QTest::newRow("500 list body") << 500 << QByteArray(R"(["Server error"])") << "ServerException"
                                       << "errorServerBusy";
        QTest::newRow("504 text body") << 504 << QByteArray("gateway down") << "ServerException"
                                       << "errorGatewayTimeout";
        QTest::newRow("500 with message") << 500 << QByteArray(R"({"message":"Server error"})") << "ServerException"
                                          << ErrorMessageMapper::map("Server error");
        QTest::newRow("422 with message") << 422 << QByteArray(R"({"message":"Invalid email format"})")
                                          << "ValidationException" << ErrorMessageMapper::map("Invalid email format");
        // The same message is mapped under 422 in the row above; here the fixed text for an
        // unavailable panel must replace it.
        QTest::newRow("502 with message")
            << 502 << QByteArray(R"({"message":"Invalid email format"})") << "ServerException" << unavailable;
        QTest::newRow("503 no message") << 503 << QByteArray("{}") << "ServerException" << unavailable;
        QTest::newRow("Chinese message kept")
            << 500 << QString::fromUtf8(R"({"message":"节点不存在"})").toUtf8() << "ServerException"
            << ErrorMessageMapper::map(QString::fromUtf8("节点不存在"));
        // A long message is cut before anything reads it: the mapper's rules
        // see only its start, and a message the rules pass on reaches the
        // screen cut.
        const QString longChinese = QString::fromUtf8("节点不存在").repeated(100);
        const QByteArray longChineseBody = "{\"message\":\"" + longChinese.toUtf8() + "\"}";
        // The message has 5 x 100 = 500 characters. Expected are its first kLineLimit - 1
        // characters and the cut mark, which makes kLineLimit in all.
        QTest::newRow("long message cut") << 500 << longChineseBody << "ServerException"
                                          << longChinese.left(paneltext::kLineLimit - 1) + QChar(paneltext::kCutMark);
        // The known phrase comes after 300 filler characters, beyond the cut, so the mapper can't
        // recognise it and the general text is expected.
        const QByteArray lateWords = "{\"message\":\"" + QByteArray(300, 'x') + " Invalid email format\"}";
        QTest::newRow("words past the cut") << 422 << lateWords << "ValidationException"
                                            << "errorOperationFailed";
        // Of a failing body only the start is kept: a body past that is no
        // JSON, and the status alone tells the failure.
        const QByteArray huge = "{\"message\":\"Invalid email format\",\"trace\":\"" +
                                QByteArray(ApiClient::kMaxFailureBodyBytes, 'x') + "\"}";
        // The message stands at the very front of the body and still isn't picked out of the cut
        // text: the result is the same as for "{}" under 422.
        QTest::newRow("failing body past the kept start") << 422 << huge << "ValidationException"
                                                          << "errorValidationFailed";
    }

    void failingStatus()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        ClientFixture f;
        f.setToken("tok");
        f.panel.on("POST", "/p", PanelReply::raw(body, status));
        const auto [k, m] = describe(failureOf(f.api->post("/p", QJsonObject{})));
        QCOMPARE(k, kind);
        QCOMPARE(m, message);
        // None of these failures has to do with the sign-in, so the token must still be there
        // after each of them.
        QCOMPARE(f.token(), std::optional<QString>("tok"));
    }

    void transportFailures()
    {
        // The inactivity limit of 250 ms is short enough for the silent reply to end soon and long
        // enough for the one delayed by 100 ms to get through.
        ClientFixture f(std::chrono::milliseconds(250));
        // Refused: a port that was free a moment ago.
        quint16 closedPort = 0;
        {
            // Port 0 lets the system choose a free port. The inner scope closes the server again,
            // so nothing listens there when the client connects.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            closedPort = probe.serverPort();
        }
        ApiClient refused(*f.tokens, QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
        QCOMPARE(describe(failureOf(refused.get("/api/v1/user/info"))),
                 std::make_pair(QString("NetworkException"), ApiClient::kNetworkText));

        f.panel.on("GET", "/silent", PanelReply::never());
        QElapsedTimer t;
        t.start();
        QCOMPARE(describe(failureOf(f.api->get("/silent"))),
                 std::make_pair(QString("TimeoutException"), ApiClient::kTimeoutText));
        // The limit is 250 ms; the wide margin leaves room for a slow machine and still shows that
        // the wait was cut off.
        QVERIFY(t.elapsed() < 2000);

        // A slow but steady reply is no timeout.
        f.panel.on("GET", "/slow", PanelReply::json(QJsonObject{}).after(100));
        QCOMPARE(await(f.api->get("/slow")).statusCode, 200);

        // A lost connection has to count as a network failure, not as a timeout.
        f.panel.on("GET", "/drop", PanelReply::drop());
        QCOMPARE(describe(failureOf(f.api->get("/drop"))).first, QString("NetworkException"));

        // No base URL: every call fails in the client, as a plain AppException.
        ApiClient noHost(*f.tokens, QString());
        const auto [kind, message] = describe(failureOf(noHost.get("/api/v1/user/info")));
        QCOMPARE(kind, QString("AppException"));
        // Only the start of the message is fixed here; on a mismatch the whole text is printed.
        QVERIFY2(message.startsWith("No host specified"), qPrintable(message));
    }

    // A body over the cap is not handed on, whether its size is declared
    // up front or only shows as it arrives.
    void oversizedReplyFails_data()
    {
        QTest::addColumn<bool>("declared");
        QTest::addColumn<int>("status");
        QTest::newRow("declared length") << true << 200;
        QTest::newRow("no length, ends at close") << false << 200;
        // The size wins over the status: a 500 would otherwise give a ServerException, but this
        // row expects the same result as the two with 200.
        QTest::newRow("failing status, no length") << false << 500;
    }

    void oversizedReplyFails()
    {
        QFETCH(bool, declared);
        QFETCH(int, status);
        // The panel shares this thread: writing 32 MB on a loaded machine
        // may keep it silent for a while, which is no timeout here.
        ClientFixture f(std::chrono::milliseconds(30000));
        // One byte past the cap, the smallest body that has to be refused.
        QByteArray big(ApiClient::kMaxReplyBytes + 1, 'x');
        PanelReply reply = PanelReply::raw(big, status, "text/plain");
        // Lets go of this function's hold on the large buffer; the reply keeps its own body to
        // send.
        big.clear();
        if (!declared)
            reply = reply.withoutLength();
        f.panel.on("GET", "/big", reply);
        QCOMPARE(describe(failureOf(f.api->get("/big"))),
                 std::make_pair(QString("AppException"), ApiClient::kTooLargeText));
        // The client still works afterwards.
        f.panel.on("GET", "/small", PanelReply::json(QJsonObject{{"ok", true}}));
        // A new request has to get its own reply, untouched by what was left of the refused one.
        QCOMPARE(await(f.api->get("/small")).data.toObject().value("ok").toBool(), true);
    }

    // A sign-in reply with a token past the cap fails and stores nothing.
    void oversizedSignInStoresNoToken()
    {
        ClientFixture f(std::chrono::milliseconds(30000));
        SessionEpoch session;
        AuthRemoteDataSourceImpl remote(*f.api);
        AuthRepositoryImpl auth(remote, *f.tokens, *f.prefs, session);
        // The token value alone is as long as the cap, so the JSON around it takes the body over.
        f.panel.on("POST", "/api/v1/passport/auth/login",
                   PanelReply::raw(R"({"data":{"token":")" + QByteArray(ApiClient::kMaxReplyBytes, 'a') + R"("}})"));
        // The size failure must come through the repository as it is, not turned into a general
        // sign-in failure.
        QCOMPARE(describe(failureOf(auth.login("a@x.net", "pw"))),
                 std::make_pair(QString("AppException"), ApiClient::kTooLargeText));
        QCOMPARE(f.token(), std::nullopt);
    }

    // A token with a line break or another control character would put
    // headers of the panel's choosing into every signed-in request.
    void controlCharacterTokens_data()
    {
        // These rows serve two tests: tokens that arrive in a sign-in reply and tokens that are
        // already stored.
        QTest::addColumn<QString>("token");
        QTest::newRow("CR LF") << "tok\r\nX-Evil: 1";
        QTest::newRow("LF alone") << "tok\nX-Evil: 1";
        QTest::newRow("CR alone") << "tok\rX-Evil: 1";
        // Put together with QChar(0) because a plain C string would end at the NUL and lose the
        // rest.
        QTest::newRow("NUL") << QString("tok") + QChar(0) + "X-Evil: 1";
        QTest::newRow("tab") << "tok\tX-Evil: 1";
        // The escape stops after 7f because the X that follows is no hex digit.
        QTest::newRow("DEL") << "tok\x7fX-Evil: 1";
        // U+0085 lies outside ASCII, so the rule has to cover more than the low control characters
        // and DEL.
        QTest::newRow("C1 next line") << QString::fromUtf8("tok\u0085X-Evil: 1");
    }

    // The sign-in refuses such a token and stores nothing.
    void controlCharacterTokens()
    {
        QFETCH(QString, token);
        ClientFixture f;
        SessionEpoch session;
        AuthRemoteDataSourceImpl remote(*f.api);
        AuthRepositoryImpl auth(remote, *f.tokens, *f.prefs, session);
        // Both members carry the bad token, so the sign-in can't fall back from one to a usable
        // value in the other.
        f.panel.on("POST", "/api/v1/passport/auth/login",
                   PanelReply::envelope(QJsonObject{{"token", token}, {"auth_data", token}}));
        f.panel.on("GET", "/api/v1/user/info", PanelReply::envelope(QJsonObject{}));
        // The reply itself is a success; it is the token in it that makes the sign-in fail.
        QCOMPARE(describe(failureOf(auth.login("a@x.net", "pw"))),
                 std::make_pair(QString("RemoteException"), QString("errorLoginFailed")));
        QCOMPARE(f.token(), std::nullopt);
        await(f.api->get("/api/v1/user/info"));
        // Picked by path, as the panel has recorded the sign-in request as well.
        const PanelRequest sent = f.panel.requestsTo("/api/v1/user/info").first();
        QCOMPARE(sent.authorization, std::nullopt);
        // If the CR LF row were sent as it stands, the text after the break would arrive as a
        // header of its own.
        QVERIFY(!sent.headerNames.contains("x-evil"));
    }

    // One already in the store (kept by an older build) is not sent either.
    void storedControlCharacterTokenIsNotSent()
    {
        QFETCH(QString, token);
        ClientFixture f;
        // Stores the token directly, without a sign-in that would refuse it, so the check made
        // when sending is the one under test.
        f.setToken(token);
        f.panel.on("GET", "/api/v1/user/info", PanelReply::envelope(QJsonObject{}));
        // The request still goes out and succeeds; only the header is left off.
        await(f.api->get("/api/v1/user/info"));
        const PanelRequest sent = f.panel.requests().first();
        QCOMPARE(sent.authorization, std::nullopt);
        QVERIFY2(!sent.headerNames.contains("x-evil"), sent.headerNames.join(", ").constData());
    }
    // Qt Test finds the rows by the test's name with _data, so the shared rows need this second
    // name.
    void storedControlCharacterTokenIsNotSent_data() { controlCharacterTokens_data(); }

    // The inactivity limit restarts with every byte; the deadline does not.
    void trickledReplyEndsAtTheDeadline()
    {
        // The inactivity limit is 1 s and the deadline 2 s, so the time at which a request ends
        // tells which of the two ended it.
        ClientFixture f(std::chrono::milliseconds(1000));
        f.api->setDeadline(std::chrono::milliseconds(2000));
        // Steady and done well before the deadline: read.
        f.panel.on("GET", "/steady", PanelReply::raw("{}").trickled(100));
        // Two bytes at 100 ms each take about 0.2 s, well inside both limits.
        QCOMPARE(await(f.api->get("/steady")).statusCode, 200);

        // One byte every 300 ms for 30 s: never silent for the inactivity
        // limit, so only the deadline ends it.
        f.panel.on("GET", "/trickle", PanelReply::raw(QByteArray(100, ' ')).trickled(300));
        QElapsedTimer t;
        t.start();
        QCOMPARE(describe(failureOf(f.api->get("/trickle"))),
                 std::make_pair(QString("TimeoutException"), ApiClient::kTimeoutText));
        // The lower bound sits just under the 2 s deadline to allow for timer slack and rules out
        // the 1 s limit. The upper one is far below the 30 s the full reply would take.
        QVERIFY2(t.elapsed() >= 1900 && t.elapsed() < 8000, qPrintable(QString::number(t.elapsed())));
    }

    // A redirect to another origin must fail before anything is sent there, and one within the
    // panel is followed with the token still attached.
    void redirectsStayOnThePanelsOrigin()
    {
        ClientFixture f;
        f.setToken("secret-token");
        FakePanel elsewhere;
        elsewhere.listen();
        elsewhere.on("GET", "/steal", PanelReply::envelope(QJsonObject{}));
        PanelReply away = PanelReply::raw("", 302);
        away.headers << qMakePair(QByteArray("Location"), (elsewhere.baseUrl() + "/steal").toUtf8());
        f.panel.on("GET", "/away", away);
        PanelReply home = PanelReply::raw("", 302);
        home.headers << qMakePair(QByteArray("Location"), QByteArray("/here"));
        f.panel.on("GET", "/home", home);
        f.panel.on("GET", "/here", PanelReply::envelope(QJsonObject{{"ok", true}}));

        QVERIFY(failureOf(f.api->get("/away")) != nullptr);
        // No request at all may reach the other panel, with or without a token; the kind of the
        // failure is left open.
        QVERIFY(elsewhere.requests().isEmpty());

        const ApiReply r = await(f.api->get("/home"));
        QCOMPARE(r.data.toObject().value("data").toObject().value("ok").toBool(), true);
        // Looks at the second request, the one made after the redirect, not at the one for /home.
        QCOMPARE(f.panel.requestsTo("/here").first().authorization, std::optional<QByteArray>("secret-token"));
    }

    // The base URL changes between two runs: the second panel never sees
    // the first panel's token, and that token is gone (signed out).
    void tokenNeverReachesAnotherPanel()
    {
        ClientFixture f;
        f.panel.on("GET", "/api/v1/user/info", PanelReply::envelope(QJsonObject{}));
        f.setToken("first-panel-token");
        // Shows that the token is stored and sent to its own panel; without this the later checks
        // could pass for want of a token.
        await(f.api->get("/api/v1/user/info"));
        QCOMPARE(f.panel.requests().first().authorization, std::optional<QByteArray>("first-panel-token"));

        FakePanel second;
        second.listen();
        second.on("GET", "/api/v1/user/info", PanelReply::envelope(QJsonObject{}));
        // Same preferences and same service name as the first store, with only the base URL
        // changed, as after a restart with a new setting.
        SecureStorageService tokens(*f.prefs, f.tokens->serviceName(), second.baseUrl());
        ApiClient api(tokens, second.baseUrl());
        AuthRemoteDataSourceImpl remote(api);
        SessionEpoch session;
        AuthRepositoryImpl auth(remote, tokens, *f.prefs, session);
        QCOMPARE(await(auth.isLoggedIn()), false);
        await(api.get("/api/v1/user/info"));
        QCOMPARE(second.requests().size(), 1);
        QCOMPARE(second.requests().first().authorization, std::nullopt);

        // Back on the first panel the token is not there any more.
        QCOMPARE(f.token(), std::nullopt);
        // f.api still points at the first panel, and the new request must go out without a header;
        // last() picks it rather than the signed-in one from the start.
        await(f.api->get("/api/v1/user/info"));
        QCOMPARE(f.panel.requests().last().authorization, std::nullopt);
    }

    // A client pointed elsewhere than its token store's panel sends no token
    // and leaves the stored one alone, even when it is refused.
    void clientForAnotherPanelSendsNoToken()
    {
        ClientFixture f;
        f.setToken("tok");
        FakePanel elsewhere;
        elsewhere.listen();
        elsewhere.on("GET", "/api/v1/user/info", PanelReply::json(QJsonObject{}, 401));
        // The store belongs to the fixture's panel while the client talks to the other one, so the
        // two base URLs disagree.
        ApiClient misdirected(*f.tokens, elsewhere.baseUrl());
        QCOMPARE(describe(failureOf(misdirected.get("/api/v1/user/info"))).first, QString("AuthException"));
        QCOMPARE(elsewhere.requests().first().authorization, std::nullopt);
        // A 401 deletes the token its request carried. This request carried none, so the stored
        // one stays.
        QCOMPARE(f.token(), std::optional<QString>("tok"));
    }

    void logLines()
    {
        ClientFixture f;
        f.setToken("secret-token");
        f.api->setLoggingEnabled(true);
        // Debug output of the category has to be switched on here as well, or the lines could be
        // dropped before they reach the handler.
        QLoggingCategory::setFilterRules("palvenor.network.debug=true");
        g_log.clear();
        // The returned handler is needed twice: capture forwards foreign messages to it, and it is
        // put back afterwards.
        g_previous = qInstallMessageHandler(capture);
        f.panel.on("GET", "/api/v1/user/info", PanelReply::envelope(QJsonObject{}));
        f.panel.on("POST", "/api/v1/user/order/save", PanelReply::json(QJsonObject{{"message", "Oops"}}, 404));
        await(f.api->get("/api/v1/user/info"));
        failureOf(f.api->post("/api/v1/user/order/save", QJsonObject{{"plan_id", 1}}));
        // Put back before the checks, because a failing QCOMPARE leaves the function and capture
        // would stay installed for the tests that follow.
        qInstallMessageHandler(g_previous);

        // value() gives an empty string for an index that isn't there, so a log that is too short
        // fails the comparison instead of reading past the end.
        QCOMPARE(g_log.value(0), QString::fromUtf8("🌐 GET /api/v1/user/info"));
        QCOMPARE(g_log.value(1), QString::fromUtf8("✅ 200 /api/v1/user/info"));
        QCOMPARE(g_log.value(2), QString::fromUtf8("🌐 POST /api/v1/user/order/save"));
        QCOMPARE(g_log.value(3), QString::fromUtf8("❌ ERROR[404] => PATH: /api/v1/user/order/save"));
        QVERIFY(g_log.value(4).startsWith("Message: "));
        QCOMPARE(g_log.value(5), QString(R"(Response Data: {"message":"Oops"})"));
        // Two lines for the successful call and four for the failed one: request, error, message
        // and data.
        QCOMPARE(g_log.size(), 6);
        // The token was stored for both calls, yet it must not show up in any of the lines.
        for (const QString &line : std::as_const(g_log))
            QVERIFY(!line.contains("secret-token"));
    }

    // A large failing body goes to the log as its start only.
    void logLinesKeepALargeBodyShort()
    {
        ClientFixture f;
        f.api->setLoggingEnabled(true);
        QLoggingCategory::setFilterRules("palvenor.network.debug=true");
        g_log.clear();
        g_previous = qInstallMessageHandler(capture);
        const QString large(100000, QLatin1Char('x'));
        f.panel.on("GET", "/api/v1/user/info", PanelReply::json(QJsonObject{{"message", large}}, 500));
        failureOf(f.api->get("/api/v1/user/info"));
        qInstallMessageHandler(g_previous);

        // With a single failed request the lines are 0 request, 1 error, 2 message and 3 data.
        const QString data = g_log.value(3);
        QVERIFY(data.startsWith(QStringLiteral("Response Data: {\"message\":\"xxx")));
        QVERIFY(data.endsWith(QStringLiteral(" more characters)")));
        // The body has over 100000 characters; the bound leaves room for the kept start, the label
        // and the closing note on how many were left out.
        QVERIFY(data.size() < 4200);
    }
};

// Runs on a QCoreApplication: the client and the panel need an event loop, but no display.
QTEST_GUILESS_MAIN(ApiClientTest)
#include "tst_api_client.moc"
