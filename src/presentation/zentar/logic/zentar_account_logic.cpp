/*
 * Derives what the account screen shows from a user's loaded records, without keeping state.
 * accountFigures() gathers it all: it runs the plan test, sums the traffic, and feeds the result
 * through the byte formatter and the bar's clamp. The plan test's overloads narrow step by step
 * from any user state to the account and subscription, where the rule itself stands.
 */
#include "presentation/zentar/logic/zentar_account_logic.h"

#include "core/utils/clock.h"
#include "core/utils/saturating.h"
#include "presentation/holders/user/plan_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zentar {

bool hasActivePlan(const UserModel &user, const std::optional<SubscribeModel> &subscription, const Clock &clock)
{
    if (!subscription)
        return user.planId.value_or(0) > 0;
    if (subscription->planId.value_or(0) <= 0)
        return false;
    // The expiry is in seconds, hence the factor of 1000 before it is compared with the clock's
    // milliseconds.
    if (!subscription->expiredAt)
        return true;
    // Saturating, so a far-future expiry from the panel stays in the future.
    return saturating::mul(*subscription->expiredAt, 1000) >= clock.nowMsecsSinceEpoch();
}

bool hasActivePlan(const UserLoaded &state, const Clock &clock)
{
    return hasActivePlan(state.user, state.subscribeInfo, clock);
}

bool hasActivePlan(const UserState &state, const Clock &clock)
{
    // A state other than UserLoaded gives a null pointer here, and so no plan.
    const auto *loaded = std::get_if<UserLoaded>(&state);
    return loaded && hasActivePlan(*loaded, clock);
}

QString formatBytes(qint64 bytes)
{
    if (bytes < 1)
        return QStringLiteral("0 B");
    static constexpr std::array<const char *, 5> kUnits{"B", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    std::size_t unit = 0;
    while (value >= 1024.0 && unit < kUnits.size() - 1) {
        value /= 1024.0;
        ++unit;
    }
    // The decimals are chosen before rounding: 10236 bytes are 9.996 KB, below 10, and show as
    // "10.00 KB".
    return QString::number(value, 'f', value < 10 ? 2 : 1) + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}

Tone dataBarTone(double fraction)
{
    if (fraction > 0.9)
        return Tone::error;
    if (fraction > 0.7)
        return Tone::warning;
    return Tone::primary;
}

double dataBarFill(double fraction)
{
    // Tested first because std::clamp() would hand a NaN back unchanged, as its comparisons are
    // false for one.
    if (std::isnan(fraction))
        return 0;
    return std::clamp(fraction, 0.0, 1.0);
}

QString avatarLetter(const QString &emailLine)
{
    if (emailLine.isEmpty())
        return QStringLiteral("?");
    // One whole character: a letter outside the basic plane is two code units.
    const qsizetype length =
        emailLine.size() > 1 && emailLine[0].isHighSurrogate() && emailLine[1].isLowSurrogate() ? 2 : 1;
    return emailLine.first(length).toUpper();
}

AccountFigures accountFigures(const UserLoaded &state, const Clock &clock, const QTimeZone &zone)
{
    AccountFigures figures;
    figures.email = state.user.email;
    const std::optional<SubscribeModel> &subscription = state.subscribeInfo;
    if (subscription && subscription->plan)
        figures.planName = subscription->plan->name;
    figures.activePlan = hasActivePlan(state, clock);
    figures.showsBadge = figures.activePlan && figures.planName.has_value();
    figures.showsDataUsage = figures.activePlan;
    if (subscription) {
        // Added in 128 bits, since the sum of two 64-bit counts can overflow before it is clamped.
        figures.usedBytes = saturating::clamp(__int128(subscription->u.value_or(0)) + subscription->d.value_or(0));
        figures.totalBytes = subscription->transferEnable.value_or(0);
    }
    // A total of 0 or less leaves the fraction at 0 and avoids dividing by zero.
    if (figures.totalBytes >= 1)
        figures.fraction = dataBarFill(double(figures.usedBytes) / double(figures.totalBytes));
    figures.usedText = formatBytes(figures.usedBytes);
    figures.totalText = formatBytes(figures.totalBytes);
    figures.expiryText = plan_rules::expiryText(subscription, zone);
    return figures;
}

} // namespace zentar
