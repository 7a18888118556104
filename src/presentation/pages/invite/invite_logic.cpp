#include "presentation/pages/invite/invite_logic.h"

#include <cmath>

namespace invite {

QString commissionText(qint64 hundredths)
{
    const bool negative = hundredths < 0;
    // The magnitude as unsigned, so the most negative figure has one too.
    const quint64 magnitude = negative ? 0 - static_cast<quint64>(hundredths) : static_cast<quint64>(hundredths);
    return QStringLiteral("¥%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

} // namespace invite

InviteLogic::InviteLogic(QObject *parent) : QObject(parent) {}

QString InviteLogic::commission(double hundredths) const
{
    return invite::commissionText(static_cast<qint64>(std::llround(hundredths)));
}
