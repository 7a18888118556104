// The appearance the user chose.
#pragma once

// In the order of the stored index: 0 system, 1 light, 2 dark.
enum class ThemeMode { system, light, dark };

struct ThemeState
{
    ThemeMode themeMode = ThemeMode::dark;

    ThemeState copyWith(ThemeMode mode) const { return ThemeState{mode}; }

    bool operator==(const ThemeState &) const = default;
};
