// What the root view and the language choices ask of LocaleBloc.
#pragma once

#include "presentation/holders/locale/app_locale.h"

#include <variant>

// Reads the stored language and currency.
struct LocaleLoadRequested
{
    bool operator==(const LocaleLoadRequested &) const = default;
};

// Switches the display language (and the currency that follows it) and
// stores both.
struct LocaleChanged
{
    AppLocale locale;

    bool operator==(const LocaleChanged &) const = default;
};

using LocaleEvent = std::variant<LocaleLoadRequested, LocaleChanged>;
