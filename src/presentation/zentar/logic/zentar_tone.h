// The colours the Zentar logic chooses between, by role; the screen turns
// them into the brand's primary colour, the status colours and the theme's
// muted colour.
#pragma once

#include <QColor>

namespace zentar {

enum class Tone {
    primary, // the brand's primary colour
    success, // 0xFF3BE38F
    warning, // 0xFFF2C94C
    error,   // 0xFFFF6B7D
    muted,   // the theme's tertiary text at a low alpha (unlit, inactive)
};

inline constexpr QRgb kSuccessGreen = 0xFF3BE38F;
inline constexpr QRgb kWarningYellow = 0xFFF2C94C;
inline constexpr QRgb kErrorRed = 0xFFFF6B7D;

// The status colour of a tone; `primary` and `muted` give the colours passed in.
inline QColor colorOf(Tone tone, const QColor &primary, const QColor &muted)
{
    switch (tone) {
    case Tone::success:
        return QColor::fromRgba(kSuccessGreen);
    case Tone::warning:
        return QColor::fromRgba(kWarningYellow);
    case Tone::error:
        return QColor::fromRgba(kErrorRed);
    case Tone::muted:
        return muted;
    case Tone::primary:
        break;
    }
    return primary;
}

} // namespace zentar
