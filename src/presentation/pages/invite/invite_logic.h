// The texts of the invitation screen as plain functions, and the QML
// singleton that hands them to the screen.
#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace invite {

// A commission in the panel's integer hundredths as the screen shows it:
// "¥" and the amount with exactly two decimals (1234 -> "¥12.34", 0 ->
// "¥0.00", -5 -> "¥-0.05"), worked out in whole numbers.
QString commissionText(qint64 hundredths);

} // namespace invite

class InviteLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit InviteLogic(QObject *parent = nullptr);

    // `hundredths` comes from the holder's integer figures.
    Q_INVOKABLE QString commission(double hundredths) const;
};
