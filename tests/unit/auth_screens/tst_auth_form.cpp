// The entry screens' logic: field checks, the requests built from typed
// fields, the resend countdown, the four routes and the logo asset drawn at
// build time.
#include "l10n/localized_text.h"
#include "presentation/holders/auth/auth_bloc.h"
#include "presentation/palvenor/auth/auth_form.h"
#include "presentation/services/brand_info.h"
#include "presentation/shell/app_routes.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace auth_form;

// Lets the data tables carry the enum through QVariant. The macro has to stand outside any
// namespace, hence the full name.
Q_DECLARE_METATYPE(auth_form::FieldError)

class TestAuthForm : public QObject
{
    Q_OBJECT

private slots:
    // The rows pin a lenient check: text that is not empty passes once it holds an @. Three spaces
    // are not empty, so they give EmailInvalid rather than EmailEmpty, and "@" alone is accepted.
    void emailCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FieldError>("expected");
        QTest::newRow("empty") << "" << FieldError::EmailEmpty;
        QTest::newRow("spaces only are not empty") << "   " << FieldError::EmailInvalid;
        QTest::newRow("no @") << "user.example.com" << FieldError::EmailInvalid;
        QTest::newRow("plain") << "a@b.c" << FieldError::None;
        QTest::newRow("surrounding spaces pass") << "  a@b.c  " << FieldError::None;
        QTest::newRow("only @ passes") << "@" << FieldError::None;
    }
    void emailCheck()
    {
        QFETCH(QString, text);
        QFETCH(FieldError, expected);
        QCOMPARE(validateEmail(text), expected);
    }

    // The limit is six characters, counted as typed with no trimming: six spaces pass, and "1234 "
    // is five characters with its space, one short.
    void passwordCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FieldError>("expected");
        QTest::newRow("empty") << "" << FieldError::PasswordEmpty;
        QTest::newRow("5 characters") << "12345" << FieldError::PasswordTooShort;
        QTest::newRow("exactly 6") << "123456" << FieldError::None;
        QTest::newRow("spaces count") << "      " << FieldError::None;
        QTest::newRow("5 with a space") << "1234 " << FieldError::PasswordTooShort;
        QTest::newRow("long") << "correct horse battery" << FieldError::None;
    }
    void passwordCheck()
    {
        QFETCH(QString, text);
        QFETCH(FieldError, expected);
        QCOMPARE(validatePassword(text), expected);
    }

    // A code only has to be non-empty, so a single space passes. An empty confirmation gives
    // PasswordEmpty; any other is compared with the password exactly as typed, and its length is
    // not judged: "abc" against an empty password is a mismatch, not too short.
    void codeAndConfirmation_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("password");
        QTest::addColumn<FieldError>("codeResult");
        QTest::addColumn<FieldError>("confirmationResult");
        QTest::newRow("both empty") << ""
                                    << ""
                                    << "123456" << FieldError::CodeEmpty << FieldError::PasswordEmpty;
        QTest::newRow("any code, match") << "x"
                                         << "123456"
                                         << "123456" << FieldError::None << FieldError::None;
        QTest::newRow("mismatch") << "1"
                                  << "1234567"
                                  << "123456" << FieldError::None << FieldError::PasswordsDiffer;
        QTest::newRow("spaces differ") << " "
                                       << "123456 "
                                       << "123456" << FieldError::None << FieldError::PasswordsDiffer;
        QTest::newRow("empty password field") << "1"
                                              << "abc"
                                              << "" << FieldError::None << FieldError::PasswordsDiffer;
    }
    void codeAndConfirmation()
    {
        QFETCH(QString, code);
        QFETCH(QString, confirmation);
        QFETCH(QString, password);
        QFETCH(FieldError, codeResult);
        QFETCH(FieldError, confirmationResult);
        QCOMPARE(validateCode(code), codeResult);
        QCOMPARE(validateConfirmation(confirmation, password), confirmationResult);
    }

    // Every error has a text in the three languages, and the texts are the
    // screens' own.
    void errorTexts_data()
    {
        // Qt Test turns the literals into QString as UTF-8, so the Russian and Chinese rows need
        // this source file saved in that encoding.
        QTest::addColumn<FieldError>("error");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ru");
        QTest::addColumn<QString>("zh");
        QTest::newRow("email empty") << FieldError::EmailEmpty << "Please enter email"
                                     << "Введите email"
                                     << "請輸入電子郵件";
        QTest::newRow("email invalid") << FieldError::EmailInvalid << "Please enter a valid email"
                                       << "Введите корректный email"
                                       << "請輸入有效的電子郵件";
        QTest::newRow("password empty") << FieldError::PasswordEmpty << "Please enter password"
                                        << "Введите пароль"
                                        << "請輸入密碼";
        QTest::newRow("password short") << FieldError::PasswordTooShort << "Password must be at least 6 characters"
                                        << "Пароль должен быть не менее 6 символов"
                                        << "密碼至少需要6個字元";
        QTest::newRow("code empty") << FieldError::CodeEmpty << "Please enter verification code"
                                    << "Пожалуйста, введите код подтверждения"
                                    << "請輸入驗證碼";
        QTest::newRow("differ") << FieldError::PasswordsDiffer << "Passwords do not match"
                                << "Пароли не совпадают"
                                << "密碼不相符";
    }
    void errorTexts()
    {
        QFETCH(FieldError, error);
        QFETCH(QString, en);
        QFETCH(QString, ru);
        QFETCH(QString, zh);
        const LocalizedText *row = l10n::findText(errorKey(error));
        // A key without a row gives a null pointer; stopping here keeps the reads below from
        // dereferencing it.
        QVERIFY(row);
        QCOMPARE(row->en.toString(), en);
        QCOMPARE(row->ru.toString(), ru);
        QCOMPARE(row->zhTw.toString(), zh);
        QVERIFY(errorKey(FieldError::None).isEmpty());
    }

    void loginRequestTrimsOnlyTheEmail()
    {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments. The password keeps its spaces, in line with validatePassword(), which counts
        // them.
        QCOMPARE(loginRequest(QStringLiteral(" \tuser@example.com \n"), QStringLiteral(" pass ")),
                 (LoginRequest{QStringLiteral("user@example.com"), QStringLiteral(" pass ")}));
    }

    // A blank invitation code counts as none, just as an empty one does: a space, a tab and a
    // space trim to nothing, and the optional stays unset.
    void registerRequest_data()
    {
        QTest::addColumn<QString>("invite");
        QTest::addColumn<QVariant>("expectedInvite"); // null QVariant: none
        QTest::newRow("empty invite") << "" << QVariant();
        QTest::newRow("blank invite") << " \t " << QVariant();
        QTest::newRow("trimmed invite") << "  ABC123 " << QVariant(QStringLiteral("ABC123"));
    }
    void registerRequest()
    {
        QFETCH(QString, invite);
        QFETCH(QVariant, expectedInvite);
        // The namespace is spelled out because this slot has the same name and hides the free
        // function inside the class.
        const RegisterRequest request = auth_form::registerRequest(
            QStringLiteral(" new@example.com "), QStringLiteral(" secret "), QStringLiteral(" 0042 "), invite);
        QCOMPARE(request.email, QStringLiteral("new@example.com"));
        QCOMPARE(request.password, QStringLiteral(" secret "));
        // The code stays text: as a number, 0042 would lose its leading zeros.
        QCOMPARE(request.emailCode, QStringLiteral("0042"));
        QCOMPARE(request.inviteCode.has_value(), expectedInvite.isValid());
        if (request.inviteCode)
            QCOMPARE(*request.inviteCode, expectedInvite.toString());

        // QML gets a null, not an empty text, for no invitation code.
        const QVariant value =
            AuthForm()
                .registerRequest(QStringLiteral("a@b.c"), QStringLiteral("123456"), QStringLiteral("1"), invite)
                .inviteCodeValue();
        QCOMPARE(value.isNull(), !expectedInvite.isValid());
        if (expectedInvite.isValid())
            QCOMPARE(value.toString(), expectedInvite.toString());
    }

    // Joins the check and the trimming: blank text or text without an @ gives no address, and a
    // usable one comes back without its surrounding spaces.
    void codeRequestEmail_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("empty") << "" << QVariant();
        QTest::newRow("spaces") << "   " << QVariant();
        QTest::newRow("no @") << "user" << QVariant();
        QTest::newRow("trimmed") << "  me@example.com " << QVariant(QStringLiteral("me@example.com"));
    }
    void codeRequestEmail()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, expected);
        const auto address = auth_form::codeRequestEmail(typed);
        QCOMPARE(address.has_value(), expected.isValid());
        if (address)
            QCOMPARE(*address, expected.toString());
    }

    // A countdown at 0 still counts as running until one more tick: sixty ticks take 60 to 0, and
    // the sixty-first stops it.
    void countdownRunsDownAndStopsAtTheNextTick()
    {
        CodeCountdown countdown;
        countdown.setManualTicks(true);
        QSignalSpy seconds(&countdown, &CodeCountdown::secondsChanged);
        countdown.tick(); // not started: nothing
        QCOMPARE(countdown.seconds(), 0);
        QVERIFY(!countdown.isRunning());

        countdown.start();
        QCOMPARE(countdown.seconds(), 60);
        QVERIFY(countdown.isRunning());
        for (int i = 0; i < 60; ++i)
            countdown.tick();
        QCOMPARE(countdown.seconds(), 0);
        QVERIFY(countdown.isRunning());
        countdown.tick();
        QVERIFY(!countdown.isRunning());
        QCOMPARE(countdown.seconds(), 0);
        // One change from start(), 0 to 60, and sixty from the ticks. The tick before start() and
        // the last one leave the number alone and must not signal.
        QCOMPARE(seconds.count(), 61);
    }

    void countdownStartsOverAndOwnsOneTimer()
    {
        CodeCountdown countdown;
        // No event loop runs in this test, so the real timer cannot fire between the steps and the
        // numbers come from the tick() calls alone.
        countdown.start();
        // The timer is found as a child of the countdown, and the same pointer is used to the end,
        // so the countdown must reuse it across start() and the mode switches, not replace it.
        auto timers = countdown.findChildren<QTimer *>();
        QCOMPARE(timers.size(), 1);
        QVERIFY(timers.first()->isActive());
        QCOMPARE(timers.first()->interval(), 1000);
        // Manual ticks silence the timer without ending the countdown: the two ticks below take 60
        // to 58.
        countdown.setManualTicks(true);
        QVERIFY(!timers.first()->isActive());
        countdown.tick();
        countdown.tick();
        QCOMPARE(countdown.seconds(), 58);
        countdown.start();
        QCOMPARE(countdown.seconds(), 60);
        // Handing the ticks back to the timer has to wake it, since the countdown is still
        // running.
        countdown.setManualTicks(false);
        QVERIFY(timers.first()->isActive());
        countdown.stop();
        QVERIFY(!timers.first()->isActive());
        QVERIFY(!countdown.isRunning());
    }

    void routes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("page");
        QTest::newRow("splash") << "/splash"
                                << "qrc:/Palvenor/palvenor/pages/PalvenorSplashPage.qml";
        QTest::newRow("onboarding") << "/onboarding"
                                    << "qrc:/Palvenor/palvenor/pages/PalvenorOnboardingPage.qml";
        QTest::newRow("login") << "/login"
                               << "qrc:/Palvenor/palvenor/pages/PalvenorLoginPage.qml";
        QTest::newRow("register") << "/register"
                                  << "qrc:/Palvenor/palvenor/pages/PalvenorRegisterPage.qml";
    }
    void routes()
    {
        QFETCH(QString, path);
        QFETCH(QString, page);
        const RouteTable table = appRoutes();
        QCOMPARE(table.initialLocation(), QStringLiteral("/splash"));
        const auto match = table.match(path);
        QVERIFY(match);
        QCOMPARE(match->shell, -1);
        QCOMPARE(match->route.page, QUrl(page));
        // QFile does not take qrc: URLs, so the URL's path gets a colon in front:
        // qrc:/Palvenor/palvenor/pages/PalvenorLoginPage.qml becomes
        // :/Palvenor/palvenor/pages/PalvenorLoginPage.qml. This fails when a route names a page
        // that is not built into the resources.
        QVERIFY(QFile::exists(QStringLiteral(":") + QUrl(page).path()));
    }

    void logoAssetIsDrawnAtBuildTime()
    {
        const QUrl url = BrandInfo().logoUrl();
        QCOMPARE(url, QUrl(QStringLiteral("qrc:/assets/icons/logo-palvenor-1024.png")));
        const QImage logo(QStringLiteral(":/assets/icons/logo-palvenor-1024.png"));
        // Null when the resource is missing or does not decode, and the pixel checks below need a
        // real image.
        QVERIFY(!logo.isNull());
        QCOMPARE(logo.size(), QSize(1024, 1024));
        // A brand-coloured disc on a clear ground with the white shield in
        // the middle.
        QCOMPARE(qAlpha(logo.pixel(2, 2)), 0);
        // In the middle column, 40 rows from the top: on the disc but above the shield. The test
        // asks only for an opaque pixel with more blue than red, which leaves the exact shade
        // free.
        const QColor rim = logo.pixelColor(512, 40);
        QVERIFY2(rim.alpha() == 255 && rim.blue() > rim.red(), qPrintable(rim.name(QColor::HexArgb)));
        // Row 320 of the middle column, inside the shield. The bound of 240 accepts a slightly off
        // white.
        const QColor shieldEdge = logo.pixelColor(512, 256 + 64);
        QVERIFY2(shieldEdge.red() > 240 && shieldEdge.green() > 240 && shieldEdge.blue() > 240,
                 qPrintable(shieldEdge.name(QColor::HexArgb)));
    }

    // The screens call the sign-in holder's face by these names; the QML
    // tests run against a fake with the same ones.
    void theSignInHolderOffersWhatTheScreensCall()
    {
        // The static meta-object is enough, so no holder is built. Lookups give -1 for an unknown
        // name, and a signature must be written normalized, with no spaces after the commas.
        const QMetaObject &face = AuthBloc::staticMetaObject;
        QVERIFY(face.indexOfMethod("login(QString,QString)") >= 0);
        // The invitation code is a QVariant, so the null from inviteCodeValue() can be passed on.
        QVERIFY(face.indexOfMethod("registerAccount(QString,QString,QString,QVariant)") >= 0);
        QVERIFY(face.indexOfMethod("sendCode(QString)") >= 0);
        QVERIFY(face.indexOfProperty("kind") >= 0);
        QVERIFY(face.indexOfProperty("message") >= 0);
        QVERIFY(face.indexOfSignal("stateChanged()") >= 0);
    }

    void assetUrls()
    {
        // Paths with and without a leading slash give the same URL, with a single slash after the
        // scheme.
        QCOMPARE(BrandInfo::assetUrl(QStringLiteral("assets/a.png")), QUrl(QStringLiteral("qrc:/assets/a.png")));
        QCOMPARE(BrandInfo::assetUrl(QStringLiteral("/assets/a.png")), QUrl(QStringLiteral("qrc:/assets/a.png")));
        // An empty path gives an empty URL instead of a bare qrc:/, so a caller can test for it.
        QVERIFY(BrandInfo::assetUrl(QString()).isEmpty());
    }
};

// A core application is enough: QTimer needs its event dispatcher, and QImage works without a GUI
// one.
QTEST_GUILESS_MAIN(TestAuthForm)
#include "tst_auth_form.moc"
