// The Zentar suite's own set-up: the QML singleton ZentarTest.ZentarTestSetup
// with a preference store in a folder of the run, and a link opener platform
// that opens nothing and cannot open a link to an "unopenable..." host.
#include "fake_url_launcher.h"
#include "quick_suite_setup.h"
#include "run_preferences.h"

#include <QCoroTask>
#include <QQmlEngine>

namespace {

// What the QML tests set up in C++.
class ZentarTestSetup : public QObject
{
    Q_OBJECT
public:
    explicit ZentarTestSetup(QObject *parent = nullptr) : QObject(parent) {}

    // The sign-out routine of HolderFactory.signOut() drives these doubles;
    // the proxy-mode setting of HolderFactory.proxyModeSetting() reads and
    // writes this run's preference store.
    Q_INVOKABLE void useSignOutHolders(VpnBloc *vpn, AuthBloc *auth) { m_preferences.giveToHolderFactory(vpn, auth); }

    // Removes "proxy_mode" from the store.
    Q_INVOKABLE void clearProxyMode() { QCoro::waitFor(m_preferences.store().remove(QStringLiteral("proxy_mode"))); }
    // The stored text, or "" when there is none.
    Q_INVOKABLE QString storedProxyMode() const
    {
        return m_preferences.store().getString(QStringLiteral("proxy_mode")).value_or(QString());
    }

private:
    palvenor::testing::RunPreferences m_preferences;
};

} // namespace

void palvenor::testing::setUpQuickSuite(QQmlEngine *)
{
    qmlRegisterSingletonType<ZentarTestSetup>(
        "ZentarTest", 1, 0, "ZentarTestSetup",
        [](QQmlEngine *, QJSEngine *) -> QObject * { return new ZentarTestSetup; });
    installFakeUrlLauncher()->setOpenableWhen(
        [](const QUrl &url) { return !url.host().startsWith(QLatin1String("unopenable")); });
}

#include "zentar_test_setup.moc"
