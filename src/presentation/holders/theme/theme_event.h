// What the root view and the settings ask of ThemeBloc.
#pragma once

#include "presentation/holders/theme/theme_state.h"

#include <variant>

// Reads the stored theme mode.
struct ThemeInitialized
{
    bool operator==(const ThemeInitialized &) const = default;
};

struct ThemeChanged
{
    ThemeMode themeMode = ThemeMode::dark;

    bool operator==(const ThemeChanged &) const = default;
};

using ThemeEvent = std::variant<ThemeInitialized, ThemeChanged>;
