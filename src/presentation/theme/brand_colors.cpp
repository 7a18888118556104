/*
 * Turns a brand record's four packed ARGB numbers into QColor values; fromRgba keeps the alpha
 * byte, which the plain QRgb constructor ignores.
 */
#include "presentation/theme/brand_colors.h"

#include "core/config/brand_config.h"

BrandColors BrandColors::of(const BrandConfig &record)
{
    return BrandColors{
        QColor::fromRgba(record.primaryColor),
        QColor::fromRgba(record.secondaryColor),
        QColor::fromRgba(record.primaryDarkColor),
        QColor::fromRgba(record.accentColor),
    };
}

BrandColors BrandColors::active()
{
    return of(BrandConfig::instance());
}
