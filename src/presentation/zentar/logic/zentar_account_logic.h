// The Zentar skin's plan test and the account screen's figures (plan,
// traffic, expiry), as plain functions over the user holder's records.
#pragma once

#include "domain/models/subscribe_model.h"
#include "domain/models/user_model.h"
#include "presentation/holders/user/user_state.h"
#include "presentation/zentar/logic/zentar_tone.h"

#include <QString>
#include <QTimeZone>

#include <optional>

class Clock;

namespace zentar {

// Whether the user may see and use the nodes. Without a loaded account: no.
// Without a subscription record: the account's plan id is above 0. With one:
// its plan id is above 0 and it has no expiry or expires at or after now (to
// the millisecond); the account's plan id is not looked at.
bool hasActivePlan(const UserModel &user, const std::optional<SubscribeModel> &subscription, const Clock &clock);
bool hasActivePlan(const UserLoaded &state, const Clock &clock);
bool hasActivePlan(const UserState &state, const Clock &clock);

// A byte count for the traffic figures: "0 B" below 1; otherwise steps of
// 1024 up to TB, two decimals below 10 and one from 10 ("512.0 B",
// "1.50 KB", "10.0 GB", "1024.0 TB").
QString formatBytes(qint64 bytes);

// The data bar's colour from the fraction as given: error above 0.9, warning
// above 0.7, primary otherwise (0.9 is warning, 0.7 primary).
Tone dataBarTone(double fraction);
// The share of the track the fill covers: the fraction held between 0 and 1
// (0 for a fraction that is not a number).
double dataBarFill(double fraction);

// The avatar's letter: the first character of the e-mail line, upper-cased;
// "?" for an empty line.
QString avatarLetter(const QString &emailLine);

// What the account screen shows for a loaded user.
struct AccountFigures
{
    std::optional<QString> email;    // absent: the screen shows "No Data"
    std::optional<QString> planName; // the subscription's plan's name
    bool activePlan = false;         // the plan test
    bool showsBadge = false;         // the plan name as a badge: active plan with a name
    bool showsDataUsage = false;     // the data-usage section: active plan
    qint64 usedBytes = 0;            // u + d of the subscription
    qint64 totalBytes = 0;           // its transfer_enable
    double fraction = 0;             // used / total held between 0 and 1; 0 for a total below 1
    QString usedText;
    QString totalText;
    QString expiryText; // plan_rules::expiryText; shown after "Expires" when the plan is active

    bool operator==(const AccountFigures &) const = default;
};

AccountFigures accountFigures(const UserLoaded &state, const Clock &clock,
                              const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace zentar
