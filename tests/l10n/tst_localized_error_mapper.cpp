// Error keys and other failure messages to the text shown, per language.
#include "core/errors/localized_error_mapper.h"

#include "l10n_test_support.h"

#include <QTest>

// Checks one mapping function with a table: each row gives a text set, an incoming message and the
// exact text expected. The rows follow the order in which the mapper decides: exact key first,
// then the word rules, then Chinese text passed through, and last the general failure text.
class TestLocalizedErrorMapper : public QObject
{
    Q_OBJECT

private slots:
    void getLocalizedError_data();
    void getLocalizedError();
};

// The numbers r1 to r12 in the row names give the rank of the word rule that should answer. Rows
// whose message fits two rules pin that order, so a rule moved up or down shows up as a failure
// here.
void TestLocalizedErrorMapper::getLocalizedError_data()
{
    // The string literals in the rows are stored as QString, read as UTF-8, which is why they fit
    // these columns and may hold Cyrillic and Chinese.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // Exact keys, per text set.
    QTest::newRow("key en") << "en"
                            << "errorOrderNotFound"
                            << "Order not found";
    QTest::newRow("key ru") << "ru"
                            << "errorOrderNotFound"
                            << "Заказ не найден";
    QTest::newRow("key zh") << "zh_TW"
                            << "errorOrderNotFound"
                            << "訂單不存在";
    // A language name with no text set of its own is expected to give the English texts.
    QTest::newRow("key other set") << "other"
                                   << "errorOrderNotFound"
                                   << "Order not found";
    QTest::newRow("key first ru") << "ru"
                                  << "errorEmailOrPasswordIncorrect"
                                  << "Неверный email или пароль";
    QTest::newRow("key last zh") << "zh_TW"
                                 << "errorLoginFailed"
                                 << "登入失敗";
    // Lower-cased, this key holds none of the words that the rules look for, so only the exact key
    // lookup can give this text.
    QTest::newRow("key without rule words") << "zh_TW"
                                            << "errorPaymentFailed"
                                            << "支付失敗";

    // Keys match exactly only; anything else goes through the word rules.
    QTest::newRow("key in capitals") << "en"
                                     << "ERRORORDERNOTFOUND"
                                     << "Operation failed, please try again";
    // One leading space is enough to miss the key: the message is not trimmed before the lookup.
    QTest::newRow("key padded") << "en"
                                << " errorOrderNotFound"
                                << "Operation failed, please try again";
    // An unknown key is not shown raw; it ends in the general text of the chosen language.
    QTest::newRow("unknown key") << "ru"
                                 << "errorSomethingNew"
                                 << "Операция не удалась, попробуйте снова";
    // The rules search inside words too: "errorpasswordwrong" contains both "password" and
    // "wrong", so r2 answers although the key is unknown.
    QTest::newRow("unknown key with rule words") << "en"
                                                 << "errorPasswordWrong"
                                                 << "Incorrect password";

    // Word rules, in order, on the lower-cased message.
    QTest::newRow("r1 email+password") << "en"
                                       << "Email and Password mismatch"
                                       << "Incorrect email or password";
    // Capitals in the message do not matter to the rules, unlike in the key lookup above.
    QTest::newRow("r1 credentials") << "ru"
                                    << "Bad CREDENTIALS"
                                    << "Неверный email или пароль";
    QTest::newRow("r1 authentication failed") << "en"
                                              << "authentication failed"
                                              << "Incorrect email or password";
    QTest::newRow("r1 login failed") << "zh_TW"
                                     << "Login failed"
                                     << "電子郵件或密碼錯誤";
    // The shorter "auth failed" must not be taken for "authentication failed".
    QTest::newRow("auth failed is no rule here") << "en"
                                                 << "auth failed"
                                                 << "Operation failed, please try again";
    // This message fits r1 by "email" and "password" and r2 by "password" and "wrong". The earlier
    // rule has to win, or the text would blame the password alone.
    QTest::newRow("r1 before r2") << "en"
                                  << "email or password wrong"
                                  << "Incorrect email or password";
    QTest::newRow("r2 password wrong") << "en"
                                       << "password wrong"
                                       << "Incorrect password";
    // The words may come in either order: here "invalid" stands before "password".
    QTest::newRow("r2 password invalid") << "ru"
                                         << "Invalid password"
                                         << "Неверный пароль";
    QTest::newRow("r3 user not found") << "en"
                                       << "user not found"
                                       << "User not found";
    QTest::newRow("r3 account not found") << "en"
                                          << "Account not found"
                                          << "User not found";
    // "Not found" needs "user" or "account" beside it; alone it says too little for r3.
    QTest::newRow("plain not found") << "en"
                                     << "Not found"
                                     << "Operation failed, please try again";
    QTest::newRow("r4 email in use") << "en"
                                     << "email in use"
                                     << "Email already registered";
    QTest::newRow("r4 email taken") << "zh_TW"
                                    << "email taken"
                                    << "該電子郵件已被註冊";
    QTest::newRow("r5 code wrong") << "en"
                                   << "wrong code"
                                   << "Invalid verification code";
    // The message has both "code" and "expired". The more specific r6 must come before r8, which
    // would give only the general expiry text.
    QTest::newRow("r6 before r8") << "en"
                                  << "code expired"
                                  << "Verification code has expired";
    QTest::newRow("r7 too many") << "ru"
                                 << "Too many attempts"
                                 << "Слишком много запросов, попробуйте позже";
    QTest::newRow("r7 rate limit") << "en"
                                   << "rate limit hit"
                                   << "Too many requests, please try again later";
    // Has neither "too many" nor "rate limit", so "frequent" must be enough by itself.
    QTest::newRow("r7 frequent") << "en"
                                 << "too frequent"
                                 << "Too many requests, please try again later";
    // The stem "expire" is enough, so "expires" matches as well as "expired".
    QTest::newRow("r8 expire") << "en"
                               << "Token expires soon"
                               << "Expired, please try again";
    // "timed out" does not contain "timeout", so each spelling needs its own match; the next row
    // covers the other one.
    QTest::newRow("r9 timed out") << "en"
                                  << "The request timed out"
                                  << "Request timeout, please try again later";
    QTest::newRow("r9 timeout") << "zh_TW"
                                << "timeout"
                                << "請求逾時，請稍後再試";
    QTest::newRow("r10 internet") << "en"
                                  << "no internet"
                                  << "Network connection failed, please check your network";
    QTest::newRow("r10 connection") << "ru"
                                    << "Connection reset"
                                    << "Ошибка сети, проверьте подключение";
    // Shares its first letters with "internet" but must reach the server rule and not the network
    // one.
    QTest::newRow("r11 internal") << "en"
                                  << "internal error"
                                  << "Server is busy, please try again later";
    QTest::newRow("r12 forbidden") << "en"
                                   << "Forbidden"
                                   << "No access permission";
    QTest::newRow("r12 unauthorized") << "zh_TW"
                                      << "Unauthorized"
                                      << "沒有存取權限";
    QTest::newRow("r12 permission") << "ru"
                                    << "permission denied"
                                    << "Нет прав доступа";

    // Chinese messages that no rule catches are shown as they came.
    QTest::newRow("zh kept en") << "en"
                                << "登录已过期，请重新登录"
                                << "登录已过期，请重新登录";
    // The passed-through text does not depend on the language: a Russian user also sees the
    // Chinese original.
    QTest::newRow("zh kept ru") << "ru"
                                << "登录已过期，请重新登录"
                                << "登录已过期，请重新登录";
    // The message is in simplified characters and stays so, although this text set is traditional.
    QTest::newRow("zh kept zh") << "zh_TW"
                                << "登录已过期，请重新登录"
                                << "登录已过期，请重新登录";
    // The spaces at both ends are expected back, so the original message is returned and not a
    // trimmed copy.
    QTest::newRow("zh kept untrimmed") << "en"
                                       << " 服务器无响应 "
                                       << " 服务器无响应 ";
    // The word rules run before the Chinese check, so a known Latin word inside a Chinese message
    // still gives a translated text.
    QTest::newRow("zh with latin keyword") << "ru"
                                           << "服务器 timeout"
                                           << "Время ожидания истекло, попробуйте позже";

    // Nothing matches.
    QTest::newRow("empty en") << "en"
                              << ""
                              << "Operation failed, please try again";
    // An empty message gives the general text in the chosen language, so the user does not see a
    // blank error.
    QTest::newRow("empty zh") << "zh_TW"
                              << ""
                              << "操作失敗，請重試";
    QTest::newRow("latin nothing ru") << "ru"
                                      << "Something odd"
                                      << "Операция не удалась, попробуйте снова";
    // Being outside the Latin alphabet is not enough to be kept: only Chinese text passes through.
    QTest::newRow("cyrillic nothing") << "en"
                                      << "Ошибка"
                                      << "Operation failed, please try again";
    // Half of a surrogate pair is no character by itself and must not count as Chinese. It is
    // built from a QChar because a UTF-8 literal cannot hold it.
    QTest::newRow("lone surrogate") << "en" << QString(QChar(0xDC00)) << "Operation failed, please try again";
}

void TestLocalizedErrorMapper::getLocalizedError()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // A fresh text set is made for each row, so no language carries over from the row before.
    const auto l10n = makeLocalizations(language);
    QCOMPARE(LocalizedErrorMapper::getLocalizedError(*l10n, message), shown);
}

// The mapper is called as a plain function on a text set, so the test runs without an application
// object.
QTEST_APPLESS_MAIN(TestLocalizedErrorMapper)
#include "tst_localized_error_mapper.moc"
