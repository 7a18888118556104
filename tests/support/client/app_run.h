// One run of the app as far as its sign-in goes, for tests that sign in and
// out across several runs: the preference store, the token store, the panel
// client and the sign-in's repository, over a preference file and a
// credential store service that the runs share.
#pragma once

#include "client_fixture.h"
#include "data/datasources/remote/auth_remote_data_source.h"
#include "data/repositories/auth_repository_impl.h"
#include "data/repositories/session_epoch.h"

namespace palvenor::testing {

struct AppRun
{
    std::unique_ptr<LocalStorageService> prefs;
    std::unique_ptr<SecureStorageService> tokens;
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<AuthRemoteDataSourceImpl> remote;
    SessionEpoch session;
    std::unique_ptr<AuthRepositoryImpl> auth;

    AppRun(const QString &prefsPath, const QString &service, const QString &baseUrl)
    {
        prefs = std::make_unique<LocalStorageService>(prefsPath);
        QCoro::waitFor(prefs->init());
        tokens = std::make_unique<SecureStorageService>(*prefs, service, baseUrl);
        api = std::make_unique<ApiClient>(*tokens, baseUrl);
        remote = std::make_unique<AuthRemoteDataSourceImpl>(*api);
        auth = std::make_unique<AuthRepositoryImpl>(*remote, *tokens, *prefs, session);
    }

    // Whether a sign-out's revocation stands.
    bool revoked() const { return SecureStorageService::isTokenRevoked(*prefs); }

    // The page the app shows after the splash screen's token check, once
    // the background attempt on a revoked token (started by the check's
    // read) has ended.
    QString page()
    {
        const bool signedIn = QCoro::waitFor(auth->isLoggedIn());
        QCoro::waitFor(tokens->sweepRevokedToken());
        return signedIn ? QStringLiteral("home") : QStringLiteral("sign-in");
    }

    // The Authorization header of one request of this run to `panel`'s
    // account path (which the test has answer).
    std::optional<QByteArray> sent(FakePanel &panel)
    {
        panel.clearRequests();
        await(api->get(QStringLiteral("/api/v1/user/info")));
        if (panel.requests().size() != 1)
            qFatal("expected one panel request");
        return panel.requests().first().authorization;
    }
};

} // namespace palvenor::testing
