/*
 * Runs the auth, user and server repositories together against a fake panel and checks what each
 * step leaves in the token store, the preferences and the copies held in memory. Signing in stores
 * a token; fetching fills the caches; signing out, or a token check that the panel does not
 * confirm, removes the token and the account's caches. The repositories do not know each other:
 * they share the preferences and one session object, so a sign-out in one has to reach the others
 * through those. Several tests build a second repository on the same preferences to see what a
 * restart would read back.
 */
#include "client_fixture.h"

#include "data/datasources/remote/auth_remote_data_source.h"
#include "data/datasources/remote/server_remote_data_source.h"
#include "data/datasources/remote/user_remote_data_source.h"
#include "data/repositories/auth_repository_impl.h"
#include "data/repositories/server_repository_impl.h"
#include "data/repositories/session_epoch.h"
#include "data/repositories/user_repository_impl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace palvenor::testing;

namespace {

const QJsonObject kUser{{"id", 7}, {"email", "a@b.c"}, {"uuid", "u-1"}, {"plan_id", 2}};
const QJsonObject kSubscribe{{"plan_id", 2}, {"expired_at", 1900000000}, {"plan", QJsonObject{{"id", 2}}}};

QJsonObject node(int id)
{
    return {{"id", id}, {"name", QStringLiteral("n%1").arg(id)}, {"host", "127.0.0.1"}, {"port", 1000 + id}};
}

// The client and the three repositories that share the session.
struct Repos : ClientFixture
{
    // Declared ahead of the repositories because members are built in declaration order and each
    // of the three is handed this same object.
    SessionEpoch session;
    AuthRemoteDataSourceImpl authRemote{*api};
    UserRemoteDataSourceImpl userRemote{*api};
    ServerRemoteDataSourceImpl serverRemote{*api};
    AuthRepositoryImpl auth{authRemote, *tokens, *prefs, session};
    UserRepositoryImpl user{userRemote, *prefs, session};
    ServerRepositoryImpl servers{serverRemote, *prefs, session};

    // Default answers for a healthy panel. A test that needs another answer registers the same
    // method and path again, and the later one takes over.
    Repos()
    {
        panel.on("GET", "/api/v1/user/info", PanelReply::envelope(kUser));
        panel.on("GET", "/api/v1/user/getSubscribe", PanelReply::envelope(kSubscribe));
        panel.on("GET", "/api/v1/user/server/fetch", PanelReply::envelope(QJsonArray{node(1), node(2), node(3)}));
        panel.on("GET", "/api/v1/passport/auth/logout", PanelReply::envelope(true));
    }

    // Expects an empty favourites list: toggling adds id 2 the first time, and a second call on
    // the same fixture would take it out again.
    void fillCaches()
    {
        await(user.getUserInfo());
        await(user.getSubscribeInfo());
        await(servers.getServerList());
        await(servers.saveLastServer(ServerModel::fromJson(node(2))));
        await(servers.toggleFavorite(2));
    }

    // Looks at both the stored keys and the getters, since a copy left in memory would not show in
    // the preferences. The last node and the favourites are left out because they outlive a
    // sign-out.
    bool cachesGone()
    {
        return !prefs->contains("user_info") && !prefs->contains("subscribe_info") && !prefs->contains("server_list") &&
               !user.getCachedUserInfo() && !user.getCachedSubscribeInfo() && !servers.getCachedServerList();
    }
};

} // namespace

class RepositoriesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PALVENOR_REQUIRE_KEYRING(); }

    void signInKeepsTheToken_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("stored"); // "-" for none
        QTest::addColumn<QString>("failure");
        QTest::newRow("auth_data first") << QJsonValue(QJsonObject{{"auth_data", "A"}, {"token", "T"}}) << "A"
                                         << "";
        QTest::newRow("token otherwise") << QJsonValue(QJsonObject{{"token", "T"}}) << "T"
                                         << "";
        QTest::newRow("empty auth_data skipped") << QJsonValue(QJsonObject{{"auth_data", ""}, {"token", "T"}}) << "T"
                                                 << "";
        // The panel reports success here, yet without a usable token the sign-in still has to
        // fail.
        QTest::newRow("neither") << QJsonValue(QJsonObject{{"is_admin", 0}}) << "-"
                                 << "errorLoginFailed";
        // A CR LF inside a header value would end that header and start a new one, so a token that
        // contains it is refused as a whole and not cut at the break.
        QTest::newRow("line break in the token") << QJsonValue(QJsonObject{{"auth_data", "A\r\nX-Evil: 1"}}) << "-"
                                                 << "errorLoginFailed";
    }

    void signInKeepsTheToken()
    {
        QFETCH(QJsonValue, data);
        QFETCH(QString, stored);
        QFETCH(QString, failure);
        Repos r;
        r.panel.on("POST", "/api/v1/passport/auth/login", PanelReply::envelope(data));
        r.panel.on("POST", "/api/v1/passport/auth/register", PanelReply::envelope(data));
        const auto login = describe(failureOf(r.auth.login("a@b.c", "pw")));
        QCOMPARE(login.second, failure);
        QCOMPARE(r.token(), stored == "-" ? std::nullopt : std::optional<QString>(stored));
        // Without this the token left by the login would satisfy the check after the registration,
        // even if registering stored nothing.
        QCoro::waitFor(r.tokens->deleteToken());
        const auto reg = describe(failureOf(r.auth.registerUser("a@b.c", "pw", std::nullopt, std::nullopt)));
        QCOMPARE(reg.second, failure);
        QCOMPARE(r.token(), stored == "-" ? std::nullopt : std::optional<QString>(stored));
        // A missing key would read as Undefined, which differs from Null, so this also proves that
        // the absent invite code is sent as an explicit null.
        QCOMPARE(r.panel.requestsTo("/api/v1/passport/auth/register").first().json().toObject().value("invite_code"),
                 QJsonValue(QJsonValue::Null));
    }

    void signOutWithThePanelDown()
    {
        Repos r;
        r.setToken("tok");
        r.fillCaches();
        // Shows that the caches were full beforehand; otherwise cachesGone() could succeed without
        // the sign-out having done anything.
        QVERIFY(r.user.getCachedUserInfo());
        r.panel.on("GET", "/api/v1/passport/auth/logout", PanelReply::drop());
        // The dropped connection is not reported to the caller: signing out succeeds locally
        // whatever becomes of the request.
        QCOMPARE(describe(failureOf(r.auth.logout())).first, QString("none"));
        QCOMPARE(r.token(), std::nullopt);
        QVERIFY(r.cachesGone());
        // The last node and the favourites stay.
        QVERIFY(r.servers.getLastServer());
        QCOMPARE(r.servers.getFavoriteServerIds(), QList<qint64>{2});
    }

    void tokenCheck_data()
    {
        QTest::addColumn<QString>("token"); // "-" for none
        QTest::addColumn<PanelReply>("reply");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("asked");
        QTest::newRow("no token") << "-" << PanelReply::envelope(kUser) << false << false;
        // An empty string is really stored here, unlike "-", where the store is never written.
        // Both mean signed out, with no request made.
        QTest::newRow("empty token") << "" << PanelReply::envelope(kUser) << false << false;
        QTest::newRow("valid") << "tok" << PanelReply::envelope(kUser) << true << true;
        QTest::newRow("failing code") << "tok" << PanelReply::envelope(QJsonObject{}, 1) << false << true;
        QTest::newRow("expired") << "tok" << PanelReply::json(QJsonObject{}, 401) << false << true;
        QTest::newRow("server error") << "tok" << PanelReply::json(QJsonObject{}, 500) << false << true;
        QTest::newRow("network failure") << "tok" << PanelReply::drop() << false << true;
        QTest::newRow("timeout") << "tok" << PanelReply::never() << false << true;
    }

    void tokenCheck()
    {
        QFETCH(QString, token);
        QFETCH(PanelReply, reply);
        QFETCH(bool, signedIn);
        QFETCH(bool, asked);
        Repos r;
        // Keeps the row whose reply never comes down to a fraction of a second.
        r.api->setTimeout(std::chrono::milliseconds(300));
        if (token != "-")
            r.setToken(token);
        // The order matters: filling the caches itself fetches the user info, so it needs the
        // default answer, and its requests must be cleared before the row's own reply is set and
        // the check is counted.
        r.fillCaches();
        r.panel.clearRequests();
        r.panel.on("GET", "/api/v1/user/info", reply);
        QCOMPARE(await(r.auth.isLoggedIn()), signedIn);
        // (Qt may send a GET twice when the connection drops without an answer.)
        QCOMPARE(!r.panel.requests().isEmpty(), asked);
        if (asked && !signedIn) {
            QCOMPARE(r.token(), std::nullopt);
            QVERIFY(r.cachesGone());
            // A failed check cleans up on this side alone and does not ask the panel to end the
            // session.
            QVERIFY(r.panel.requestsTo("/api/v1/passport/auth/logout").isEmpty());
        } else if (signedIn) {
            QVERIFY(r.user.getCachedUserInfo());
            QVERIFY(r.servers.getCachedServerList());
        }
    }

    // A fetch that started before a sign-out keeps its result out of the caches.
    void lateFetchAfterSignOut()
    {
        Repos r;
        r.setToken("tok");
        r.panel.on("GET", "/api/v1/user/info", PanelReply::envelope(kUser).after(300));
        r.panel.on("GET", "/api/v1/user/server/fetch", PanelReply::envelope(QJsonArray{node(1)}).after(300));
        auto userFetch = r.user.getUserInfo();
        auto serverFetch = r.servers.getServerList();
        // Both requests must have reached the panel before the sign-out, which then falls within
        // the 300 ms that the answers are held back.
        QTRY_COMPARE(r.panel.requests().size(), 2);
        await(r.auth.logout());
        // The callers still get their data; just the writing to the caches is suppressed. A task
        // can be moved but not copied, hence the std::move.
        QCOMPARE(await(std::move(userFetch)).email, std::optional<QString>("a@b.c"));
        QCOMPARE(await(std::move(serverFetch)).size(), 1);
        QVERIFY(r.cachesGone());
    }

    void accountCaches()
    {
        Repos r;
        r.setToken("tok");
        QCOMPARE(r.user.getCachedUserInfo(), std::nullopt);
        UserModel fetched = await(r.user.getUserInfo());
        await(r.user.getSubscribeInfo());
        fetched.email = "changed@x.io"; // the caller's own copy
        QCOMPARE(r.user.getCachedUserInfo()->email, std::optional<QString>("a@b.c"));

        // A fresh repository (the next start) reads the stored copies.
        UserRepositoryImpl next(r.userRemote, *r.prefs, r.session);
        QCOMPARE(next.getCachedUserInfo(), r.user.getCachedUserInfo());
        QCOMPARE(next.getCachedSubscribeInfo()->plan->id, std::optional<qint64>(2));

        // A stored text that does not decode reads as absent and stays.
        QCoro::waitFor(r.prefs->setString("user_info", "{\"email\": 5}"));
        // A new repository is needed because r.user still holds its good copy in memory and would
        // not show how the stored text is read.
        UserRepositoryImpl broken(r.userRemote, *r.prefs, r.session);
        QCOMPARE(broken.getCachedUserInfo(), std::nullopt);
        QCOMPARE(r.prefs->getString("user_info"), std::optional<QString>("{\"email\": 5}"));

        // A failed fetch changes nothing.
        r.panel.on("GET", "/api/v1/user/info", PanelReply::json(QJsonObject{}, 500));
        QVERIFY(failureOf(r.user.getUserInfo()));
        // The stored text is the broken one by now, so this address can come from the copy in
        // memory alone.
        QCOMPARE(r.user.getCachedUserInfo()->email, std::optional<QString>("a@b.c"));
    }

    void serverListAndFavourites()
    {
        Repos r;
        r.setToken("tok");
        // Entries that are not a number, or are 0, are skipped on reading, while the order of the
        // rest is kept.
        QCoro::waitFor(r.prefs->setStringList("favorite_servers", {"5", "abc", "0", "3"}));
        QCOMPARE(r.servers.getFavoriteServerIds(), (QList<qint64>{5, 3}));

        const QList<ServerModel> list = await(r.servers.getServerList());
        QCOMPARE(list.size(), 3);
        // Nodes 1 to 3 meet favourites 5 and 3, so the third alone is marked. Id 5 has no node in
        // the list but stays a favourite.
        QVERIFY(!list[0].isFavorite && !list[1].isFavorite && list[2].isFavorite);

        // Toggling: a new id goes to the end; one in the middle toggled twice moves to the end.
        await(r.servers.toggleFavorite(1));
        QCOMPARE(r.servers.getFavoriteServerIds(), (QList<qint64>{5, 3, 1}));
        await(r.servers.toggleFavorite(3));
        await(r.servers.toggleFavorite(3));
        // From 5, 3, 1 the first toggle leaves 5, 1 and the second appends 3, which gives 5, 1, 3.
        QCOMPARE(r.servers.getFavoriteServerIds(), (QList<qint64>{5, 1, 3}));
        // The list is written back from the parsed ids, so "abc" and "0" have gone from the store
        // as well.
        QCOMPARE(r.prefs->getStringList("favorite_servers"), std::optional<QStringList>({"5", "1", "3"}));
        // The repository's copy follows; the list handed out before does not.
        QVERIFY(r.servers.getCachedServerList()->at(0).isFavorite);
        QVERIFY(!list[0].isFavorite);

        // Read back from the store: no favourite flags, no latency.
        ServerRepositoryImpl next(r.serverRemote, *r.prefs, r.session);
        const auto stored = next.getCachedServerList();
        QCOMPARE(stored->size(), 3);
        for (const ServerModel &s : *stored)
            QVERIFY(!s.isFavorite && !s.latency);
        QCOMPARE(stored->at(1).name, std::optional<QString>("n2"));
    }

    void lastNode()
    {
        Repos r;
        QCOMPARE(r.servers.getLastServer(), std::nullopt);
        // The flag and the latency are set on purpose, to show that saving drops both and keeps
        // the node itself.
        ServerModel chosen = ServerModel::fromJson(node(4)).copyWith({.isFavorite = true, .latency = 30});
        await(r.servers.saveLastServer(chosen));
        const auto back = r.servers.getLastServer();
        QCOMPARE(back->id, std::optional<qint64>(4));
        QCOMPARE(back->latency, std::nullopt);
        QVERIFY(!back->isFavorite);
        // Valid JSON, but an array where an object is expected; it reads as no last node.
        QCoro::waitFor(r.prefs->setString("last_server", "[1,2]"));
        QCOMPARE(r.servers.getLastServer(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(RepositoriesTest)
#include "tst_repositories.moc"
