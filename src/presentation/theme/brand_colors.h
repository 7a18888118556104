// The four brand colours the theme is built from, taken from the active brand
// record. The theme reads them here and nowhere else.
#pragma once

#include <QColor>

struct BrandColors {
    QColor primary; // P
    QColor secondary; // S
    QColor primaryDark; // PD
    QColor accent; // A

    static BrandColors active();
};
