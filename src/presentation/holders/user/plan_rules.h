// The plan rules the connect button, the connection holder and the account
// screens share.
#pragma once

#include "presentation/holders/user/user_state.h"

#include <QString>
#include <QTimeZone>
#include <QtGlobal>

#include <optional>

namespace plan_rules {

// Expired once now (in milliseconds) reaches expiry × 1000; never for an
// expiry that is absent or not above 0.
bool isExpired(std::optional<qint64> expiredAt, qint64 nowMsecs);

// The connect button's plan test: the account is loaded, it has a
// subscription with a plan id above 0, and that subscription has not
// expired. A subscription without an expiry never expires.
bool hasActivePlan(const UserState &state, qint64 nowMsecs);

// The expiry as a calendar date in `zone`, "2025-03-07"; "--" without a
// subscription, without an expiry, for an expiry below 1 and for one beyond
// the calendar.
QString expiryText(const std::optional<SubscribeModel> &subscription,
                   const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace plan_rules
