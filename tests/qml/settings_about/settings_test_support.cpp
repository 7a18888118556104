// The settings and about suite's own set-up: the QML singleton
// SettingsTest.SettingsTest, with a preference store in a folder of the run,
// the app's own sign-out routine over the holder doubles, and a link opener
// platform whose answer the tests set (LinkOpener's opened() tells them what
// would have been opened).
#include "fake_url_launcher.h"
#include "presentation/shell/holder_factory.h"
#include "quick_suite_setup.h"
#include "run_preferences.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <chrono>

namespace {

// What the tests set up around a screen, as the QML singleton SettingsTest.
class SettingsTestSupport : public QObject
{
    Q_OBJECT

public:
    explicit SettingsTestSupport(QObject *parent = nullptr) : QObject(parent)
    {
        m_launcher = installFakeUrlLauncher();
        clearSignOutHolders();
    }

    // A text, an integer (a value of the wrong kind), or undefined/null
    // for no value.
    Q_INVOKABLE void storeProxyMode(const QVariant &value)
    {
        const QString key = QStringLiteral("proxy_mode");
        if (!value.isValid() || value.isNull())
            QCoro::waitFor(m_preferences.store().remove(key));
        else if (value.typeId() == QMetaType::QString)
            QCoro::waitFor(m_preferences.store().setString(key, value.toString()));
        else
            QCoro::waitFor(m_preferences.store().setInt(key, value.toLongLong()));
    }
    // The stored text, or null when there is none.
    Q_INVOKABLE QVariant storedProxyMode() const
    {
        if (!m_preferences.store().contains(QStringLiteral("proxy_mode")))
            return QVariant::fromValue(nullptr);
        const std::optional<QString> text = m_preferences.store().getString(QStringLiteral("proxy_mode"));
        return text ? QVariant(*text) : QVariant(QStringLiteral("<not a text>"));
    }

    // The sign-out routine the settings screen gets, over these doubles,
    // waiting at most `waitMs` for the disconnected state.
    Q_INVOKABLE void useSignOutHolders(VpnBloc *vpn, AuthBloc *auth, int waitMs)
    {
        m_preferences.giveToHolderFactory(vpn, auth);
        if (SignOutRoutine *routine = HolderFactory::instance()->signOut())
            routine->setDisconnectWait(std::chrono::milliseconds(waitMs));
    }
    Q_INVOKABLE void clearSignOutHolders() { m_preferences.giveToHolderFactory(); }

    Q_INVOKABLE void setLinksOpenable(bool openable) { m_launcher->setOpenable(openable); }

private:
    palvenor::testing::RunPreferences m_preferences;
    FakeUrlLauncher *m_launcher = nullptr;
};

} // namespace

void palvenor::testing::setUpQuickSuite(QQmlEngine *)
{
    qmlRegisterSingletonType<SettingsTestSupport>(
        "SettingsTest", 1, 0, "SettingsTest",
        [](QQmlEngine *, QJSEngine *) -> QObject * { return new SettingsTestSupport; });
}

#include "settings_test_support.moc"
