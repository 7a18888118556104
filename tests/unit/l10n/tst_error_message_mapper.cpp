// Panel failure texts to error keys.
#include "core/errors/error_message_mapper.h"

#include <QTest>

// Pins down how a panel's failure text becomes an error key. The rows for map() show a fixed
// order: trim and remove the prefix, look for an exact row, then an equal one in other case, then
// a contained one, then the keyword rules, and last either the Chinese text itself or
// errorOperationFailed. Many rows fit several stages at once and so guard that order. mapBuiltIn()
// is a separate and stricter lookup for the app's own texts and answers nothing when none fits.
class TestErrorMessageMapper : public QObject
{
    Q_OBJECT

private slots:
    void map_data();
    void map();
    void isChinese_data();
    void isChinese();
    void mapBuiltIn_data();
    void mapBuiltIn();
};

void TestErrorMessageMapper::map_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("key");

    // Empty and blank texts.
    QTest::newRow("empty") << ""
                           << "errorOperationFailed";
    // Trimming covers tabs and line ends as well as spaces; what remains is empty and gets the
    // same key as an empty text.
    QTest::newRow("blanks only") << "   \t\n "
                                 << "errorOperationFailed";
    QTest::newRow("prefix only") << "Exception:"
                                 << "errorOperationFailed";
    // Nothing is left once the prefix and the blanks around it are gone, so this counts as empty.
    QTest::newRow("prefix and blanks") << "  Exception:   "
                                       << "errorOperationFailed";

    // Exact English rows, with trimming and the "Exception:" prefix.
    QTest::newRow("exact row 1") << "Invalid email or password"
                                 << "errorEmailOrPasswordIncorrect";
    // This text is also the beginning of row 1, "Invalid email or password", but a whole match
    // gives it its own key.
    QTest::newRow("exact row 22") << "Invalid email"
                                  << "errorInvalidEmailFormat";
    QTest::newRow("exact row 77") << "Unknown error"
                                  << "errorUnknown";
    QTest::newRow("padded") << "  Email not found \n"
                            << "errorEmailNotRegistered";
    QTest::newRow("prefix with blank") << "Exception: Invalid email"
                                       << "errorInvalidEmailFormat";
    // The blank after the colon is optional; only "Exception:" itself belongs to the prefix.
    QTest::newRow("prefix without blank") << "Exception:Order expired"
                                          << "errorOrderExpired";
    // The leading blanks have to be trimmed before the prefix is looked for, or it would not stand
    // at the beginning.
    QTest::newRow("prefix after blanks") << "  Exception: Forbidden"
                                         << "errorNoPermission";
    QTest::newRow("prefix is case-sensitive") << "exception: zzz"
                                              << "errorOperationFailed";
    // After one removal "Exception: Order expired" is left. It equals no row, but it contains
    // "Order expired", which gives the key.
    QTest::newRow("prefix removed once") << "Exception: Exception: Order expired"
                                         << "errorOrderExpired";

    // The eligibility texts of the connection check.
    QTest::newRow("no active subscription") << "No active subscription"
                                            << "errorNoActiveSubscription";
    QTest::newRow("subscription expired") << "Subscription expired"
                                          << "errorSubscriptionExpired";
    QTest::newRow("traffic limit") << "Traffic limit exceeded"
                                   << "errorTrafficLimitExceeded";

    // Case-insensitive equality, in table order.
    QTest::newRow("capitals row 1") << "INVALID EMAIL OR PASSWORD"
                                    << "errorEmailOrPasswordIncorrect";
    QTest::newRow("lower row 65") << "unauthorized"
                                  << "errorPleaseLogin";
    QTest::newRow("mixed row 58") << "BAD Gateway"
                                  << "errorGatewayError";

    // Containment: the earlier row wins.
    QTest::newRow("longer row first") << "Error: invalid email or password given"
                                      << "errorEmailOrPasswordIncorrect";
    // Only the shorter row fits this text. The one before it contains both "invalid email" and
    // "invalid email or password", and gets the longer row's key because that row stands earlier
    // in the table.
    QTest::newRow("invalid email inside") << "That is an invalid email, sorry"
                                          << "errorInvalidEmailFormat";
    QTest::newRow("plan not found inside") << "The requested Plan not found here"
                                           << "errorPlanNotFound";
    // The general "not found" text answers only when no earlier, more specific row fits, such as
    // the one for plans just above.
    QTest::newRow("generic not found") << "Page not found"
                                       << "errorResourceNotFound";
    QTest::newRow("too many requests inside") << "429: too many requests, slow down"
                                              << "errorTooManyRequests";
    QTest::newRow("server error before keyword") << "internal server error occurred"
                                                 << "errorServerBusy";
    // "timeout" alone would lead to errorRequestTimeout through the keyword rules; the contained
    // row is tried first and gives the gateway key.
    QTest::newRow("gateway timeout before timeout") << "upstream gateway timeout"
                                                    << "errorGatewayTimeout";
    // The row "token expired" answers before the keyword "expired", which would give the less
    // exact errorExpired.
    QTest::newRow("token expired contained") << "your token expired"
                                             << "errorLoginExpired";

    // Keyword rules, in order.
    QTest::newRow("kw user+password") << "user or password mismatch"
                                      << "errorEmailOrPasswordIncorrect";
    QTest::newRow("kw credentials") << "bad credentials"
                                    << "errorEmailOrPasswordIncorrect";
    QTest::newRow("kw authentication failed") << "Authentication failed"
                                              << "errorEmailOrPasswordIncorrect";
    QTest::newRow("kw login failed") << "login failed for you"
                                     << "errorEmailOrPasswordIncorrect";
    QTest::newRow("kw auth failed") << "auth failed"
                                    << "errorEmailOrPasswordIncorrect";
    // The two words may stand apart: "password" and "incorrect" both occur, with other words
    // between them.
    QTest::newRow("kw password incorrect") << "the password you typed is incorrect"
                                           << "errorPasswordIncorrect";
    QTest::newRow("kw password wrong") << "password was wrong"
                                       << "errorPasswordIncorrect";
    QTest::newRow("kw password invalid") << "password invalid"
                                         << "errorPasswordIncorrect";
    // The keyword is matched as part of a word, so "exists" satisfies "exist".
    QTest::newRow("kw email exist") << "this email exists already"
                                    << "errorEmailAlreadyRegistered";
    QTest::newRow("kw email taken") << "email is taken"
                                    << "errorEmailAlreadyRegistered";
    QTest::newRow("kw email registered") << "email registered before"
                                         << "errorEmailAlreadyRegistered";
    // Containment is finished before any keyword is looked at, so the general "not found" row
    // answers and the word "user" plays no part.
    QTest::newRow("not found row before user keyword") << "user 42 not found"
                                                       << "errorResourceNotFound";
    QTest::newRow("kw code invalid") << "the code is invalid"
                                     << "errorInvalidVerificationCode";
    QTest::newRow("kw code incorrect") << "code incorrect"
                                       << "errorInvalidVerificationCode";
    // The order of the words does not matter: "wrong" stands before "code" here and after its noun
    // in the password rows.
    QTest::newRow("kw code wrong") << "wrong code"
                                   << "errorInvalidVerificationCode";
    // The rule for "code" with "expire" has to come before the one for "expired" alone, or this
    // text would give errorExpired like the next row.
    QTest::newRow("kw code expire") << "your code has expired"
                                    << "errorVerificationCodeExpired";
    QTest::newRow("kw expired") << "session expired"
                                << "errorExpired";
    QTest::newRow("kw timeout") << "read timeout"
                                << "errorRequestTimeout";
    QTest::newRow("kw network") << "network unreachable"
                                << "errorNetworkFailed";
    QTest::newRow("kw connection") << "connection reset by peer"
                                   << "errorNetworkFailed";
    QTest::newRow("kw server") << "server on fire"
                               << "errorServerBusy";
    // The text also contains "server" and "timeout", which have rules of their own; the email and
    // password rule stands first and wins.
    QTest::newRow("kw first rule wins") << "email password server timeout"
                                        << "errorEmailOrPasswordIncorrect";

    // Chinese: exact rows only; anything else comes back unchanged.
    QTest::newRow("zh exact row 1") << "邮箱或密码错误"
                                    << "errorEmailOrPasswordIncorrect";
    QTest::newRow("zh exact row 69") << "登入失败"
                                     << "errorLoginFailed";
    // Trimming comes before the exact match for Chinese texts as well.
    QTest::newRow("zh exact padded") << " 未登录 "
                                     << "errorPleaseLogin";
    QTest::newRow("zh exact after prefix") << "Exception: 订单不存在"
                                           << "errorOrderNotFound";
    // The text of row 1 is contained here, but Chinese rows match only as a whole, so the message
    // comes back as it was.
    QTest::newRow("zh not contained") << "错误：邮箱或密码错误"
                                      << "错误：邮箱或密码错误";
    // With no matching row, the panel's own Chinese wording is kept, since it tells the user more
    // than a general key.
    QTest::newRow("zh unknown kept") << "登录已过期，请重新登录！"
                                     << "登录已过期，请重新登录！";
    // What comes back is the cleaned text, without prefix and outer blanks, and not the raw input.
    QTest::newRow("zh unknown trimmed") << "  Exception: 服务器无响应  "
                                        << "服务器无响应";
    // The keyword rules run before the Chinese check. In the other order this text would come back
    // unchanged.
    QTest::newRow("zh with latin keyword") << "服务器 timeout"
                                           << "errorRequestTimeout";
    QTest::newRow("traditional unknown kept") << "伺服器錯誤"
                                              << "伺服器錯誤";

    // No row, no keyword, no Chinese character.
    QTest::newRow("latin nothing") << "Something odd happened"
                                   << "errorOperationFailed";
    // Only Chinese text is passed through; any other script without a match ends in the general
    // key.
    QTest::newRow("cyrillic nothing") << "Ошибка"
                                      << "errorOperationFailed";
    // Kana lie outside the range that _isChinese() tests, so this is not taken for Chinese.
    QTest::newRow("japanese kana only") << "エラー"
                                        << "errorOperationFailed";
    // Half of a surrogate pair is not valid text, but it must still run through all stages and end
    // in the general key.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << "errorOperationFailed";
}

void TestErrorMessageMapper::map()
{
    QFETCH(QString, message);
    QFETCH(QString, key);
    // The answer is either a key or, for unknown Chinese texts, the message itself, so a caller
    // cannot take it for granted that the result has a row in the text tables.
    QCOMPARE(ErrorMessageMapper::map(message), key);
}

void TestErrorMessageMapper::isChinese_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("chinese");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("latin") << "hello" << false;
    // This row and the three after it fix the range as U+4E00 to U+9FA5 with both ends included:
    // 0x4DFF and 0x9FA6, one step outside, are refused.
    QTest::newRow("first of range") << QString(QChar(0x4E00)) << true;
    QTest::newRow("last of range") << QString(QChar(0x9FA5)) << true;
    QTest::newRow("below range") << QString(QChar(0x4DFF)) << false;
    QTest::newRow("above range") << QString(QChar(0x9FA6)) << false;
    // The fullwidth comma is punctuation at U+FF0C, far outside the range, so it does not make a
    // text Chinese.
    QTest::newRow("fullwidth comma only") << "，" << false;
    // A single character in the range is enough, whatever stands around it.
    QTest::newRow("mixed") << "abc 中 def" << true;
    // U+20000 is stored in a QString as the two surrogates D840 and DC00. Neither unit lies in the
    // range, so the character is not recognised.
    QTest::newRow("astral ideograph") << QString::fromUcs4(U"\U00020000") << false;
}

void TestErrorMessageMapper::isChinese()
{
    QFETCH(QString, text);
    QFETCH(bool, chinese);
    QCOMPARE(ErrorMessageMapper::_isChinese(text), chinese);
}

// The app's own texts: whole texts match as they are raised, the forms with
// a reason by their beginning; the panel's texts are not among them.
void TestErrorMessageMapper::mapBuiltIn_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("key"); // "" for none

    QTest::newRow("client text") << "请求已取消"
                                 << "errorRequestCancelled";
    // One added full stop is enough to miss, because whole texts have to match to the end.
    QTest::newRow("client text, longer") << "请求已取消。"
                                         << "";
    // An app text is contained at the beginning of this panel text; without a whole match it would
    // be taken for the app's own.
    QTest::newRow("client text inside a panel text") << "未知错误，请稍后再试"
                                                     << "";
    // Unlike map(), this lookup does not trim, so a leading blank prevents the match.
    QTest::newRow("client text padded") << " 未知错误"
                                        << "";
    QTest::newRow("reason form") << "Failed to write config: Permission denied"
                                 << "errorRuntimeFolderUnavailable";
    // The beginning up to the colon and blank decides; the reason after it may be empty.
    QTest::newRow("reason form, empty reason") << "Cannot watch the running sing-box: "
                                               << "errorCoreWatchFailed";
    // Case counts here, while map() ignores it in its rows.
    QTest::newRow("reason form in other case") << "failed to write config: Permission denied"
                                               << "";
    // The colon belongs to the beginning that is looked for, so the bare words do not match.
    QTest::newRow("reason form without its colon") << "Failed to write config"
                                                   << "";
    // Texts listed as whole do not accept an added reason; that is reserved for the forms made to
    // carry one.
    QTest::newRow("whole text with a reason") << "Connection terminated unexpectedly: signal 9"
                                              << "";
    // map() gives errorInvalidEmailFormat for the same text; here it has no key, which keeps the
    // two vocabularies apart.
    QTest::newRow("panel text") << "Invalid email"
                                << "";
    // An empty text has no key here, whereas map() answers errorOperationFailed.
    QTest::newRow("empty") << ""
                           << "";
}

void TestErrorMessageMapper::mapBuiltIn()
{
    QFETCH(QString, message);
    QFETCH(QString, key);
    // No match is turned into an empty string so that it can be compared with the "" in the table;
    // QString treats null and empty as equal.
    QCOMPARE(ErrorMessageMapper::mapBuiltIn(message).value_or(QString()), key);
}

QTEST_APPLESS_MAIN(TestErrorMessageMapper)
#include "tst_error_message_mapper.moc"
