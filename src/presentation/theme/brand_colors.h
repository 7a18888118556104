// The four brand colours the theme is built from, taken from the active brand
// record. The theme reads them here and nowhere else.
#pragma once

#include <QColor>

struct BrandConfig;

struct BrandColors
{
    QColor primary;     // P
    QColor secondary;   // S
    QColor primaryDark; // PD
    QColor accent;      // A

    // The colours of `record`.
    static BrandColors of(const BrandConfig &record);
    // The colours of the active record (BrandConfig::instance()).
    static BrandColors active();
};
