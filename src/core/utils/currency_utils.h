// Money forms. Every amount of the panel is an integer number of hundredths of
// the currency unit; every amount is shown in roubles, whatever currency the
// user's language suggests.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The order is fixed: the index (0 to 4) is what the preference "app_currency" keeps.
enum class CurrencyType { rub, usd, eur, cny, twd };

struct CurrencyConfig
{
    QString symbol;
    QString code;
    QString name;
    int decimals = 0;         // decimal places shown
    bool symbolFirst = false; // symbol before the number; else after it, one blank between

    bool operator==(const CurrencyConfig &) const = default;
};

class CurrencyUtils
{
public:
    CurrencyUtils() = delete;

    // An amount in hundredths, written in the currency in use ("1 235 ₽").
    static QString formatPrice(qint64 amountInHundredths);
    // The configuration in use: always the rouble row.
    static const CurrencyConfig &getConfig();
    // The table row of any currency.
    static const CurrencyConfig &configOf(CurrencyType type);
    // The same form for an explicit configuration.
    static QString formatPriceWith(const CurrencyConfig &config, qint64 amountInHundredths);

    // "1234567.89" -> "1 234 567.89": a blank before every third character of
    // the integer part counted from its end (every character counts).
    static QString _addThousandsSeparator(const QString &number);

    static constexpr std::array<CurrencyType, 5> allTypes{CurrencyType::rub, CurrencyType::usd, CurrencyType::eur,
                                                          CurrencyType::cny, CurrencyType::twd};
};
