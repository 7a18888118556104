// The display language, the display currency that follows it, and whether
// the stored choice has been read.
#pragma once

#include "core/utils/currency_utils.h"
#include "presentation/holders/locale/app_locale.h"

#include <optional>

struct LocaleState
{
    AppLocale locale{QStringLiteral("ru")};
    CurrencyType currency = CurrencyType::rub;
    // False only until the first load has finished; meanwhile the app follows
    // the system language.
    bool isLoaded = false;

    LocaleState copyWith(const AppLocale &nextLocale, std::optional<CurrencyType> nextCurrency = std::nullopt,
                         std::optional<bool> nextIsLoaded = std::nullopt) const
    {
        return LocaleState{nextLocale, nextCurrency.value_or(currency), nextIsLoaded.value_or(isLoaded)};
    }

    bool operator==(const LocaleState &) const = default;
};

// A selectable language.
struct SupportedLocale
{
    AppLocale locale;
    QString name; // English name
    QString nativeName;
    QString flag;

    bool operator==(const SupportedLocale &) const = default;
};
