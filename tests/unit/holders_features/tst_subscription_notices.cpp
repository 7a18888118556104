// The subscription page's announcements as they really come: through the
// locator's ApiClient from a fake panel. Every reply that is not a list of
// notices gives no announcements and no error.
#include "core/network/api_client.h"
#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"
#include "fake_feature_repositories.h"
#include "fake_panel.h"
#include "presentation/holders/subscription/subscription_bloc.h"
#include "service_locator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using palvenor::testing::FakePanel;
using palvenor::testing::PanelReply;

// Drives a SubscriptionBloc against a real ApiClient and a local fake panel, so that a notice
// reply passes through the network and decoding before it reaches the bloc's state. initTestCase
// fills the service locator once, and the data rows share that client and panel. For each row,
// notices() scripts the reply, loads a new holder whose other repositories are fakes, and waits
// for Loaded. The row then compares the titles and the error, which must stay unset whatever the
// panel answered.
class TestSubscriptionNotices : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakePanel m_panel;

private Q_SLOTS:
    void initTestCase()
    {
        // The panel has to be listening before baseUrl() is read below, and a result of 0 stops
        // the run here.
        QVERIFY(m_panel.listen() != 0);
        auto prefs = std::make_shared<LocalStorageService>(m_dir.filePath(QStringLiteral("prefs.json")));
        // Blocks until the init coroutine is done, because the token store is built on these
        // preferences next.
        QCoro::waitFor(prefs->init());
        // No credential store is reachable here: no token is sent.
        auto tokens = std::make_shared<SecureStorageService>(*prefs, QStringLiteral("palvenor-notices-test"));
        auto api = std::make_shared<ApiClient>(*tokens, m_panel.baseUrl());
        api->setTimeout(std::chrono::milliseconds(2000));
        api->setLoggingEnabled(false);
        serviceLocator().registerSingleton<LocalStorageService>(prefs);
        serviceLocator().registerSingleton<SecureStorageService>(tokens);
        serviceLocator().registerSingleton<ApiClient>(api);
    }

    // Runs before the members m_panel and m_dir are destroyed, so the registered services do not
    // stay in the locator after their panel and folder have gone.
    void cleanupTestCase() { serviceLocator().reset(); }

    void notices_data()
    {
        QTest::addColumn<PanelReply>("reply");
        QTest::addColumn<QStringList>("titles");

        const QJsonObject first{{"id", 1}, {"title", "Maintenance"}};
        const QJsonObject second{{"id", 2}, {"title", "New nodes"}, {"tags", QJsonArray{"news"}}};
        QTest::newRow("a list") << PanelReply::envelope(QJsonArray{first, second}, 0)
                                << QStringList{"Maintenance", "New nodes"};
        QTest::newRow("an empty list") << PanelReply::envelope(QJsonArray{}) << QStringList();
        QTest::newRow("data null") << PanelReply::envelope(QJsonValue(QJsonValue::Null)) << QStringList();
        // An undefined QJsonValue put into a QJsonObject leaves the key out, which differs from
        // the explicit null of the row above.
        QTest::newRow("data absent") << PanelReply::envelope(QJsonValue(QJsonValue::Undefined), 0, QStringLiteral("ok"))
                                     << QStringList();
        QTest::newRow("data not a list") << PanelReply::envelope(first) << QStringList();
        // One bad entry empties the whole list: the first notice is valid, yet its title is not
        // expected either.
        QTest::newRow("a notice that does not decode")
            << PanelReply::envelope(QJsonArray{first, QJsonObject{{"title", 5}}}) << QStringList();
        QTest::newRow("body not a map") << PanelReply::json(QJsonArray{first}) << QStringList();
        // The body still carries a valid notice, so this row shows that the failure decides and
        // not the data.
        QTest::newRow("server error") << PanelReply::envelope(QJsonArray{first}, 500, QStringLiteral("down"), 500)
                                      << QStringList();
        QTest::newRow("dropped connection") << PanelReply::drop() << QStringList();
    }

    void notices()
    {
        QFETCH(PanelReply, reply);
        QFETCH(QStringList, titles);

        // The panel is shared by the rows; without this, a request left from an earlier row could
        // satisfy the check at the end.
        m_panel.clearRequests();
        m_panel.on(QStringLiteral("GET"), QStringLiteral("/api/v1/user/notice/fetch"), reply);
        auto users = std::make_shared<fakes::FakeUserRepository>();
        // One plan and an empty knowledge list give the rest of the load its answers, so only the
        // notice reply varies between rows.
        users->planLists = {QList<PlanModel>{PlanModel{}}};
        auto tickets = std::make_shared<fakes::FakeTicketRepository>();
        tickets->knowledgeLists = {QList<KnowledgeModel>{}};
        SubscriptionBloc holder(users, tickets);

        holder.load();

        // The reply comes over a socket, so the event loop has to run while the status is polled.
        QTRY_COMPARE(holder.status(), SubscriptionBloc::Status::Loaded);
        QStringList shown;
        for (const NoticeModel &notice : holder.state().notices)
            shown << notice.title.value_or(QString());
        QCOMPARE(shown, titles);
        QCOMPARE(holder.state().errorMessage, std::optional<QString>());
        // (The network layer may repeat a GET whose connection dropped.)
        const auto asked = m_panel.requestsTo(QStringLiteral("/api/v1/user/notice/fetch"));
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first().method, QStringLiteral("GET"));
    }
};

QTEST_GUILESS_MAIN(TestSubscriptionNotices)
#include "tst_subscription_notices.moc"
