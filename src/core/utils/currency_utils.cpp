#include "core/utils/currency_utils.h"

#include <cstdlib>

namespace {

const std::array<CurrencyConfig, 5> &table()
{
    static const std::array<CurrencyConfig, 5> rows{{
        {QStringLiteral("₽"), QStringLiteral("RUB"), QStringLiteral("Российский рубль"), 0, false},
        {QStringLiteral("$"), QStringLiteral("USD"), QStringLiteral("US Dollar"), 2, true},
        {QStringLiteral("€"), QStringLiteral("EUR"), QStringLiteral("Euro"), 2, true},
        {QStringLiteral("¥"), QStringLiteral("CNY"), QStringLiteral("人民币"), 2, true},
        {QStringLiteral("NT$"), QStringLiteral("TWD"), QStringLiteral("新台幣"), 0, true},
    }};
    return rows;
}

// amount / 100 rounded to a whole number, halves away from zero. Done on the
// integers so that it stays exact over the whole 64-bit range.
qint64 wholeUnitsRounded(qint64 amount)
{
    qint64 units = amount / 100;
    const qint64 rest = amount % 100; // same sign as amount
    if (rest >= 50)
        ++units;
    else if (rest <= -50)
        --units;
    return units;
}

} // namespace

const CurrencyConfig &CurrencyUtils::configOf(CurrencyType type)
{
    const auto index = static_cast<std::size_t>(type);
    return table().at(index < table().size() ? index : 0);
}

const CurrencyConfig &CurrencyUtils::getConfig()
{
    return configOf(CurrencyType::rub);
}

QString CurrencyUtils::formatPrice(qint64 amountInHundredths)
{
    return formatPriceWith(getConfig(), amountInHundredths);
}

QString CurrencyUtils::formatPriceWith(const CurrencyConfig &config, qint64 amountInHundredths)
{
    QString number;
    if (config.decimals <= 0) {
        number = QString::number(wholeUnitsRounded(amountInHundredths));
    } else {
        const double value = static_cast<double>(amountInHundredths) / 100.0;
        number = QString::number(value, 'f', config.decimals);
    }
    const QString grouped = _addThousandsSeparator(number);
    if (config.symbolFirst)
        return config.symbol + grouped;
    return grouped + QLatin1Char(' ') + config.symbol;
}

QString CurrencyUtils::_addThousandsSeparator(const QString &number)
{
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    const QString integerPart = dot < 0 ? number : number.left(dot);
    QString decimalPart;
    if (dot >= 0) {
        // Only the piece up to a second "." belongs to the decimal part.
        const qsizetype next = number.indexOf(QLatin1Char('.'), dot + 1);
        decimalPart = next < 0 ? number.mid(dot) : number.mid(dot, next - dot);
    }

    QString grouped;
    grouped.reserve(integerPart.size() + integerPart.size() / 3 + decimalPart.size());
    const qsizetype n = integerPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype countFromEnd = n - 1 - i;
        grouped.append(integerPart.at(i));
        // Counted from the end (0 for the last character), a character whose
        // count is 3, 6, 9, ... gets a blank between it and the rest.
        if (countFromEnd > 0 && countFromEnd % 3 == 0)
            grouped.append(QLatin1Char(' '));
    }
    return grouped + decimalPart;
}
