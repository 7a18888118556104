#include "di/app_startup.h"

#include "core/config/brand_config.h"
#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"
#include "env/dot_env.h"
#include "service_locator.h"
#include "singbox_service.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcStartup, "palvenor.startup")

namespace {

int reportEnvFailure(const palvenor::env::EnvFileError &error)
{
    if (error.kind() == palvenor::env::EnvFileError::Kind::FileNotFound) {
        qCCritical(lcStartup).noquote() << QStringLiteral(
                                               "Palvenor cannot start: the environment asset \"%1\" is missing. "
                                               "It must hold API_BASE_URL=<the panel's base URL>.")
                                               .arg(error.path());
        return kStartupEnvAssetMissing;
    }
    qCCritical(lcStartup).noquote() << QStringLiteral("Palvenor cannot start: the environment asset \"%1\" is empty. "
                                                      "It must hold API_BASE_URL=<the panel's base URL>.")
                                           .arg(error.path());
    return kStartupEnvAssetEmpty;
}

} // namespace

QCoro::Task<int> startApp(StartupSettings settings)
{
    if (!BrandConfig::isInstalled())
        BrandConfig::install(BrandConfig::palvenorConfig());
    if (settings.messenger)
        corvane::SingboxService::installMessenger(settings.messenger);

    const QString assetPath =
        settings.envAssetPath.isEmpty() ? BrandConfig::instance().envAssetPath() : settings.envAssetPath;
    int envStatus = kStartupReady;
    try {
        palvenor::env::DotEnv::instance().load(assetPath);
    } catch (const palvenor::env::EnvFileError &error) {
        envStatus = reportEnvFailure(error);
    }
    if (envStatus != kStartupReady)
        co_return envStatus;
    if (palvenor::env::DotEnv::instance().get(QStringLiteral("API_BASE_URL")).isEmpty())
        qCWarning(lcStartup).noquote() << QStringLiteral("the environment asset \"%1\" sets no API_BASE_URL; "
                                                         "every panel call will fail")
                                              .arg(assetPath);

    bool registered = false;
    QString failure;
    try {
        co_await initDependencies(serviceLocator(), settings.dependencies);
        registered = true;
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!registered) {
        qCCritical(lcStartup).noquote() << "Palvenor cannot start: the services could not be registered:" << failure;
        co_return kStartupRegistrationFailed;
    }

    // A revoked sign-in's token may still be in the credential store (it
    // could not be reached, the keyring was locked, or another store
    // answered): an attempt to delete it runs in the background. The window
    // never waits for the store, and while the revocation stands every read
    // of the token answers none. The flag is read first so that, with none
    // standing, the token store is still made only when first needed.
    if (SecureStorageService::isTokenRevoked(*serviceLocator().get<LocalStorageService>())) {
        const std::shared_ptr<SecureStorageService> tokens = serviceLocator().get<SecureStorageService>();
        static_cast<void>(tokens->sweepRevokedToken()); // runs on by itself
    }

    // The services go while the application object still exists (some of
    // them own network and keychain objects that need it).
    static bool releaseOnQuit = false;
    if (auto *app = QCoreApplication::instance(); app && !releaseOnQuit) {
        releaseOnQuit = true;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { serviceLocator().reset(); });
    }
    co_return kStartupReady;
}
