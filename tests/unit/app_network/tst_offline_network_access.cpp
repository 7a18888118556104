// The QML engine's refusing network access: a request fails at once with
// ContentAccessDenied, and images named by QML or by rich text never reach
// the host (checked against a real local server, which an engine without the
// factory does reach).
#include "app_main/offline_network_access.h"

#include "fake_panel.h"
#include "remote_image_scene.h"

#include <QNetworkRequest>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using palvenor::testing::FakePanel;
using palvenor::testing::PanelReply;
using palvenor::testing::RemoteImageScene;

class OfflineNetworkAccessTest : public QObject
{
    Q_OBJECT

private slots:
    void aRequestFailsAtOnce()
    {
        OfflineNetworkAccessFactory factory;
        QObject owner;
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(&owner));
        auto *offline = qobject_cast<OfflineNetworkAccessManager *>(manager.get());
        QVERIFY(offline);
        QSignalSpy refused(offline, &OfflineNetworkAccessManager::refused);
        QNetworkReply *reply = manager->get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:9/x.png"))));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QSignalSpy errors(reply, &QNetworkReply::errorOccurred);
        QVERIFY(finished.wait(2000));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(reply->error(), QNetworkReply::ContentAccessDenied);
        QVERIFY(reply->isFinished());
        QCOMPARE(reply->readAll(), QByteArray());
        QCOMPARE(refused.count(), 1);
        QCOMPARE(offline->refusedCount(), 1);
        reply->deleteLater();

        // Posting fails the same way.
        QNetworkReply *post = manager->post(QNetworkRequest(QUrl(QStringLiteral("https://example.com/"))), "x");
        QSignalSpy postFinished(post, &QNetworkReply::finished);
        QVERIFY(postFinished.wait(2000));
        QCOMPARE(post->error(), QNetworkReply::ContentAccessDenied);
        QCOMPARE(offline->refusedCount(), 2);
        post->deleteLater();
    }

    void aDataUrlIsDecodedInPlace()
    {
        OfflineNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(QStringLiteral("data:text/plain,hello"))));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(reply->isFinished() || finished.wait(2000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("hello"));
        QCOMPARE(manager.refusedCount(), 0);
        reply->deleteLater();
    }

    // Without the factory the engine fetches both images from the server; with
    // it the server hears nothing and the image fails.
    void theEngineReachesNoHost()
    {
        FakePanel server;
        QVERIFY(server.listen() != 0);
        server.on("GET", "/t.png", PanelReply::raw(palvenor::testing::kTinyGif, 200, "image/gif"));
        server.on("GET", "/r.png", PanelReply::raw(palvenor::testing::kTinyGif, 200, "image/gif"));

        {
            QQmlEngine engine;
            RemoteImageScene control(engine, server.baseUrl());
            QVERIFY(control.root);
            QTRY_VERIFY_WITH_TIMEOUT(!server.requestsTo("/t.png").isEmpty(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!server.requestsTo("/r.png").isEmpty(), 5000);
        }
        server.clearRequests();

        QQmlEngine engine;
        const OfflineNetworkAccessFactory *factory = OfflineNetworkAccessFactory::install(engine);
        RemoteImageScene guarded(engine, server.baseUrl());
        QVERIFY(guarded.root);
        QTRY_COMPARE_WITH_TIMEOUT(guarded.imageStatus(), palvenor::testing::kImageError, 5000);
        // Both images, the Image's and the rich text's, were refused.
        QTRY_VERIFY_WITH_TIMEOUT(factory->refusedCount() >= 2, 5000);
        QCOMPARE(server.requests().size(), 0);
    }
};

QTEST_MAIN(OfflineNetworkAccessTest)
#include "tst_offline_network_access.moc"
