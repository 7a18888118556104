// Error keys and other failure messages to the text shown, per language.
#include "core/errors/localized_error_mapper.h"

#include "core/errors/app_exception.h"
#include "core/errors/error_message_mapper.h"
#include "core/network/api_client.h"
#include "l10n/localized_text.h"
#include "l10n_test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTest>

#include <optional>

// Checks the text shown for a failure message in English, Russian and Traditional Chinese. Two
// tables give messages with their expected texts: one walks through exact keys, ordered word rules
// and the fallback, the other holds texts raised by the app itself. A second group scans the C++
// sources of the network and data folders for Chinese string literals, pairs each new one with a
// key from a handwritten table, and follows it through exception, extraction and mapping to the
// text shown. Qt Test runs each slot once per row of the slot with the same name plus _data.
class TestLocalizedErrorMapper : public QObject
{
    Q_OBJECT

private slots:
    void getLocalizedError_data();
    void getLocalizedError();
    void builtInTexts_data();
    void builtInTexts();
    // Qt Test runs slots in the order declared here, so a scan that comes back short of the known
    // texts is reported before the rows built from that same scan are run.
    void scanFindsThePanelLayersTexts();
    void everyBuiltInTextReadsInTheLanguage_data();
    void everyBuiltInTextReadsInTheLanguage();
};

void TestLocalizedErrorMapper::getLocalizedError_data()
{
    // The names and types here must match the QFETCH calls in getLocalizedError(), and each row
    // streams its values in this order. Qt Test turns the char literals of the rows into QString,
    // reading them as UTF-8.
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
    // A language name outside the three sets gets the English texts.
    QTest::newRow("key other set") << "other"
                                   << "errorOrderNotFound"
                                   << "Order not found";
    QTest::newRow("key first ru") << "ru"
                                  << "errorEmailOrPasswordIncorrect"
                                  << "Неверный email или пароль";
    // Lower-cased, this key reads "errorloginfailed", without the space of "login failed", and it
    // has its own text. Were the word rules to take it, the row would show 電子郵件或密碼錯誤, as "r1 login
    // failed" does.
    QTest::newRow("key last zh") << "zh_TW"
                                 << "errorLoginFailed"
                                 << "登入失敗";
    // No word in this key leads to a rule, so the text can come from nothing but the exact key
    // lookup.
    QTest::newRow("key without rule words") << "zh_TW"
                                            << "errorPaymentFailed"
                                            << "支付失敗";

    // Keys match exactly only; anything else goes through the word rules.
    QTest::newRow("key in capitals") << "en"
                                     << "ERRORORDERNOTFOUND"
                                     << "Operation failed, please try again";
    // The leading space is enough to miss the key, since the message is not trimmed before the
    // lookup. No word rule matches what is left either, so the general text is shown.
    QTest::newRow("key padded") << "en"
                                << " errorOrderNotFound"
                                << "Operation failed, please try again";
    QTest::newRow("unknown key") << "ru"
                                 << "errorSomethingNew"
                                 << "Операция не удалась, попробуйте снова";
    // A key the sets lack is treated like any other message: lower-cased it is
    // "errorpasswordwrong", which holds both "password" and "wrong", so the second rule answers.
    // The words need not stand apart.
    QTest::newRow("unknown key with rule words") << "en"
                                                 << "errorPasswordWrong"
                                                 << "Incorrect password";

    // Word rules, in order, on the lower-cased message.
    QTest::newRow("r1 email+password") << "en"
                                       << "Email and Password mismatch"
                                       << "Incorrect email or password";
    QTest::newRow("r1 credentials") << "ru"
                                    << "Bad CREDENTIALS"
                                    << "Неверный email или пароль";
    QTest::newRow("r1 authentication failed") << "en"
                                              << "authentication failed"
                                              << "Incorrect email or password";
    QTest::newRow("r1 login failed") << "zh_TW"
                                     << "Login failed"
                                     << "電子郵件或密碼錯誤";
    // Guards against loosening the first rule: "authentication failed" counts as a refused
    // sign-in, the shortened "auth failed" does not.
    QTest::newRow("auth failed is no rule here") << "en"
                                                 << "auth failed"
                                                 << "Operation failed, please try again";
    // This message satisfies two rules, "email" with "password" and "password" with "wrong". The
    // first must win, or the user would be told that the password alone is at fault.
    QTest::newRow("r1 before r2") << "en"
                                  << "email or password wrong"
                                  << "Incorrect email or password";
    QTest::newRow("r2 password wrong") << "en"
                                       << "password wrong"
                                       << "Incorrect password";
    // The words come in the opposite order to "password wrong" and a capital is used; neither
    // changes the outcome.
    QTest::newRow("r2 password invalid") << "ru"
                                         << "Invalid password"
                                         << "Неверный пароль";
    QTest::newRow("r3 user not found") << "en"
                                       << "user not found"
                                       << "User not found";
    QTest::newRow("r3 account not found") << "en"
                                          << "Account not found"
                                          << "User not found";
    // "Not found" needs a user or an account beside it; alone it says nothing of what is missing
    // and gets the general text.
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
    // "code expired" also holds "expire", which the eighth rule looks for. If that rule ran first,
    // the row would show "Expired, please try again" and lose the mention of the verification
    // code.
    QTest::newRow("r6 before r8") << "en"
                                  << "code expired"
                                  << "Verification code has expired";
    QTest::newRow("r7 too many") << "ru"
                                 << "Too many attempts"
                                 << "Слишком много запросов, попробуйте позже";
    QTest::newRow("r7 rate limit") << "en"
                                   << "rate limit hit"
                                   << "Too many requests, please try again later";
    QTest::newRow("r7 frequent") << "en"
                                 << "too frequent"
                                 << "Too many requests, please try again later";
    // The stem "expire" is matched inside a longer word, so "expires" and "expired" are both
    // covered.
    QTest::newRow("r8 expire") << "en"
                               << "Token expires soon"
                               << "Expired, please try again";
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

    // Chinese messages of the panel that no rule catches are shown as they
    // came (the app's own texts are below).
    QTest::newRow("zh kept en") << "en"
                                << "节点不存在"
                                << "节点不存在";
    QTest::newRow("zh kept ru") << "ru"
                                << "节点不存在"
                                << "节点不存在";
    QTest::newRow("zh kept zh") << "zh_TW"
                                << "节点不存在"
                                << "节点不存在";
    // A built-in text is known only as it is raised, not padded.
    QTest::newRow("zh kept untrimmed") << "en"
                                       << " 服务器无响应 "
                                       << " 服务器无响应 ";
    // The word rules come before the pass-through of Chinese messages: one Latin keyword is enough
    // to get a translated text, where the same message without it would be shown as it came.
    QTest::newRow("zh with latin keyword") << "ru"
                                           << "服务器 timeout"
                                           << "Время ожидания истекло, попробуйте позже";

    // Nothing matches.
    QTest::newRow("empty en") << "en"
                              << ""
                              << "Operation failed, please try again";
    QTest::newRow("empty zh") << "zh_TW"
                              << ""
                              << "操作失敗，請重試";
    QTest::newRow("latin nothing ru") << "ru"
                                      << "Something odd"
                                      << "Операция не удалась, попробуйте снова";
    // Only Chinese messages are kept as they came. Text in another script, even when it is the
    // language of one of the sets, falls back to the general text.
    QTest::newRow("cyrillic nothing") << "en"
                                      << "Ошибка"
                                      << "Operation failed, please try again";
    // Half of a surrogate pair on its own is invalid UTF-16. It must neither upset the mapper nor
    // be taken for Chinese, which would show it unchanged. It is built from a QChar because a
    // narrow literal cannot carry it.
    QTest::newRow("lone surrogate") << "en" << QString(QChar(0xDC00)) << "Operation failed, please try again";
}

void TestLocalizedErrorMapper::getLocalizedError()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // The set is held in a local so that it outlives the mapper call, which receives a reference
    // to it.
    const auto l10n = makeLocalizations(language);
    QCOMPARE(LocalizedErrorMapper::getLocalizedError(*l10n, message), shown);
}

// The panel client's texts (Chinese, and a few English ones of the client
// and its transport), each in the three languages.
void TestLocalizedErrorMapper::builtInTexts_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("en");
    QTest::addColumn<QString>("ru");
    QTest::addColumn<QString>("zhTw");

    // The message comes from the client's own constant and not from a copy, so a reworded constant
    // reaches the mapper here at once, and the row fails if the mapper does not know the new
    // wording.
    QTest::newRow("timeout") << ApiClient::kTimeoutText << "Request timeout, please try again later"
                             << "Время ожидания истекло, попробуйте позже"
                             << "請求逾時，請稍後再試";
    QTest::newRow("cancelled") << ApiClient::kCancelledText << "Request cancelled"
                               << "Запрос отменён"
                               << "請求已取消";
    QTest::newRow("connection error") << ApiClient::kNetworkText
                                      << "Network connection failed, please check your network"
                                      << "Ошибка сети, проверьте подключение"
                                      << "網路連線失敗，請檢查網路";
    QTest::newRow("unknown") << ApiClient::kUnknownText << "Unknown error, please try again later"
                             << "Неизвестная ошибка, попробуйте позже"
                             << "未知錯誤，請稍後再試";
    QTest::newRow("no reply") << ApiClient::kNoReplyText << "No response from the server, please try again later"
                              << "Сервер не отвечает, попробуйте позже"
                              << "伺服器無回應，請稍後再試";
    QTest::newRow("unavailable") << ApiClient::kUnavailableText << "Service temporarily unavailable"
                                 << "Сервис временно недоступен"
                                 << "服務暫時不可用";
    QTest::newRow("expired sign-in") << ApiClient::kExpiredText << "Login has expired, please login again"
                                     << "Сессия истекла, войдите снова"
                                     << "登入已過期，請重新登入";
    QTest::newRow("reply too large") << ApiClient::kTooLargeText << "The server's reply is too large"
                                     << "Ответ сервера слишком большой"
                                     << "伺服器回應過大";
    // The transport's own words, with the detail it appends.
    QTest::newRow("bad certificate") << "SSL handshake failed: The certificate is self-signed, and untrusted"
                                     << "The server's certificate could not be verified"
                                     << "Не удалось проверить сертификат сервера"
                                     << "無法驗證伺服器憑證";
    QTest::newRow("no host") << "No host specified in URI /api/v1/user/info"
                             << "The server address is not set"
                             << "Адрес сервера не задан"
                             << "未設定伺服器位址";
    // The remote data sources' texts for a failing reply without a message.
    QTest::newRow("token check") << "登录已过期"
                                 << "Login has expired, please login again"
                                 << "Сессия истекла, войдите снова"
                                 << "登入已過期，請重新登入";
    QTest::newRow("code not sent") << "发送验证码失败"
                                   << "Failed to send email, please try again later"
                                   << "Не удалось отправить email, попробуйте позже"
                                   << "郵件發送失敗，請稍後再試";
    QTest::newRow("sign-in refused") << "邮箱或密码错误"
                                     << "Incorrect email or password"
                                     << "Неверный email или пароль"
                                     << "電子郵件或密碼錯誤";
    // The general text is expected here, but it still has to be mapped: an unknown Chinese message
    // would be shown unchanged, as 节点不存在 is in the first table.
    QTest::newRow("server list") << "获取节点列表失败"
                                 << "Operation failed, please try again"
                                 << "Операция не удалась, попробуйте снова"
                                 << "操作失敗，請重試";
    // The proxy host's failures, with the reason some of them append.
    QTest::newRow("core ended") << "Connection terminated unexpectedly"
                                << "The connection ended unexpectedly"
                                << "Соединение неожиданно прервалось"
                                << "連線意外中斷";
    QTest::newRow("config not written")
        << "Failed to write config: No space left on device"
        << "Cannot connect: the app's working folder is not writable or the disk is full"
        << "Не удалось подключиться: рабочая папка приложения недоступна для записи "
           "или диск заполнен"
        << "無法連線：應用程式的工作資料夾無法寫入或磁碟已滿";
    // The appended reason holds "too many", which the word rules read as too many requests. The
    // fixed beginning has to be recognised first, or a local failure would be shown as a rate
    // limit.
    QTest::newRow("watcher") << "Cannot watch the running sing-box: too many open files"
                             << "Cannot connect: the proxy core could not be monitored"
                             << "Не удалось подключиться: невозможно отслеживать ядро прокси"
                             << "無法連線：無法監控代理核心";
}

void TestLocalizedErrorMapper::builtInTexts()
{
    QFETCH(QString, message);
    QFETCH(QString, en);
    QFETCH(QString, ru);
    QFETCH(QString, zhTw);
    // The sets are built directly, without going through a language name. QCOMPARE leaves the
    // function on a mismatch, so a wrong English text hides the state of the other two until it is
    // put right.
    QCOMPARE(LocalizedErrorMapper::getLocalizedError(AppLocalizationsEn(), message), en);
    QCOMPARE(LocalizedErrorMapper::getLocalizedError(AppLocalizationsRu(), message), ru);
    QCOMPARE(LocalizedErrorMapper::getLocalizedError(AppLocalizationsZhTw(), message), zhTw);
}

namespace {

bool holdsCjk(QStringView text)
{
    // One character in the range is enough. The range covers the common ideographs and Extension
    // A; full-width punctuation such as "，" (U+FF0C) lies above it and does not count, nor do the
    // surrogates of rarer characters.
    for (const QChar c : text) {
        if (c.unicode() >= 0x3400 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

struct Literal
{
    // The line is the one with the opening quote. The value becomes part of the row name, so a
    // failing row points to its source.
    QString where; // "file:line"
    QString text;
};

// The string literals of one C++ source that hold a CJK character (comments
// and character literals skipped; escapes kept as written, which a Chinese
// text never needs).
QList<Literal> cjkLiterals(const QString &path, const QString &name)
{
    QFile file(path);
    // A file that cannot be opened counts as one without literals. The known texts checked in
    // scanFindsThePanelLayersTexts() show when the scan has lost a file it depends on.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString src = QString::fromUtf8(file.readAll());
    QList<Literal> found;
    int line = 1;
    // A single index walks the source, and each branch must leave it on the last character it
    // used, because the loop then steps once more. Comments are tested before quotes, so an
    // apostrophe or a quote inside a comment does not open a literal.
    for (qsizetype i = 0; i < src.size(); ++i) {
        const QChar c = src[i];
        if (c == u'\n') {
            ++line;
        } else if (src.mid(i, 2) == u"//") {
            while (i < src.size() && src[i] != u'\n')
                ++i;
            // Steps back so that the loop's own increment lands on the newline. Without this the
            // newline would be passed over and each later line number would be one too low.
            --i;
        } else if (src.mid(i, 2) == u"/*") {
            const qsizetype close = src.indexOf(u"*/", i + 2);
            const qsizetype stop = close < 0 ? src.size() : close + 1;
            // The jump skips the newline branch, so the newlines inside the comment are counted
            // here.
            line += int(src.mid(i, stop - i).count(u'\n'));
            i = stop;
        } else if (c == u'\'') {
            // Character literals are stepped over because '"' would otherwise open a string and
            // turn the rest of the file inside out. The extra step after a backslash keeps '\''
            // from ending at its second apostrophe.
            for (++i; i < src.size() && src[i] != u'\''; ++i) {
                if (src[i] == u'\\')
                    ++i;
            }
        } else if (c == u'"') {
            // Kept apart from the running count, which can rise inside the literal.
            const int startLine = line;
            QString text;
            for (++i; i < src.size() && src[i] != u'"'; ++i) {
                // Adds the backslash and moves to the character behind it, which is added below
                // without being tested as a closing quote. So a\"b is kept as four characters.
                if (src[i] == u'\\')
                    text += src[i++];
                // A literal continued over a line end with a backslash holds a newline that the
                // outer loop never sees.
                if (src[i] == u'\n')
                    ++line;
                text += src[i];
            }
            // Adjacent literals are recorded separately, although the compiler joins them. A
            // Chinese text split over two of them would need to be matched piece by piece, so such
            // texts are best kept in one literal.
            if (holdsCjk(text))
                found.append({name + u':' + QString::number(startLine), text});
        }
    }
    return found;
}

// Every CJK literal of the panel client, the remote data sources and the
// repositories.
QList<Literal> panelLayerLiterals()
{
    // The build must define this macro as a string literal with the root of the source tree: the
    // test reads the sources themselves when it runs.
    const QDir root(QStringLiteral(PALVENOR_SOURCE_DIR));
    QList<Literal> all;
    for (const char *folder : {"src/core/network", "src/data"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // A path relative to the root keeps row names the same wherever the tree is checked
            // out.
            all += cjkLiterals(path, root.relativeFilePath(path));
        }
    }
    return all;
}

// Words the panel client only looks for in a panel's message (an expired
// sign-in); it never raises them.
const QStringList kLookedForOnly = {QStringLiteral("未登录"), QStringLiteral("登陆已过期")};

// The error key whose texts each Chinese text the panel layers raise is shown
// with. Written out here, not read from the mappers: a text shown under
// another key, or as it is, fails its row. A text the scan finds without a
// row here fails too, until it is given its key.
struct ExpectedKey
{
    QStringView text;
    QStringView key;
};

// The texts must equal the scanned literals character for character, full-width commas included. A
// new Chinese literal in the scanned folders needs a row here, or a place in kLookedForOnly if it
// is only searched for; a removed one must leave the table. Views on u"" literals allow the table
// to be constexpr.
constexpr ExpectedKey kExpectedKeys[] = {
    // The panel client.
    {u"请求超时，请稍后重试", u"errorRequestTimeout"},
    {u"请求已取消", u"errorRequestCancelled"},
    {u"网络连接失败，请检查网络设置", u"errorNetworkFailed"},
    {u"未知错误", u"errorUnknown"},
    {u"服务器无响应", u"errorServerNoResponse"},
    {u"服务器暂时不可用，请稍后重试", u"errorServiceUnavailable"},
    {u"登录已过期，请重新登录", u"errorLoginExpired"},
    // The remote data sources, for a failing reply without a message.
    {u"获取节点列表失败", u"errorOperationFailed"},
    {u"获取用户信息失败", u"errorOperationFailed"},
    {u"获取订阅信息失败", u"errorOperationFailed"},
    {u"获取套餐列表失败", u"errorOperationFailed"},
    {u"注册失败", u"errorOperationFailed"},
    {u"重置密码失败", u"errorOperationFailed"},
    {u"发送验证码失败", u"errorEmailSendFailed"},
    {u"登录已过期", u"errorLoginExpired"},
    {u"邮箱或密码错误", u"errorEmailOrPasswordIncorrect"},
};

// The key of a scanned text, or "" when the table above has none.
QString expectedKeyOf(const QString &text)
{
    // The first match wins, so a second row for the same text would have no effect.
    for (const ExpectedKey &row : kExpectedKeys) {
        if (row.text == text)
            return row.key.toString();
    }
    return {};
}

bool holdsCyrillic(QStringView text)
{
    // One letter is enough. The range is the basic Cyrillic block, which includes "ё" (U+0451).
    for (const QChar c : text) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    }
    return false;
}

} // namespace

// The scan finds what it must: the panel client's texts and the sign-in's
// own failure text, and each word it is told to pass over.
void TestLocalizedErrorMapper::scanFindsThePanelLayersTexts()
{
    QStringList texts;
    for (const Literal &literal : panelLayerLiterals())
        texts << literal.text;
    // A scan that found nothing would leave the data-driven check below without rows. These texts,
    // from both the client and the data sources, make such a loss visible. Each must stand in the
    // sources as one whole literal.
    for (const QString &known : {ApiClient::kTimeoutText, ApiClient::kExpiredText, ApiClient::kNoReplyText,
                                 QStringLiteral("邮箱或密码错误"), QStringLiteral("获取节点列表失败")})
        QVERIFY2(texts.contains(known), qPrintable(known));
    // A leftover word would keep excusing the same text from the check if it were raised again
    // later, so the list may not outlive the sources.
    for (const QString &word : kLookedForOnly)
        QVERIFY2(texts.contains(word), qPrintable(word + " is no longer in the sources: drop it from the list"));
    for (const ExpectedKey &row : kExpectedKeys) {
        const QString text = row.text.toString();
        QVERIFY2(texts.contains(text), qPrintable(text + " is no longer in the sources: drop its key"));
    }
}

// Whatever Chinese text the panel client, the data sources and the
// repositories raise themselves is shown as the text of its error key in the
// screen's language: as it is raised (as it is, or through the panel-text
// mapper, as the data sources raise their default texts), taken as a holder
// takes it, shown as a screen shows it. So a text shown under the wrong key,
// in the wrong language or left in Chinese fails its row.
void TestLocalizedErrorMapper::everyBuiltInTextReadsInTheLanguage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("key");
    // A text raised in several places gets one row, named after the place the scan reached first.
    QSet<QString> seen;
    for (const Literal &literal : panelLayerLiterals()) {
        if (kLookedForOnly.contains(literal.text) || seen.contains(literal.text))
            continue;
        seen.insert(literal.text);
        // A text without a key still gets its row, with an empty key. The test function then fails
        // that row by name, while the remaining texts are still checked.
        QTest::newRow(qPrintable(literal.where + u' ' + literal.text)) << literal.text << expectedKeyOf(literal.text);
    }
}

void TestLocalizedErrorMapper::everyBuiltInTextReadsInTheLanguage()
{
    QFETCH(QString, message);
    QFETCH(QString, key);
    QVERIFY2(!key.isEmpty(), qPrintable(message + " has no expected key: add it to kExpectedKeys"));
    // The same text in the three forms it can be raised in. The last goes through the panel-text
    // mapper first, so whatever that returns must also end in the right text. The exceptions do
    // not depend on the language and serve all three sets.
    const QList<std::exception_ptr> raised = {
        std::make_exception_ptr(AppException(message)),
        std::make_exception_ptr(RemoteException(message)),
        std::make_exception_ptr(RemoteException(ErrorMessageMapper::map(message))),
    };
    for (const char *which : {"en", "ru", "zh_TW"}) {
        const auto set = makeLocalizations(QString::fromLatin1(which));
        const std::optional<QString> expected = set->errorText(key);
        // The dereferences below rely on this check: a key the set does not know yields an empty
        // optional.
        QVERIFY2(expected, qPrintable(key + " has no texts"));
        // The key's own text is in the set's language.
        switch (set->language()) {
        case TextLanguage::TraditionalChinese:
            // Simplified and Traditional characters share one range, so holdsCjk() cannot tell
            // them apart. The comparison with the raised text catches one that was copied over
            // untranslated, such as 未知错误 in place of 未知錯誤.
            QVERIFY2(holdsCjk(*expected) && *expected != message, qPrintable(key + " in zh_TW: " + *expected));
            break;
        case TextLanguage::Russian:
            // Latin letters are allowed, since a Russian text may hold a word such as "email";
            // Chinese characters are not.
            QVERIFY2(holdsCyrillic(*expected) && !holdsCjk(*expected), qPrintable(key + " in ru: " + *expected));
            break;
        case TextLanguage::English:
            // English is recognised by what is absent, so a Russian or Chinese text left in the
            // English set is caught here.
            QVERIFY2(!holdsCyrillic(*expected) && !holdsCjk(*expected), qPrintable(key + " in en: " + *expected));
            break;
        }
        for (const std::exception_ptr &error : raised) {
            // Takes the message back out of the exception pointer, so a change made to the text on
            // the way shows up as a difference below.
            const QString carried = extractErrorMessage(error);
            const QString shown = LocalizedErrorMapper::getLocalizedError(*set, carried);
            // Compared inside QVERIFY2 so that the failure can name the language, the carried
            // message and the key, which the row name alone does not give.
            QVERIFY2(shown == *expected, qPrintable(QString::fromLatin1(which) + ": " + carried + " -> " + shown +
                                                    ", not the text of " + key + ": " + *expected));
        }
    }
}

// Starts the tests without creating an application object, so nothing tested here may depend on
// one or on its event loop. The include after it is needed because the Q_OBJECT class is defined
// in a .cpp file.
QTEST_APPLESS_MAIN(TestLocalizedErrorMapper)
#include "tst_localized_error_mapper.moc"
