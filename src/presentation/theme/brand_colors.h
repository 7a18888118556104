// The four brand colours the theme is built from. This is the one place the
// theme reads them; it holds the Palvenor record's values until the brand
// record joins the build, then it reads the active record instead.
#pragma once

#include <QColor>

struct BrandColors {
    QColor primary; // P
    QColor secondary; // S
    QColor primaryDark; // PD
    QColor accent; // A

    static BrandColors active();
};
