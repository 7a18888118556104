// A session the panel refuses mid-use: the panel client, the repositories and
// the sign-in holder as start-up wires them, over a fake panel, with the
// connection holder on a fake engine and the app's sign-out routine. The app
// signs out once, disconnecting first, and the signed-out state says why.
#include "client_fixture.h"
#include "describe.h"
#include "vpn_fixture.h"

#include "core/errors/localized_error_mapper.h"
#include "core/storage/secure_storage_service.h"
#include "di/injection_container.h"
#include "domain/repositories/user_repository.h"
#include "l10n/app_localizations.h"
#include "presentation/holders/auth/auth_bloc.h"
#include "presentation/holders/sign_out/sign_out_routine.h"
#include "service_locator.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QUuid>

#include <vector>

using namespace palvenor::testing;
using corvane::SingboxStatus;

namespace {

const QString kUserInfo = QStringLiteral("/api/v1/user/info");
const QString kSubscribe = QStringLiteral("/api/v1/user/getSubscribe");
const QString kLogout = QStringLiteral("/api/v1/passport/auth/logout");

// Runs a task to its end, whatever it ends with.
void settle(QCoro::Task<> task)
{
    runTask(std::move(task));
}

template <typename T>
QCoro::Task<> dropResult(QCoro::Task<T> task)
{
    co_await std::move(task);
}

} // namespace

class TestSessionExpiry : public QObject
{
    Q_OBJECT

    // The app's wiring on a fake panel, signed in with "tok".
    struct App
    {
        QTemporaryDir dir;
        FakePanel panel;
        ServiceLocator locator;
        std::shared_ptr<SecureStorageService> tokens;
        std::shared_ptr<AuthBloc> auth;
        VpnFixture vpn;
        std::unique_ptr<SignOutRoutine> routine;

        App()
        {
            panel.listen();
            panel.on("GET", kUserInfo, PanelReply::envelope(QJsonObject{{"email", "a@x.net"}}));
            panel.on("GET", kLogout, PanelReply::envelope(QJsonValue(true)));
            DependencySettings settings;
            settings.apiBaseUrl = panel.baseUrl();
            settings.preferencesPath = dir.filePath(QStringLiteral("preferences.json"));
            settings.credentialServiceName =
                QStringLiteral("palvenor-test-") + QUuid::createUuid().toString(QUuid::Id128);
            if (runTask(initDependencies(locator, settings)))
                qFatal("registration failed");
            tokens = locator.get<SecureStorageService>();
            auth = locator.get<AuthBloc>();
            routine = std::make_unique<SignOutRoutine>(vpn.holder.get(), auth.get());
        }

        ~App()
        {
            if (tokens)
                settle(tokens->deleteToken());
        }

        void signIn()
        {
            settle(tokens->write(QStringLiteral("tok")));
            auth->checkAuth();
            QTRY_VERIFY(std::holds_alternative<AuthAuthenticated>(auth->state()));
        }

        // Calls made with the signed-in token, all out at once.
        void callsAtOnce(int count)
        {
            auto users = locator.get<UserRepository>();
            std::vector<QCoro::Task<>> calls;
            for (int i = 0; i < count; ++i)
                calls.push_back(i % 2 ? dropResult(users->getSubscribeInfo()) : dropResult(users->getUserInfo()));
            for (QCoro::Task<> &call : calls)
                settle(std::move(call));
        }
    };

private Q_SLOTS:
    void initTestCase() { PALVENOR_REQUIRE_KEYRING(); }

    // While connected: the disconnect goes first and the sign-out waits for
    // it; three refused calls end in one sign-out.
    void expiredSessionSignsOutOnceDisconnectingFirst()
    {
        App app;
        app.signIn();
        app.vpn.connectTo(1);
        app.vpn.engine->script.hold(QStringLiteral("disconnect"));
        QSignalSpy finished(app.routine.get(), &SignOutRoutine::finished);
        Recorder states(*app.auth);

        app.panel.on("GET", kUserInfo, PanelReply::json(QJsonObject{{"message", "Unauthenticated."}}, 401));
        app.panel.on("GET", kSubscribe, PanelReply::json(QJsonObject{{"message", "token expired"}}, 403));
        app.callsAtOnce(3);

        // The disconnect is out; the sign-out waits for the disconnected state.
        QCOMPARE(app.vpn.engine->script.calls(QStringLiteral("disconnect")), 1);
        QCOMPARE(toText(app.vpn.holder->state().status), QStringLiteral("disconnecting"));
        QVERIFY(app.panel.requestsTo(kLogout).isEmpty());
        QCOMPARE(describeAll(states.states), QStringList{});
        QCOMPARE(QCoro::waitFor(app.tokens->read()), std::optional<QString>());

        app.vpn.engine->publish(SingboxStatus::disconnected);
        QTRY_COMPARE(finished.size(), 1);
        QTRY_COMPARE(describeAll(states.states), (QStringList{"AuthLoading", "AuthUnauthenticated:errorLoginExpired"}));
        QCOMPARE(app.auth->message(), QStringLiteral("errorLoginExpired"));
        QCOMPARE(app.vpn.engine->script.calls(QStringLiteral("disconnect")), 1);
        QCOMPARE(app.panel.requestsTo(kLogout).size(), 1);

        // A refusal that comes in after the sign-out changes nothing.
        app.callsAtOnce(1);
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(states.states.size(), 2);
    }

    // Disconnected: the sign-out follows at once; the sign-in screen reads
    // the reason in the user's language.
    void expiredSessionWhileDisconnected_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("en") << "en"
                            << "Login has expired, please login again";
        QTest::newRow("ru") << "ru"
                            << "Сессия истекла, войдите снова";
        QTest::newRow("zh_TW") << "zh_TW"
                               << "登入已過期，請重新登入";
    }

    void expiredSessionWhileDisconnected()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        App app;
        app.signIn();
        app.panel.on("GET", kUserInfo, PanelReply::raw(QByteArray(), 401));
        app.callsAtOnce(2);
        QTRY_VERIFY(std::holds_alternative<AuthUnauthenticated>(app.auth->state()));
        QCOMPARE(app.vpn.engine->script.calls(QStringLiteral("disconnect")), 0);
        const auto l10n = lookupAppLocalizations(QLocale(language));
        QCOMPARE(LocalizedErrorMapper::getLocalizedError(*l10n, app.auth->message()), shown);
    }

    // Outside a session nothing is ended: a stored token the start-up check
    // finds refused signs out without a reason, and a sign-out the user asked
    // for carries none either.
    void noReasonOutsideAnExpiredSession()
    {
        App app;
        settle(app.tokens->write(QStringLiteral("stale")));
        app.panel.on("GET", kUserInfo, PanelReply::raw(QByteArray(), 401));
        QSignalSpy asked(app.auth.get(), &AuthBloc::signOutRequired);
        Recorder states(*app.auth);
        app.auth->checkAuth();
        QTRY_COMPARE(describeAll(states.states), (QStringList{"AuthLoading", "AuthUnauthenticated"}));
        QCOMPARE(asked.size(), 0);
        QCOMPARE(app.auth->message(), QString());

        app.panel.on("GET", kUserInfo, PanelReply::envelope(QJsonObject{{"email", "a@x.net"}}));
        app.signIn();
        app.routine->start();
        QTRY_VERIFY(std::holds_alternative<AuthUnauthenticated>(app.auth->state()));
        QCOMPARE(describe(app.auth->state()), QStringLiteral("AuthUnauthenticated"));
    }

    // The client reports an expired session only for a call that carried the
    // stored token: not for one without a token, and not when a newer
    // sign-in replaced the token while the call was out.
    void theClientReportsOnlyTheStoredSession_data()
    {
        QTest::addColumn<QString>("stored"); // "-" for none
        QTest::addColumn<bool>("replacedMeanwhile");
        QTest::addColumn<int>("reports");
        QTest::newRow("signed in") << "tok" << false << 1;
        QTest::newRow("no token") << "-" << false << 0;
        QTest::newRow("empty token") << "" << false << 0;
        QTest::newRow("newer sign-in meanwhile") << "tok" << true << 0;
    }

    void theClientReportsOnlyTheStoredSession()
    {
        QFETCH(QString, stored);
        QFETCH(bool, replacedMeanwhile);
        QFETCH(int, reports);
        ClientFixture f;
        if (stored != "-")
            f.setToken(stored);
        f.panel.on("GET", kUserInfo, PanelReply::json(QJsonObject{}, 401).after(replacedMeanwhile ? 200 : 0));
        QSignalSpy expired(f.api.get(), &ApiClient::sessionExpired);
        auto call = f.api->get(kUserInfo);
        if (replacedMeanwhile) {
            QTRY_COMPARE(f.panel.requests().size(), 1);
            f.setToken(QStringLiteral("newer"));
        }
        QCOMPARE(describe(failureOf(std::move(call))).first, QString("AuthException"));
        QCOMPARE(expired.size(), reports);
    }
};

QTEST_GUILESS_MAIN(TestSessionExpiry)
#include "tst_session_expiry.moc"
