import QtQuick
import Palvenor

// The highlighted card: accent-to-secondary tint and an accent border.
PalvenorCard {
    radius: 28
    hasGradient: true
    gradientStart: Theme.brand.accentWithOpacity(0.16)
    gradientEnd: Theme.withAlpha(Theme.brand.secondary, 0.1)
    borderColor: Theme.brand.accentWithOpacity(0.32)
}
