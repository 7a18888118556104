#include "theme/brand_colors.h"

BrandColors BrandColors::active()
{
    // The Palvenor record's colours (32-bit ARGB).
    return BrandColors{
        QColor::fromRgba(0xFF38BDF8),
        QColor::fromRgba(0xFF0EA5E9),
        QColor::fromRgba(0xFF0369A1),
        QColor::fromRgba(0xFF7AF0FF),
    };
}
