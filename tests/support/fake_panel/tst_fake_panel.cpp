/*
 * Checks the fake panel through real HTTP requests, from single routes up to the demo panel built
 * on them. A test registers a reply for a method and path, asks for it through one shared send()
 * helper, and then looks at the client's result or at the requests the panel recorded. The replies
 * cover odd statuses, delays, dropped connections and the ways of ending a body. The last test
 * signs in to the demo panel and then opens plain TCP connections to the nodes it lists.
 */
#include "demo_panel.h"
#include "fake_panel.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace palvenor::testing;

// Each test builds its own panel, so routes and recorded requests never carry over; only the
// client's network manager is shared.
class FakePanelTest : public QObject
{
    Q_OBJECT

    struct Result
    {
        // Kept beside the status because a dropped or aborted request has no HTTP status at all;
        // the status is then 0.
        QNetworkReply::NetworkError error;
        int status;
        QByteArray body;
    };

    QNetworkAccessManager m_nam;

    Result send(FakePanel &panel, const QByteArray &method, const QString &pathAndQuery, const QByteArray &body = {},
                const QByteArray &authorization = {}, int abortAfterMs = 0)
    {
        QNetworkRequest request(QUrl(panel.baseUrl() + pathAndQuery));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (!authorization.isEmpty())
            request.setRawHeader("Authorization", authorization);
        QNetworkReply *reply = m_nam.sendCustomRequest(request, method, body);
        // With the reply as context, the timer is dropped if the reply is deleted first. An abort
        // also emits finished, so the wait below ends normally and the caller sees the cancelled
        // error.
        if (abortAfterMs > 0)
            QTimer::singleShot(abortAfterMs, reply, &QNetworkReply::abort);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!finished.wait(5000))
            qFatal("no answer");
        // The body has to be read before the reply is released; the result then holds its own
        // copies.
        Result r{reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
        reply->deleteLater();
        return r;
    }

private slots:
    void recordsWhatWasAsked()
    {
        FakePanel panel;
        QVERIFY(panel.listen() != 0);
        panel.on("POST", "/api/v1/x", PanelReply::envelope(QJsonObject{{"a", 1}}, 0));
        // The route was registered without a query, so this also shows that only the path picks
        // the route while the query is kept in the record.
        const Result r = send(panel, "POST", "/api/v1/x?page=2&status=1", R"({"k":"v"})", "tok");
        QCOMPARE(r.status, 200);
        QCOMPARE(QJsonDocument::fromJson(r.body).object().value("data").toObject().value("a").toInt(), 1);
        QCOMPARE(panel.requests().size(), 1);
        const PanelRequest req = panel.requests().first();
        QCOMPARE(req.method, QString("POST"));
        QCOMPARE(req.path, QString("/api/v1/x"));
        QCOMPARE(req.query.queryItemValue("page"), QString("2"));
        // The header is optional in the record: a request without one gives nullopt, as the GET
        // below shows, which differs from an empty value.
        QCOMPARE(req.authorization, std::optional<QByteArray>("tok"));
        QCOMPARE(req.json().toObject().value("k").toString(), QString("v"));

        // No GET route exists for this path, yet the request is recorded as the second one.
        send(panel, "GET", "/api/v1/x");
        QCOMPARE(panel.requests().at(1).authorization, std::nullopt);
        QCOMPARE(send(panel, "GET", "/nowhere").status, 404);
    }

    void answersAnyStatusAndBody()
    {
        FakePanel panel;
        panel.listen();
        panel.on("GET", "/teapot", PanelReply::raw("not json {", 418, "text/plain"));
        const Result r = send(panel, "GET", "/teapot");
        QCOMPARE(r.status, 418);
        QCOMPARE(r.body, QByteArray("not json {"));
    }

    void delaysDropsAndSilence()
    {
        FakePanel panel;
        panel.listen();
        panel.on("GET", "/slow", PanelReply::json(QJsonObject{{"ok", true}}).after(150));
        panel.on("GET", "/drop", PanelReply::drop());
        panel.on("GET", "/never", PanelReply::never());
        QElapsedTimer t;
        t.start();
        QCOMPARE(send(panel, "GET", "/slow").status, 200);
        // 10 ms less than the delay asked for, because a coarse Qt timer may fire up to 5 percent
        // early, which is 7.5 ms of 150.
        QVERIFY(t.elapsed() >= 140);
        QVERIFY(send(panel, "GET", "/drop").error != QNetworkReply::NoError);
        // The cancelled error comes from the test's own abort after 200 ms, so it proves that the
        // panel had neither answered nor closed by then.
        QCOMPARE(send(panel, "GET", "/never", {}, {}, 200).error, QNetworkReply::OperationCanceledError);
        // A delayed answer to a client that went away is no harm.
        panel.on("GET", "/slow", PanelReply::json(QJsonObject{}).after(100));
        // The client leaves after 20 ms while the answer is due at 100 ms. The wait that follows
        // keeps the panel alive and the event loop running past that moment; without it the panel
        // would be gone before the late answer was tried.
        send(panel, "GET", "/slow", {}, {}, 20);
        QTest::qWait(150);
    }

    // Each way of ending a body gives the client the same bytes.
    void bodyFraming_data()
    {
        QTest::addColumn<PanelReply>("reply");
        QTest::addColumn<QByteArray>("body");
        // 204803 bytes, far more than one network read usually brings. The different ending would
        // show a body cut off at the tail.
        const QByteArray text = QByteArray(200 * 1024, 'a') + "end";
        QTest::newRow("length") << PanelReply::raw(text) << text;
        QTest::newRow("chunked") << PanelReply::raw(text).inChunks() << text;
        QTest::newRow("ends at close") << PanelReply::raw(text).withoutLength() << text;
        // With nothing to send, the chunked body consists of its closing chunk alone.
        QTest::newRow("empty, chunked") << PanelReply::raw({}).inChunks() << QByteArray();
        // 307207 bytes. The odd 7 keeps the size from being a multiple of 1024, so a last partial
        // block has to be right too.
        const QByteArray filler(300 * 1024 + 7, 'x');
        QTest::newRow("filler, length") << PanelReply::filler(filler.size()) << filler;
        QTest::newRow("filler, chunked") << PanelReply::filler(filler.size()).inChunks() << filler;
        QTest::newRow("filler, ends at close") << PanelReply::filler(filler.size()).withoutLength() << filler;
    }

    void bodyFraming()
    {
        QFETCH(PanelReply, reply);
        QFETCH(QByteArray, body);
        FakePanel panel;
        panel.listen();
        panel.on("GET", "/body", reply);
        const Result r = send(panel, "GET", "/body");
        // Matters most for the body that ends at close: the client must take the closed connection
        // as the normal end, not as an error.
        QCOMPARE(r.error, QNetworkReply::NoError);
        QCOMPARE(r.status, 200);
        // Compared first so that a failure reports the two sizes; the contents are then checked
        // without printing them.
        QCOMPARE(r.body.size(), body.size());
        QVERIFY(r.body == body);
    }

    void demoPanelNeedsASignIn()
    {
        FakePanel panel;
        panel.listen();
        DemoPanel demo(panel, 1700000000);
        // Asked without an Authorization header, before any sign-in.
        QCOMPARE(send(panel, "GET", "/api/v1/user/info").status, 403);
        const Result login = send(panel, "POST", "/api/v1/passport/auth/login",
                                  R"({"email":"demo@palvenor.app","password":"demo1234"})");
        // The auth_data value goes back unchanged as the Authorization header, with no prefix
        // added.
        const QByteArray token = QJsonDocument::fromJson(login.body)
                                     .object()
                                     .value("data")
                                     .toObject()
                                     .value("auth_data")
                                     .toString()
                                     .toUtf8();
        QVERIFY(!token.isEmpty());
        const Result servers = send(panel, "GET", "/api/v1/user/server/fetch", {}, token);
        const QJsonArray nodes = QJsonDocument::fromJson(servers.body).object().value("data").toArray();
        // Also keeps the loops below from passing on an empty list.
        QVERIFY(nodes.size() >= 4);
        for (const QJsonValue &n : nodes)
            QCOMPARE(n.toObject().value("host").toString(), QString("127.0.0.1"));

        // Every node answers a connection on its port, but the closed one.
        int answering = 0;
        for (const QJsonValue &n : nodes) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(n.toObject().value("port").toInt()));
            // This wait runs no event loop. It can still succeed because the system completes the
            // handshake for a listening socket by itself, before the server accepts the
            // connection.
            const bool connected = probe.waitForConnected(3000);
            QCOMPARE(connected, n.toObject().value("name").toString() != QString("Demo Closed Port"));
            answering += connected;
        }
        // The check inside the loop would also pass if no node had the closed port. This count
        // requires exactly one: of 5 nodes, 4 must answer.
        QCOMPARE(answering, nodes.size() - 1);
    }
};

QTEST_GUILESS_MAIN(FakePanelTest)
#include "tst_fake_panel.moc"
