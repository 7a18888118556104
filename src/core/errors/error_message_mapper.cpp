/*
 * Looks up an error key for a failure text in fixed tables. map() cleans the text and passes it
 * through ever looser stages; the first hit ends the search, so the order of the stages and of the
 * rows decides the answer. mapBuiltIn() is a separate lookup in its own table and leaves a miss to
 * its caller. The one table built at run time is the lower-cased English one, made on first use
 * and shared by later calls.
 */
#include "core/errors/error_message_mapper.h"

#include <array>

namespace {

// One row of a wording table. Both views point at string literals, which live as long as the
// process, so the rows own nothing.
struct PanelText
{
    QStringView text;
    QStringView key;
};

// The panel's English wordings, in the order they are tried: earlier rows win
// in the case-insensitive stages, so the longer wordings come first (row
// "Invalid email or password" before "Invalid email", "Not found" near the end).
constexpr PanelText kEnglishTexts[] = {
    {u"Invalid email or password", u"errorEmailOrPasswordIncorrect"},
    {u"invalid email or password", u"errorEmailOrPasswordIncorrect"},
    {u"Email or password is incorrect", u"errorEmailOrPasswordIncorrect"},
    {u"The email or password is incorrect", u"errorEmailOrPasswordIncorrect"},
    {u"Incorrect password", u"errorPasswordIncorrect"},
    {u"Password is incorrect", u"errorPasswordIncorrect"},
    {u"Wrong password", u"errorPasswordIncorrect"},
    {u"User not found", u"errorUserNotFound"},
    {u"Account not found", u"errorAccountNotFound"},
    {u"Email not found", u"errorEmailNotRegistered"},
    {u"Account does not exist", u"errorAccountNotFound"},
    {u"Account has been disabled", u"errorAccountDisabled"},
    {u"Account has been banned", u"errorAccountBanned"},
    {u"Account suspended", u"errorAccountDisabled"},
    {u"Too many login attempts", u"errorTooManyAttempts"},
    {u"Too many requests", u"errorTooManyRequests"},
    {u"Email already exists", u"errorEmailAlreadyRegistered"},
    {u"Email has been registered", u"errorEmailAlreadyRegistered"},
    {u"The email has already been taken", u"errorEmailAlreadyRegistered"},
    {u"Email is already in use", u"errorEmailInUse"},
    {u"Invalid email format", u"errorInvalidEmailFormat"},
    {u"Invalid email", u"errorInvalidEmailFormat"},
    {u"Password is too short", u"errorPasswordTooShort"},
    {u"Password is too weak", u"errorPasswordTooWeak"},
    {u"Passwords do not match", u"errorPasswordsNotMatch"},
    {u"Invalid invite code", u"errorInvalidInviteCode"},
    {u"Invite code not found", u"errorInviteCodeNotFound"},
    {u"Invite code has been used", u"errorInviteCodeUsed"},
    {u"Invite code expired", u"errorInviteCodeExpired"},
    {u"Registration is closed", u"errorRegistrationClosed"},
    {u"Registration requires invite code", u"errorRegistrationRequiresInviteCode"},
    {u"Invalid verification code", u"errorInvalidVerificationCode"},
    {u"Verification code is incorrect", u"errorInvalidVerificationCode"},
    {u"Verification code expired", u"errorVerificationCodeExpired"},
    {u"Verification code has expired", u"errorVerificationCodeExpired"},
    {u"Please get verification code first", u"errorGetVerificationCodeFirst"},
    {u"Please wait before requesting another code", u"errorSendCodeTooFrequent"},
    {u"Send too frequently", u"errorSendCodeTooFrequent"},
    {u"Email send failed", u"errorEmailSendFailed"},
    {u"Subscription expired", u"errorSubscriptionExpired"},
    {u"Subscription not found", u"errorSubscriptionNotFound"},
    {u"No active subscription", u"errorNoActiveSubscription"},
    {u"Traffic limit exceeded", u"errorTrafficLimitExceeded"},
    {u"Plan not found", u"errorPlanNotFound"},
    {u"Order not found", u"errorOrderNotFound"},
    {u"Order has been paid", u"errorOrderAlreadyPaid"},
    {u"Order has been cancelled", u"errorOrderCancelled"},
    {u"Order expired", u"errorOrderExpired"},
    {u"Insufficient balance", u"errorInsufficientBalance"},
    {u"Payment failed", u"errorPaymentFailed"},
    {u"Coupon not found", u"errorCouponNotFound"},
    {u"Coupon has been used", u"errorCouponUsed"},
    {u"Coupon expired", u"errorCouponExpired"},
    {u"Coupon not applicable", u"errorCouponNotApplicable"},
    {u"Server error", u"errorServerBusy"},
    {u"Internal server error", u"errorServerBusy"},
    {u"Service unavailable", u"errorServiceUnavailable"},
    {u"Bad gateway", u"errorGatewayError"},
    {u"Gateway timeout", u"errorGatewayTimeout"},
    {u"Database error", u"errorServerBusy"},
    {u"Network error", u"errorNetworkFailed"},
    {u"Connection timeout", u"errorConnectionTimeout"},
    {u"Connection refused", u"errorConnectionRefused"},
    {u"No internet connection", u"errorNoInternet"},
    {u"Unauthorized", u"errorPleaseLogin"},
    {u"Forbidden", u"errorNoPermission"},
    {u"Access denied", u"errorAccessDenied"},
    {u"Token expired", u"errorLoginExpired"},
    {u"Invalid token", u"errorInvalidToken"},
    {u"Ticket not found", u"errorTicketNotFound"},
    {u"Ticket has been closed", u"errorTicketClosed"},
    {u"Cannot close ticket", u"errorCannotCloseTicket"},
    {u"Not found", u"errorResourceNotFound"},
    {u"Bad request", u"errorBadRequest"},
    {u"Validation failed", u"errorValidationFailed"},
    {u"Operation failed", u"errorOperationFailed"},
    {u"Unknown error", u"errorUnknown"},
};
// A row added or dropped stops the build until this number is changed with it.
static_assert(std::size(kEnglishTexts) == 77);

// The panel's Chinese wordings; matched exactly only.
constexpr PanelText kChineseTexts[] = {
    {u"邮箱或密码错误", u"errorEmailOrPasswordIncorrect"},
    {u"密码错误", u"errorPasswordIncorrect"},
    {u"用户不存在", u"errorUserNotFound"},
    {u"账号不存在", u"errorAccountNotFound"},
    {u"该邮箱未注册", u"errorEmailNotRegistered"},
    {u"账号已被禁用", u"errorAccountDisabled"},
    {u"账号已被封禁", u"errorAccountBanned"},
    {u"登录尝试次数过多，请稍后再试", u"errorTooManyAttempts"},
    {u"请求过于频繁，请稍后再试", u"errorTooManyRequests"},
    {u"该邮箱已被注册", u"errorEmailAlreadyRegistered"},
    {u"该邮箱已被使用", u"errorEmailInUse"},
    {u"邮箱格式不正确", u"errorInvalidEmailFormat"},
    {u"密码太短，至少需要6位", u"errorPasswordTooShort"},
    {u"密码强度不够", u"errorPasswordTooWeak"},
    {u"两次输入的密码不一致", u"errorPasswordsNotMatch"},
    {u"邀请码无效", u"errorInvalidInviteCode"},
    {u"邀请码不存在", u"errorInviteCodeNotFound"},
    {u"邀请码已被使用", u"errorInviteCodeUsed"},
    {u"邀请码已过期", u"errorInviteCodeExpired"},
    {u"暂不开放注册", u"errorRegistrationClosed"},
    {u"注册需要邀请码", u"errorRegistrationRequiresInviteCode"},
    {u"验证码错误", u"errorInvalidVerificationCode"},
    {u"验证码已过期", u"errorVerificationCodeExpired"},
    {u"请先获取验证码", u"errorGetVerificationCodeFirst"},
    {u"发送过于频繁，请稍后再试", u"errorSendCodeTooFrequent"},
    {u"邮件发送失败，请稍后再试", u"errorEmailSendFailed"},
    {u"订阅已过期", u"errorSubscriptionExpired"},
    {u"未找到订阅", u"errorSubscriptionNotFound"},
    {u"没有有效的订阅", u"errorNoActiveSubscription"},
    {u"流量已用完", u"errorTrafficLimitExceeded"},
    {u"套餐不存在", u"errorPlanNotFound"},
    {u"订单不存在", u"errorOrderNotFound"},
    {u"订单已支付", u"errorOrderAlreadyPaid"},
    {u"订单已取消", u"errorOrderCancelled"},
    {u"订单已过期", u"errorOrderExpired"},
    {u"余额不足", u"errorInsufficientBalance"},
    {u"支付失败", u"errorPaymentFailed"},
    {u"优惠券不存在", u"errorCouponNotFound"},
    {u"优惠券已被使用", u"errorCouponUsed"},
    {u"优惠券已过期", u"errorCouponExpired"},
    {u"优惠券不适用于此套餐", u"errorCouponNotApplicable"},
    {u"服务器繁忙，请稍后再试", u"errorServerBusy"},
    {u"服务暂时不可用", u"errorServiceUnavailable"},
    {u"服务器网关错误", u"errorGatewayError"},
    {u"服务器响应超时", u"errorGatewayTimeout"},
    {u"网络连接失败，请检查网络", u"errorNetworkFailed"},
    {u"连接超时，请检查网络", u"errorConnectionTimeout"},
    {u"无法连接服务器", u"errorConnectionRefused"},
    {u"无网络连接", u"errorNoInternet"},
    {u"请先登录", u"errorPleaseLogin"},
    {u"没有访问权限", u"errorNoPermission"},
    {u"访问被拒绝", u"errorAccessDenied"},
    {u"登录已过期，请重新登录", u"errorLoginExpired"},
    {u"登录状态异常，请重新登录", u"errorInvalidToken"},
    {u"工单不存在", u"errorTicketNotFound"},
    {u"工单已关闭", u"errorTicketClosed"},
    {u"无法关闭工单", u"errorCannotCloseTicket"},
    {u"请求的资源不存在", u"errorResourceNotFound"},
    {u"请求参数错误", u"errorBadRequest"},
    {u"输入信息有误", u"errorValidationFailed"},
    {u"操作失败，请重试", u"errorOperationFailed"},
    {u"操作失败，请稍后再试", u"errorOperationFailed"},
    {u"未知错误，请稍后再试", u"errorUnknown"},
    {u"已过期，请重新操作", u"errorExpired"},
    {u"请求超时，请稍后再试", u"errorRequestTimeout"},
    {u"未登录或登陆已过期", u"errorLoginExpired"},
    {u"未登录", u"errorPleaseLogin"},
    {u"登陆已过期", u"errorLoginExpired"},
    {u"登入失败", u"errorLoginFailed"},
};
static_assert(std::size(kChineseTexts) == 69);

// Texts the app raises itself, each with the key that shows it in the active
// language. An exact text must equal the message; a prefix text must begin
// it (the rest is a reason from the system, for the log only).
struct BuiltInText
{
    QStringView text;
    QStringView key;
    // Makes mapBuiltIn() compare only the start of the message, including any separator written in
    // the row's text.
    bool prefix;
};

// The same text can fare differently here and in map(): map() returns "未知错误" as it is, since its
// Chinese table holds only the longer wording, while a lookup here gives errorUnknown.
constexpr BuiltInText kBuiltInTexts[] = {
    // The panel client.
    {u"请求超时，请稍后重试", u"errorRequestTimeout", false},
    {u"请求已取消", u"errorRequestCancelled", false},
    {u"网络连接失败，请检查网络设置", u"errorNetworkFailed", false},
    {u"未知错误", u"errorUnknown", false},
    {u"服务器无响应", u"errorServerNoResponse", false},
    {u"服务器暂时不可用，请稍后重试", u"errorServiceUnavailable", false},
    {u"登录已过期，请重新登录", u"errorLoginExpired", false},
    {u"Reply body larger than 32 MB", u"errorReplyTooLarge", false},
    // The transport's own words for a refused certificate and for a panel
    // address without a host.
    {u"SSL handshake failed", u"errorBadCertificate", true},
    {u"No host specified in URI", u"errorServerAddressMissing", true},
    // The remote data sources' texts for a failing reply without a message.
    {u"获取节点列表失败", u"errorOperationFailed", false},
    {u"获取用户信息失败", u"errorOperationFailed", false},
    {u"获取订阅信息失败", u"errorOperationFailed", false},
    {u"获取套餐列表失败", u"errorOperationFailed", false},
    {u"注册失败", u"errorOperationFailed", false},
    {u"重置密码失败", u"errorOperationFailed", false},
    {u"发送验证码失败", u"errorEmailSendFailed", false},
    {u"登录已过期", u"errorLoginExpired", false},
    // The sign-in's own text for a failing reply without a message.
    {u"邮箱或密码错误", u"errorEmailOrPasswordIncorrect", false},
    // The proxy host.
    {u"Connection terminated unexpectedly", u"errorConnectionTerminated", false},
    {u"System proxy settings could not be cleared", u"errorProxySettingsNotCleared", true},
    {u"Failed to write config: ", u"errorRuntimeFolderUnavailable", true},
    {u"Cannot record the running sing-box: ", u"errorRuntimeFolderUnavailable", true},
    {u"Cannot watch the running sing-box: ", u"errorCoreWatchFailed", true},
};

// Keyword rules on the lower-cased text, tried in order after the tables.
struct KeywordRule
{
    // Has to be given lower-cased text, because the words in the rules are lower case and has()
    // respects case. The lambdas capture nothing, which lets them convert to this plain function
    // pointer and the table be constexpr.
    bool (*matches)(QStringView lower);
    QStringView key;
};

// Finds the word anywhere, also inside a longer one: "expire" is found in "expires" and "user" in
// "username".
bool has(QStringView text, QStringView word)
{
    return text.contains(word);
}

// The first matching rule wins, so narrower rules have to stand above broader ones. "Promo code
// expired" meets the code-and-expire rule and gives errorVerificationCodeExpired; "Session
// expired" falls through to the plain "expired" rule and gives errorExpired. "Server connection
// lost" gives errorNetworkFailed, as "connection" is tried before "server".
constexpr KeywordRule kKeywordRules[] = {
    {[](QStringView t) { return (has(t, u"email") || has(t, u"user")) && has(t, u"password"); },
     u"errorEmailOrPasswordIncorrect"},
    {[](QStringView t) { return has(t, u"credentials"); }, u"errorEmailOrPasswordIncorrect"},
    {[](QStringView t) { return has(t, u"authentication failed"); }, u"errorEmailOrPasswordIncorrect"},
    {[](QStringView t) { return has(t, u"login failed"); }, u"errorEmailOrPasswordIncorrect"},
    {[](QStringView t) { return has(t, u"auth failed"); }, u"errorEmailOrPasswordIncorrect"},
    {[](QStringView t) { return has(t, u"password") && has(t, u"incorrect"); }, u"errorPasswordIncorrect"},
    {[](QStringView t) { return has(t, u"password") && has(t, u"wrong"); }, u"errorPasswordIncorrect"},
    {[](QStringView t) { return has(t, u"password") && has(t, u"invalid"); }, u"errorPasswordIncorrect"},
    {[](QStringView t) { return has(t, u"email") && has(t, u"exist"); }, u"errorEmailAlreadyRegistered"},
    {[](QStringView t) { return has(t, u"email") && has(t, u"taken"); }, u"errorEmailAlreadyRegistered"},
    {[](QStringView t) { return has(t, u"email") && has(t, u"registered"); }, u"errorEmailAlreadyRegistered"},
    {[](QStringView t) { return has(t, u"email") && has(t, u"not found"); }, u"errorUserNotFound"},
    {[](QStringView t) { return has(t, u"user") && has(t, u"not found"); }, u"errorUserNotFound"},
    {[](QStringView t) { return has(t, u"code") && has(t, u"invalid"); }, u"errorInvalidVerificationCode"},
    {[](QStringView t) { return has(t, u"code") && has(t, u"incorrect"); }, u"errorInvalidVerificationCode"},
    {[](QStringView t) { return has(t, u"code") && has(t, u"wrong"); }, u"errorInvalidVerificationCode"},
    {[](QStringView t) { return has(t, u"code") && has(t, u"expire"); }, u"errorVerificationCodeExpired"},
    {[](QStringView t) { return has(t, u"expired"); }, u"errorExpired"},
    {[](QStringView t) { return has(t, u"timeout"); }, u"errorRequestTimeout"},
    {[](QStringView t) { return has(t, u"network"); }, u"errorNetworkFailed"},
    {[](QStringView t) { return has(t, u"connection"); }, u"errorNetworkFailed"},
    {[](QStringView t) { return has(t, u"server"); }, u"errorServerBusy"},
};
static_assert(std::size(kKeywordRules) == 22);

constexpr QStringView kFallbackKey = u"errorOperationFailed";
// Has no space after the colon, so "Exception:x" and "Exception: x" are both recognised; map()
// trims what is left.
constexpr QStringView kExceptionPrefix = u"Exception:";

// The English table lower-cased once, in table order.
const std::array<QString, std::size(kEnglishTexts)> &lowerEnglishTexts()
{
    // The lambda runs on the first call only, and C++ makes that initialisation thread-safe.
    static const auto lowered = [] {
        // Sized from kEnglishTexts, so index i here and there is the same row; map() relies on
        // this to fetch the key.
        std::array<QString, std::size(kEnglishTexts)> out;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = kEnglishTexts[i].text.toString().toLower();
        return out;
    }();
    return lowered;
}

} // namespace

// Takes a raw panel text and gives a key, or a Chinese text that no stage knew. A key passed in
// again is lost: "errorPleaseLogin" matches no table or rule and comes back as
// errorOperationFailed.
QString ErrorMessageMapper::map(const QString &message)
{
    if (message.isEmpty())
        return kFallbackKey.toString();

    // Trimmed before the prefix test, which looks only at the very start, and again after it,
    // because the exact stages compare the whole text. " Exception: Order expired " becomes "Order
    // expired" and gives errorOrderExpired. A bare "Exception:" leaves an empty text, which falls
    // through to the fallback key.
    QString text = message.trimmed();
    if (text.startsWith(kExceptionPrefix))
        text = text.mid(kExceptionPrefix.size()).trimmed();

    for (const PanelText &row : kEnglishTexts) {
        if (row.text == text)
            return row.key.toString();
    }
    for (const PanelText &row : kChineseTexts) {
        // One extra character is enough to miss: "订单不存在。" with its full stop matches no row and,
        // holding no English keyword, is returned unchanged at the end.
        if (row.text == text)
            return row.key.toString();
    }

    // A separate copy, since the text may still be returned in its own case further down.
    const QString lower = text.toLower();
    const auto &lowered = lowerEnglishTexts();
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        // Every row is tried for a whole match before any is looked for inside the message, so a
        // full wording beats a shorter one that stands earlier in the table.
        if (lowered[i] == lower)
            return kEnglishTexts[i].key.toString();
    }
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        // Row order decides when several wordings occur: "Ticket not found (7)" contains both
        // "ticket not found" and "not found", and the earlier row gives errorTicketNotFound
        // instead of errorResourceNotFound. A new short wording therefore belongs below longer
        // ones that contain it and have another key.
        if (lower.contains(lowered[i]))
            return kEnglishTexts[i].key.toString();
    }

    for (const KeywordRule &rule : kKeywordRules) {
        // Reached only by texts that hold no English wording from the table. "Your password seems
        // wrong" gives errorPasswordIncorrect; with "email" or "user" also in the text, the first
        // rule would answer errorEmailOrPasswordIncorrect instead.
        if (rule.matches(lower))
            return rule.key.toString();
    }

    // Tested after the keyword rules, so a mixed text still gets a key where one fits: "服务器
    // timeout" has already become errorRequestTimeout.
    if (_isChinese(text))
        return text;
    return kFallbackKey.toString();
}

bool ErrorMessageMapper::_isChinese(QStringView text)
{
    // Every character of the range is a single UTF-16 unit, and surrogate
    // halves lie outside it, so a walk over the units is exact.
    for (QChar c : text) {
        // Both ends are included. "订" is U+8BA2 and counts; the full-width comma U+FF0C and the
        // full stop U+3002 lie outside, so a text of Chinese punctuation alone is not taken for
        // Chinese.
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5)
            return true;
    }
    return false;
}

// A miss, which includes an empty message, is reported as none and not as the fallback key, so the
// caller can tell an unknown text from a known one whose key is errorOperationFailed.
std::optional<QString> ErrorMessageMapper::mapBuiltIn(const QString &message)
{
    for (const BuiltInText &row : kBuiltInTexts) {
        // Case and blanks count. "Failed to write config: disk full" matches its prefix row and
        // gives errorRuntimeFolderUnavailable, while "Connection terminated unexpectedly." with a
        // full stop misses its exact row and gives none.
        if (row.prefix ? message.startsWith(row.text) : message == row.text)
            return row.key.toString();
    }
    return std::nullopt;
}

// Walks the same tables the lookups read, so a new row is included without a change here; a new
// table, or a key written straight into a lookup, has to be added by hand.
QStringList ErrorMessageMapper::keysUsed()
{
    QStringList keys;
    for (const BuiltInText &row : kBuiltInTexts)
        keys << row.key.toString();
    for (const PanelText &row : kEnglishTexts)
        keys << row.key.toString();
    for (const PanelText &row : kChineseTexts)
        keys << row.key.toString();
    for (const KeywordRule &rule : kKeywordRules)
        keys << rule.key.toString();
    // Added on its own because map() can return it without any row matching.
    keys << kFallbackKey.toString();
    return keys;
}
