// The real app, offscreen, against the demo panel: from sign-in to the
// password reset, a code to the e-mail, the new password, back on sign-in;
// the old password is refused and the new one signs in.
#include "app_driver.h"

#include <QTest>

using namespace app_driver;
using palvenor::testing::DemoPanel;

class TestAppPasswordReset : public QObject
{
    Q_OBJECT

    QQuickWindow *window() const { return m_app.window(); }
    QQuickItem *need(const char *name) const { return m_app.need(name); }

private Q_SLOTS:
    void initTestCase()
    {
        if (const QString why = missingCredentialStore(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(m_app.start(QStringLiteral("palvenor-e2e-reset")));
        QVERIFY(m_app.reach(QStringLiteral("/login")));
    }

    void cleanupTestCase() { m_app.stop(); }

    void resetThePassword()
    {
        QVERIFY(m_app.tap("loginForgotPassword"));
        QVERIFY(m_app.reach(QStringLiteral("/forgot-password"), 5000));

        type(window(), need("forgotEmail"), QString::fromLatin1(DemoPanel::kEmail));
        QVERIFY(m_app.tap("forgotContinue0"));
        // The code is on its way: the second step shows.
        QQuickItem *code = need("forgotCode");
        QVERIFY(code);
        type(window(), code, QStringLiteral("123456"));
        QVERIFY(m_app.tap("forgotContinue1"));

        type(window(), need("forgotNewPassword"), QStringLiteral("fresh-pass-77"));
        type(window(), need("forgotConfirmation"), QStringLiteral("fresh-pass-77"));
        QVERIFY(m_app.tap("forgotContinue2"));
        QVERIFY(m_app.reach(QStringLiteral("/login")));
        QCOMPARE(m_app.panel().requestsTo(QStringLiteral("/api/v1/passport/auth/forget")).size(), 1);
    }

    void theOldPasswordIsRefused()
    {
        QVERIFY(m_app.signIn(QString::fromLatin1(DemoPanel::kPassword)));
        QTRY_COMPARE_WITH_TIMEOUT(m_app.panel().requestsTo(QStringLiteral("/api/v1/passport/auth/login")).size(), 1,
                                  10000);
        QTest::qWait(300);
        QCOMPARE(m_app.location(), QStringLiteral("/login"));
    }

    void theNewPasswordSignsIn()
    {
        // The button takes taps again once the failed request has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!need("loginButton")->property("loading").toBool(), 5000);
        QVERIFY(m_app.signIn(QStringLiteral("fresh-pass-77")));
        QVERIFY(m_app.reach(QStringLiteral("/main/home")));
    }

private:
    AppUnderTest m_app;
};

QTEST_MAIN(TestAppPasswordReset)
#include "tst_app_password_reset.moc"
