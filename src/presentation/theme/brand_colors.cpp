#include "theme/brand_colors.h"

#include "core/config/brand_config.h"

BrandColors BrandColors::active()
{
    // The installed brand record; before start-up installs one (tests, tools)
    // the Palvenor record.
    const BrandConfig record = BrandConfig::isInstalled() ? BrandConfig::instance() : BrandConfig::palvenorConfig();
    return BrandColors{
        QColor::fromRgba(record.primaryColor),
        QColor::fromRgba(record.secondaryColor),
        QColor::fromRgba(record.primaryDarkColor),
        QColor::fromRgba(record.accentColor),
    };
}
