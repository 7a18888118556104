// The demo panel's support tickets, invitation codes and password reset keep
// state like a panel: a ticket gets support's answer a little after the user
// writes, a closed ticket takes no reply, a new code comes first, and a reset
// password replaces the old one.
#include "demo_panel.h"
#include "fake_panel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

using namespace palvenor::testing;

// Drives the demo over real HTTP. Every test starts signed in against a new DemoPanel, so ticket
// 1, the first invitation code and the original password are back in place whatever the test
// before it changed.
class DemoSupportTest : public QObject
{
    Q_OBJECT

    QNetworkAccessManager m_nam;
    // Declared before the demo that refers to it, so it is destroyed after it. The same listening
    // panel serves all tests of the class.
    FakePanel m_panel;
    std::unique_ptr<DemoPanel> m_demo;
    // The auth_data of the latest signIn(). While it is empty, send() leaves the Authorization
    // header out altogether.
    QByteArray m_token;

    // The status and the envelope's "data" (or the whole body without one).
    std::pair<int, QJsonValue> send(const QByteArray &method, const QString &pathAndQuery, const QJsonObject &body = {})
    {
        QNetworkRequest request(QUrl(m_panel.baseUrl() + pathAndQuery));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (!m_token.isEmpty())
            request.setRawHeader("Authorization", m_token);
        // An empty object is sent as no body at all, not as "{}", which suits the GET calls that
        // pass none.
        QNetworkReply *reply =
            m_nam.sendCustomRequest(request, method, body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson());
        // The spy is attached before the event loop runs again, so the end of the request cannot
        // be missed. A timeout ends the whole run, because this helper has to return a value and
        // cannot use the QVERIFY macros.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!finished.wait(5000))
            qFatal("no answer");
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        // The test is for the key, not its value, so an envelope with "data": null gives null. An
        // answer that is not a JSON object comes back as an empty object.
        return {status, answer.contains("data") ? answer.value("data") : QJsonValue(answer)};
    }

    int signIn(const QString &password)
    {
        // The login itself must go out without an older token. After a refused login the token
        // stays empty, so later calls are made as a signed-out user.
        m_token.clear();
        const auto [status, data] =
            send("POST", "/api/v1/passport/auth/login", {{"email", DemoPanel::kEmail}, {"password", password}});
        m_token = data.toObject().value("auth_data").toString().toUtf8();
        return status;
    }

    QJsonObject ticket(qint64 id)
    {
        return send("GET", QStringLiteral("/api/v1/user/ticket/fetch?id=%1").arg(id)).second.toObject();
    }

private slots:
    void init()
    {
        m_panel.clearRoutes();
        // Only the first test starts the server. Later ones find a port other than 0 and keep
        // using it, with the routes cleared above and set up again by the new demo.
        QVERIFY(m_panel.port() != 0 || m_panel.listen() != 0);
        // A fixed time in epoch seconds, so the demo is not built on the clock of the machine
        // running the test.
        m_demo = std::make_unique<DemoPanel>(m_panel, 1700000000);
        QCOMPARE(signIn(QString::fromLatin1(DemoPanel::kPassword)), 200);
    }

    void supportAnswersANewTicket()
    {
        // Without an "id" this path opens a new ticket; with one, as in the tests below, it writes
        // to an existing ticket.
        QCOMPARE(send("POST", "/api/v1/user/ticket/save", {{"subject", "Help"}, {"message", "Hi"}, {"level", 2}}).first,
                 200);
        const QJsonArray list = send("GET", "/api/v1/user/ticket/fetch").second.toArray();
        // Newest first, without conversations.
        const QJsonObject created = list.first().toObject();
        QCOMPARE(created.value("subject").toString(), QStringLiteral("Help"));
        QVERIFY(!created.contains("message"));
        const qint64 id = created.value("id").toInteger();
        QCOMPARE(ticket(id).value("message").toArray().size(), 1);

        // The macro evaluates its expression again on each try, so every try is a new request. The
        // extra 3000 ms leave room for a slow machine beyond the reply delay itself.
        QTRY_COMPARE_WITH_TIMEOUT(ticket(id).value("message").toArray().size(), 2, DemoPanel::kSupportReplyMs + 3000);
        const QJsonObject answer = ticket(id).value("message").toArray().last().toObject();
        // The default of true makes a missing "is_me" fail here instead of passing as false.
        QCOMPARE(answer.value("is_me").toBool(true), false);
        QVERIFY(!answer.value("message").toString().isEmpty());
    }

    void answerIsNewUntilRead()
    {
        // Ticket 1 comes with the demo data. The list is newest first, so the lambda below finds
        // it at the end.
        QCOMPARE(send("POST", "/api/v1/user/ticket/save", {{"id", 1}, {"message", "Still slow"}}).first, 200);
        const auto replyStatus = [this] {
            return send("GET", "/api/v1/user/ticket/fetch").second.toArray().last().toObject().value("reply_status");
        };
        QCOMPARE(replyStatus().toInt(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(replyStatus().toInt(), 1, DemoPanel::kSupportReplyMs + 3000);
        // Fetching the ticket by its id is what marks the answer as read. The result is not
        // needed, only that effect.
        ticket(1);
        QCOMPARE(replyStatus().toInt(), 0);
    }

    void closedTicketTakesNoReply()
    {
        QCOMPARE(send("POST", "/api/v1/user/ticket/close", {{"id", 1}}).first, 200);
        QCOMPARE(ticket(1).value("status").toInt(), 1);
        QCOMPARE(send("POST", "/api/v1/user/ticket/save", {{"id", 1}, {"message", "Hello?"}}).first, 400);
    }

    void newInviteCodeComesFirst()
    {
        // This call creates a code although it is a GET. The list then holds two: the new one and
        // the demo's own PALV3N.
        QCOMPARE(send("GET", "/api/v1/user/invite/save").first, 200);
        const QJsonArray codes = send("GET", "/api/v1/user/invite/fetch").second.toObject().value("codes").toArray();
        QCOMPARE(codes.size(), 2);
        QVERIFY(codes.first().toObject().value("code").toString() != QStringLiteral("PALV3N"));
        QCOMPARE(codes.last().toObject().value("code").toString(), QStringLiteral("PALV3N"));
    }

    void passwordReset()
    {
        // Someone who forgot the password has no session, so the reset calls go out without a
        // token.
        m_token.clear();
        const QJsonObject wrongCode{{"email", DemoPanel::kEmail}, {"email_code", "000000"}, {"password", "newpass88"}};
        QCOMPARE(send("POST", "/api/v1/passport/auth/forget", wrongCode).first, 400);
        const QJsonObject tooShort{
            {"email", DemoPanel::kEmail}, {"email_code", DemoPanel::kEmailCode}, {"password", "short"}};
        // A wrong code gives 400 and a password that is too short gives 422, so a client can tell
        // the two apart. The sign-in after them shows that neither refused attempt changed the
        // password.
        QCOMPARE(send("POST", "/api/v1/passport/auth/forget", tooShort).first, 422);
        QCOMPARE(signIn(QString::fromLatin1(DemoPanel::kPassword)), 200);

        const QJsonObject good{
            {"email", DemoPanel::kEmail}, {"email_code", DemoPanel::kEmailCode}, {"password", "newpass88"}};
        QCOMPARE(send("POST", "/api/v1/passport/auth/forget", good).first, 200);
        // Both sign-ins are needed: the first shows that the old password stopped working, the
        // second that the new one took its place.
        QCOMPARE(signIn(QString::fromLatin1(DemoPanel::kPassword)), 400);
        QCOMPARE(signIn(QStringLiteral("newpass88")), 200);
    }
};

QTEST_GUILESS_MAIN(DemoSupportTest)
#include "tst_demo_support.moc"
