// The QML engine's refusing network access: a request fails at once with
// ContentAccessDenied, and images named by QML or by rich text never reach
// the host (checked against a real local server, which an engine without the
// factory does reach).
#include "presentation/pages/purchase/offline_network_access.h"

#include "fake_panel.h"

#include <QNetworkRequest>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using palvenor::testing::FakePanel;
using palvenor::testing::PanelReply;

namespace {

// A 1x1 GIF.
const QByteArray kGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");

// Both %1 places take the same base, since one arg() call replaces each occurrence of its marker.
// The two pictures have different paths, so the server's log can tell the Image's request from the
// rich text's.
QByteArray scene(const QString &base)
{
    return QStringLiteral("import QtQuick\n"
                          "Item {\n"
                          "    width: 200; height: 200\n"
                          "    property alias imageStatus: picture.status\n"
                          "    Image { id: picture; source: '%1/t.png' }\n"
                          "    Text {\n"
                          "        y: 50; width: 200\n"
                          "        textFormat: Text.RichText\n"
                          "        text: '<p>x<img src=\"%1/r.png\" width=\"10\" height=\"10\"></p>'\n"
                          "    }\n"
                          "}\n")
        .arg(base)
        .toUtf8();
}

// Keeps a loaded scene on screen for as long as the object lives, because the pictures are wanted
// only once the items are part of a shown window.
struct Scene
{
    // The window is declared before the root so that it is destroyed after it. setParentItem()
    // gives the root a visual parent only, and the unique_ptr stays its owner.
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    // If the QML does not load, root stays null, the component's errors are printed and the empty
    // window is still shown. Callers must therefore check root before they read its properties.
    Scene(QQmlEngine &engine, const QString &base)
    {
        QQmlComponent component(&engine);
        component.setData(scene(base), QUrl(QStringLiteral("qrc:/offline_test/Scene.qml")));
        root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!root)
            qWarning() << component.errors();
        else
            root->setParentItem(window.contentItem());
        window.resize(200, 200);
        window.show();
    }
};

} // namespace

class OfflineNetworkAccessTest : public QObject
{
    Q_OBJECT

private slots:
    // Drives the manager directly, without an engine. The spies are attached after get() has
    // returned, so the refusal has to arrive through the event loop; a reply that signalled inside
    // get() would leave finished.wait() to time out.
    void aRequestFailsAtOnce()
    {
        OfflineNetworkAccessFactory factory;
        QObject owner;
        // The manager is declared after its owner, so the unique_ptr deletes it first and the
        // owner is left with no child to delete a second time.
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
        // The count runs over the manager's whole life: one for the GET above plus one for this
        // POST.
        QCOMPARE(offline->refusedCount(), 2);
        post->deleteLater();
    }

    void aDataUrlIsDecodedInPlace()
    {
        OfflineNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(QStringLiteral("data:text/plain,hello"))));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // Such a reply may already be finished when get() returns, before the spy exists, so
        // waiting alone could miss the signal.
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
        server.on("GET", "/t.png", PanelReply::raw(kGif, 200, "image/gif"));
        server.on("GET", "/r.png", PanelReply::raw(kGif, 200, "image/gif"));

        {
            // The inner scope ends the control scene and its engine before the log is cleared, so
            // their requests are not counted against the guarded engine.
            QQmlEngine engine;
            Scene control(engine, server.baseUrl());
            QVERIFY(control.root);
            QTRY_VERIFY_WITH_TIMEOUT(!server.requestsTo("/t.png").isEmpty(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!server.requestsTo("/r.png").isEmpty(), 5000);
        }
        server.clearRequests();

        QQmlEngine engine;
        // The factory goes in before the scene is created, since an engine has to have it before
        // it first needs a network manager.
        const OfflineNetworkAccessFactory *factory = OfflineNetworkAccessFactory::install(engine);
        Scene guarded(engine, server.baseUrl());
        QVERIFY(guarded.root);
        // Image.Error is 3.
        QTRY_COMPARE_WITH_TIMEOUT(guarded.root->property("imageStatus").toInt(), 3, 5000);
        // Both images, the Image's and the rich text's, were refused.
        QTRY_VERIFY_WITH_TIMEOUT(factory->refusedCount() >= 2, 5000);
        // Read only after both refusals have been counted; checked earlier, an empty log could
        // just mean that nothing had been asked for yet.
        QCOMPARE(server.requests().size(), 0);
    }
};

QTEST_MAIN(OfflineNetworkAccessTest)
#include "tst_offline_network_access.moc"
