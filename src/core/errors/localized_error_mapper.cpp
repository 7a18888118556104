/*
 * Failure messages become display text in up to three steps: an exact key lookup in the active
 * text set, the app's own built-in failure texts, then word rules run over a lower-cased copy.
 * Each step is tried only when the one before gave nothing. The rule table drives both the
 * matching and the list of keys offered for checks, so a new rule enters both at once. Nothing is
 * kept between calls.
 */
#include "core/errors/localized_error_mapper.h"

#include "core/errors/error_message_mapper.h"
#include "l10n/app_localizations.h"

#include <iterator>

namespace {

struct PatternRule
{
    // Matching is case-sensitive on lower-cased text, so a rule word with a capital letter would
    // never match.
    bool (*matches)(QStringView lower);
    QStringView key;
};

bool has(QStringView text, QStringView word)
{
    return text.contains(word);
}

// The first match wins, so narrow rules stand before broad ones. "Verification code expired" fits
// both the code rule and the later general expiry rule and gets errorVerificationCodeExpired;
// "Connection timed out" gets errorRequestTimeout because that rule precedes the network one.
constexpr PatternRule kPatternRules[] = {
    {[](QStringView t) {
         return (has(t, u"email") && has(t, u"password")) || has(t, u"credentials") ||
                has(t, u"authentication failed") || has(t, u"login failed") || has(t, u"invalid email or password");
     },
     u"errorEmailOrPasswordIncorrect"},
    {[](QStringView t) {
         return has(t, u"password") && (has(t, u"incorrect") || has(t, u"wrong") || has(t, u"invalid"));
     },
     u"errorPasswordIncorrect"},
    {[](QStringView t) {
         return (has(t, u"user") && has(t, u"not found")) || (has(t, u"email") && has(t, u"not found")) ||
                (has(t, u"account") && has(t, u"not found"));
     },
     u"errorUserNotFound"},
    {[](QStringView t) {
         return has(t, u"email") &&
                (has(t, u"exist") || has(t, u"taken") || has(t, u"registered") || has(t, u"in use"));
     },
     u"errorEmailAlreadyRegistered"},
    {[](QStringView t) { return has(t, u"code") && (has(t, u"invalid") || has(t, u"incorrect") || has(t, u"wrong")); },
     u"errorInvalidVerificationCode"},
    {[](QStringView t) { return has(t, u"code") && has(t, u"expire"); }, u"errorVerificationCodeExpired"},
    {[](QStringView t) { return has(t, u"too many") || has(t, u"rate limit") || has(t, u"frequent"); },
     u"errorTooManyRequests"},
    {[](QStringView t) { return has(t, u"expired") || has(t, u"expire"); }, u"errorExpired"},
    {[](QStringView t) { return has(t, u"timeout") || has(t, u"timed out"); }, u"errorRequestTimeout"},
    {[](QStringView t) { return has(t, u"network") || has(t, u"connection") || has(t, u"internet"); },
     u"errorNetworkFailed"},
    {[](QStringView t) { return has(t, u"server") || has(t, u"internal"); }, u"errorServerBusy"},
    {[](QStringView t) { return has(t, u"unauthorized") || has(t, u"permission") || has(t, u"forbidden"); },
     u"errorNoPermission"},
};
// Adding or removing a rule stops the build until this number is changed too.
static_assert(std::size(kPatternRules) == 12);

constexpr QStringView kFallbackKey = u"errorOperationFailed";

// The text of a key the rules name; each of them is in the vocabulary (the
// table check holds that), the key itself is the last resort.
QString keyText(const AppLocalizations &l10n, QStringView key)
{
    return l10n.errorText(key).value_or(key.toString());
}

} // namespace

QString LocalizedErrorMapper::getLocalizedError(const AppLocalizations &l10n, const QString &message)
{
    // Keys must be tried before the word rules: lower-cased, "errorGatewayTimeout" contains
    // "timeout" and would match the errorRequestTimeout rule.
    if (std::optional<QString> text = l10n.errorText(message))
        return *text;
    // The app's own failure texts (the panel client's are Chinese) read in
    // the active language too.
    if (const std::optional<QString> key = ErrorMessageMapper::mapBuiltIn(message))
        return keyText(l10n, *key);
    return _mapByPattern(l10n, message);
}

QString LocalizedErrorMapper::_mapByPattern(const AppLocalizations &l10n, const QString &message)
{
    const QString lower = message.toLower();
    for (const PatternRule &rule : kPatternRules) {
        if (rule.matches(lower))
            return keyText(l10n, rule.key);
    }
    // Tested after the rules, so a Chinese message that also holds a rule word such as "timeout"
    // gets that rule's text.
    if (ErrorMessageMapper::_isChinese(message))
        return message;
    return keyText(l10n, kFallbackKey);
}

// Gives the rule keys in table order, then the fallback; keys reached only through mapBuiltIn are
// not included.
QStringList LocalizedErrorMapper::keysUsed()
{
    QStringList keys;
    for (const PatternRule &rule : kPatternRules)
        keys << rule.key.toString();
    keys << kFallbackKey.toString();
    return keys;
}
