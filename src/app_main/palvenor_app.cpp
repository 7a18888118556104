#include "app_main/palvenor_app.h"

#include "app_main/app_log.h"
#include "app_main/offline_network_access.h"
#include "app_router.h"
#include "core/config/brand_config.h"
#include "core/storage/local_storage_service.h"
#include "di/app_startup.h"
#include "domain/repositories/invite_repository.h"
#include "domain/repositories/order_repository.h"
#include "domain/repositories/ticket_repository.h"
#include "domain/repositories/user_repository.h"
#include "presentation/holders/auth/auth_bloc.h"
#include "presentation/holders/locale/locale_bloc.h"
#include "presentation/holders/node/node_bloc.h"
#include "presentation/holders/theme/theme_bloc.h"
#include "presentation/holders/user/user_bloc.h"
#include "presentation/holders/vpn/vpn_bloc.h"
#include "presentation/shell/app_blocs.h"
#include "presentation/shell/holder_factory.h"
#include "service_locator.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

Q_LOGGING_CATEGORY(lcAppShell, "palvenor.app")

// The six holders the root view provides. The locale and theme holders are
// made here; the sign-in, account and node holders are new objects from the
// locator's factories, owned here; the connection holder is the locator's
// single instance.
struct AppShell::Holders
{
    std::shared_ptr<LocaleBloc> locale;
    std::shared_ptr<ThemeBloc> theme;
    std::shared_ptr<AuthBloc> auth;
    std::shared_ptr<UserBloc> user;
    std::shared_ptr<NodeBloc> node;
    std::shared_ptr<VpnBloc> vpn;
};

namespace {

template <typename Holder>
void closeHolder(const std::shared_ptr<Holder> &holder)
{
    if (holder)
        holder->close();
}

// The window could not be built (a broken QML file).
constexpr int kStartupWindowFailed = 5;

// A change of screen tears the old page down and builds the new one; the
// memory the old page held goes back to the C library's heap, which keeps it
// for reuse. Once the new screen has settled, what is free there goes back
// to the system, so a long-running app holds what its current screen needs.
void returnFreedMemoryAfterScreenChanges(QObject *owner)
{
#if defined(__GLIBC__)
    auto *settled = new QTimer(owner);
    settled->setSingleShot(true);
    settled->setInterval(2000);
    QObject::connect(settled, &QTimer::timeout, settled, [] { malloc_trim(0); });
    QObject::connect(AppRouter::router(), &AppRouter::locationChanged, settled, qOverload<>(&QTimer::start));
#else
    Q_UNUSED(owner);
#endif
}

} // namespace

AppShell::AppShell(QObject *parent) : QObject(parent) {}

AppShell::~AppShell()
{
    stop();
}

void AppShell::stop()
{
    // The window and its bindings go before the holders they read.
    m_engine.reset();
    AppBlocs::instance()->clear();
    HolderFactory::instance()->clear();
    if (m_holders) {
        closeHolder(m_holders->locale);
        closeHolder(m_holders->theme);
        closeHolder(m_holders->auth);
        closeHolder(m_holders->user);
        closeHolder(m_holders->node);
        closeHolder(m_holders->vpn);
        m_holders.reset();
    }
}

QQmlApplicationEngine *AppShell::engine() const
{
    return m_engine.get();
}

QQuickWindow *AppShell::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}

QCoro::Task<int> AppShell::start(AppOptions options)
{
    StartupSettings startup;
    startup.messenger = options.messenger;
    startup.envAssetPath = options.envFilePath;
    startup.dependencies = options.dependencies;
    const int status = co_await startApp(startup);
    if (status != kStartupReady)
        co_return status;

    auto holders = std::make_unique<Holders>();
    try {
        ServiceLocator &locator = serviceLocator();
        auto prefs = locator.get<LocalStorageService>();
        holders->locale = std::make_shared<LocaleBloc>(prefs);
        holders->theme = std::make_shared<ThemeBloc>(prefs);
        holders->auth = locator.get<AuthBloc>();
        holders->user = locator.get<UserBloc>();
        holders->node = locator.get<NodeBloc>();
        holders->vpn = locator.get<VpnBloc>();
        HolderFactory::Sources sources;
        sources.orders = locator.get<OrderRepository>();
        sources.users = locator.get<UserRepository>();
        sources.tickets = locator.get<TicketRepository>();
        sources.invites = locator.get<InviteRepository>();
        sources.prefs = prefs;
        sources.vpn = holders->vpn.get();
        sources.auth = holders->auth.get();
        HolderFactory::instance()->setSources(std::move(sources));
    } catch (const std::exception &error) {
        qCCritical(lcAppShell).noquote() << "Palvenor cannot start: the state holders could not be made:"
                                         << error.what();
        co_return kStartupRegistrationFailed;
    }
    m_holders = std::move(holders);

    AppBlocs *viewHolders = AppBlocs::instance();
    viewHolders->setLocale(m_holders->locale.get());
    viewHolders->setTheme(m_holders->theme.get());
    viewHolders->setAuth(m_holders->auth.get());
    viewHolders->setUser(m_holders->user.get());
    viewHolders->setNode(m_holders->node.get());
    viewHolders->setVpn(m_holders->vpn.get());

    // Our view kits are drawn over the Basic controls.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Before anything loads: panel images and rich text never reach the
    // network from the screens, whatever the sanitiser lets through.
    OfflineNetworkAccessFactory::install(*m_engine);
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->setInitialProperties({{QStringLiteral("title"), BrandConfig::instance().appName}});
    m_engine->load(QUrl(QStringLiteral("qrc:/Palvenor/shell/PalvenorWindow.qml")));
    if (!window()) {
        qCCritical(lcAppShell) << "Palvenor cannot start: the window could not be built";
        co_return kStartupWindowFailed;
    }
    returnFreedMemoryAfterScreenChanges(m_engine.get());
    emit windowCreated(window());
    co_return kStartupReady;
}

QString AppShell::currentLocation() const
{
    return AppRouter::router()->location();
}

AppOptions defaultAppOptions(palvenor::channels::BinaryMessenger *messenger)
{
    AppOptions options;
    options.messenger = messenger;
    options.envFilePath = qEnvironmentVariable("PALVENOR_ENV_FILE");
    return options;
}

int palvenorAppMain(QGuiApplication *app, palvenor::channels::BinaryMessenger *messenger)
{
    palvenor::applog::install(palvenor::applog::settingsFromEnvironment());
    AppShell shell;
    // The holders and the window go while the application and the services
    // still stand.
    QObject::connect(app, &QCoreApplication::aboutToQuit, &shell, &AppShell::stop);
    // Start-up runs on the application's own event loop (no nested loop, so
    // a termination signal during it still ends the app). A start-up that
    // stops has said why and ends the process with its status.
    int status = -1;
    auto started = shell.start(defaultAppOptions(messenger)).then([&status](int result) {
        status = result;
        if (result != kStartupReady)
            QCoreApplication::exit(result);
    });
    if (status > kStartupReady)
        return status;
    return app->exec();
}
