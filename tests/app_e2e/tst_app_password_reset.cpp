// The real app, offscreen, against the demo panel: from sign-in to the
// password reset, a code to the e-mail, the new password, back on sign-in;
// the old password is refused and the new one signs in.
#include "app_driver.h"
#include "demo_panel.h"
#include "fake_panel.h"
#include "palvenor_app.h"
#include "test_keyring.h"

#include "channels/binary_messenger.h"
#include "channels/plugin_registrar.h"
#include "corvane_plugin.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace app_driver;
using palvenor::testing::DemoPanel;
using palvenor::testing::FakePanel;

// The slots run in the order they are declared and share one app, one panel and one window, so
// each starts on the screen the last one left: the reset ends on /login, the refused sign-in stays
// there, and the final one leaves for /main/home. Run alone, theOldPasswordIsRefused would find
// the old password not yet replaced.
class TestAppPasswordReset : public QObject
{
    Q_OBJECT

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QQuickWindow *window() const { return m_shell->window(); }

    // Polls until the item is visible, and gives null once the time is up. The warning carries the
    // current route, so the log tells which screen the app was stuck on.
    QQuickItem *need(const char *name, int timeoutMs = 10000)
    {
        QQuickItem *item = waitForItem(window(), QString::fromLatin1(name), timeoutMs);
        if (!item)
            qWarning("no visible item %s at %s", name, qPrintable(m_shell->currentLocation()));
        return item;
    }

    // The input of a field, emptied, so a second try types afresh.
    void retype(const char *name, const QString &text)
    {
        QQuickItem *field = need(name);
        QVERIFY(field);
        // type() looks up the same "input" property, so the item emptied here is the one typed
        // into. It only adds key strokes: without this, the second sign-in would append the new
        // password to the refused one.
        if (auto *input = field->property("input").value<QQuickItem *>())
            input->setProperty("text", QString());
        type(window(), field, text);
    }

    // Only submits the form, leaving each caller to wait for the outcome it expects. A QVERIFY
    // failing in here marks the test failed but returns only from this helper.
    void signIn(const QString &password)
    {
        retype("loginEmail", QString::fromLatin1(DemoPanel::kEmail));
        retype("loginPassword", password);
        QVERIFY(click(window(), need("loginButton")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A QSKIP in initTestCase skips the whole class, not just this function.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("no session bus: run under dbus-run-session with gnome-keyring (scripts/test.sh)");
        const QString problem = palvenor::testing::ensureDefaultKeyringCollection();
        if (!problem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no usable credential store: ") + problem));

        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(path(QStringLiteral("run"))));
        qputenv("XDG_RUNTIME_DIR", path(QStringLiteral("run")).toLocal8Bit());

        // The panel has to listen before its base URL is written to the env file below.
        QVERIFY(m_panel.listen() != 0);
        m_demo = std::make_unique<DemoPanel>(m_panel, QDateTime::currentSecsSinceEpoch());
        QFile env(path(QStringLiteral("env")));
        QVERIFY(env.open(QIODevice::WriteOnly));
        env.write("API_BASE_URL=" + m_panel.baseUrl().toUtf8() + "\n");
        // Closing flushes the buffered line to disk before the app is started with this file.
        env.close();

        m_registrar = std::make_unique<palvenor::channels::PluginRegistrar>(m_messenger.nativeSide());
        CorvanePluginRegisterWithRegistrar(m_registrar.get());

        AppOptions options;
        options.messenger = m_messenger.appSide();
        options.envFilePath = path(QStringLiteral("env"));
        options.dependencies.preferencesPath = path(QStringLiteral("preferences.json"));
        // The process id keeps this run's stored token apart from others: process 4242 uses
        // "palvenor-e2e-reset-4242". The wait for /login below depends on no token being found.
        options.dependencies.credentialServiceName =
            QStringLiteral("palvenor-e2e-reset-%1").arg(QCoreApplication::applicationPid());
        m_shell = std::make_unique<AppShell>();
        QCOMPARE(QCoro::waitFor(m_shell->start(options)), 0);
        QVERIFY(window());
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/login"), 10000);
    }

    void cleanupTestCase()
    {
        m_shell.reset();
        m_registrar.reset();
    }

    void resetThePassword()
    {
        QVERIFY(click(window(), need("loginForgotPassword")));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/forgot-password"), 5000);

        type(window(), need("forgotEmail"), QString::fromLatin1(DemoPanel::kEmail));
        QVERIFY(click(window(), need("forgotContinue0")));
        // The code is on its way: the second step shows.
        QQuickItem *code = need("forgotCode");
        QVERIFY(code);
        type(window(), code, QStringLiteral("123456"));
        QVERIFY(click(window(), need("forgotContinue1")));

        type(window(), need("forgotNewPassword"), QStringLiteral("fresh-pass-77"));
        type(window(), need("forgotConfirmation"), QStringLiteral("fresh-pass-77"));
        QVERIFY(click(window(), need("forgotContinue2")));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/login"), 10000);
        // Exactly one request, so a form submitted twice fails here.
        QCOMPARE(m_panel.requestsTo(QStringLiteral("/api/v1/passport/auth/forget")).size(), 1);
    }

    void theOldPasswordIsRefused()
    {
        signIn(QString::fromLatin1(DemoPanel::kPassword));
        // One is the right count because no earlier slot submits the sign-in form.
        QTRY_COMPARE_WITH_TIMEOUT(m_panel.requestsTo(QStringLiteral("/api/v1/passport/auth/login")).size(), 1, 10000);
        // The panel having seen the request does not mean the app has handled the answer. The
        // route is /login beforehand too, so checking it without this pause would prove nothing.
        QTest::qWait(300);
        QCOMPARE(m_shell->currentLocation(), QStringLiteral("/login"));
    }

    void theNewPasswordSignsIn()
    {
        // The button takes taps again once the failed request has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!need("loginButton")->property("loading").toBool(), 5000);
        signIn(QStringLiteral("fresh-pass-77"));
        QTRY_COMPARE_WITH_TIMEOUT(m_shell->currentLocation(), QStringLiteral("/main/home"), 10000);
    }

private:
    // Members are destroyed from the bottom up, so the directory, the panel and the messenger
    // outlive the registrar and the shell that use them.
    QTemporaryDir m_dir;
    FakePanel m_panel;
    std::unique_ptr<DemoPanel> m_demo;
    palvenor::channels::InProcessMessenger m_messenger;
    std::unique_ptr<palvenor::channels::PluginRegistrar> m_registrar;
    std::unique_ptr<AppShell> m_shell;
};

QTEST_MAIN(TestAppPasswordReset)
#include "tst_app_password_reset.moc"
