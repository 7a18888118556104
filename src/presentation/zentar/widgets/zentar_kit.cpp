/*
 * Turns the theme's current brightness into the text styles, status colours and data bar values
 * that QML reads. The style getters compute their result on each call, either from literal sizes
 * and weights through style() or by adjusting one of the theme's own styles. ZentarKit stores no
 * brightness: text() and servers() ask the Theme instance each time, and the relayed themeChanged
 * signal tells QML when to ask again. The data bar's rules live in the zentar logic functions, to
 * which the kit only forwards.
 */
#include "presentation/zentar/widgets/zentar_kit.h"

#include "presentation/theme/brand_colors.h"
#include "presentation/theme/theme.h"
#include "presentation/zentar/logic/zentar_account_logic.h"

namespace {

// Leaves the fields it does not set, such as the family, at TextStyle's own defaults.
TextStyle style(double size, int weight, double letterSpacing, const QColor &color)
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.letterSpacing = letterSpacing;
    s.color = color;
    return s;
}

// Works on its own copy, so the style passed in keeps its family.
TextStyle mono(TextStyle s)
{
    s.family = QStringLiteral("monospace");
    return s;
}

// fromRgba reads 0xAARRGGBB, so the leading FF makes this white fully opaque.
const QColor kWhite = QColor::fromRgba(0xFFFFFFFF);

} // namespace

// ---- ZentarTextStyles -------------------------------------------------------

TextStyle ZentarTextStyles::appBarTitle() const
{
    // Starting from the theme's body style keeps its size, colour and family in step with the
    // theme; only the weight and spacing are replaced.
    TextStyle s = PalvenorThemeTextStyles{isDark}.bodyMedium();
    s.weight = 600;
    s.letterSpacing = 0.5;
    return s;
}
TextStyle ZentarTextStyles::buttonLabel() const
{
    return style(14, 600, 0.5, kWhite);
}
TextStyle ZentarTextStyles::secondaryButtonLabel() const
{
    return style(14, 600, 0.5, colors().textSecondary());
}
TextStyle ZentarTextStyles::tileTitle() const
{
    TextStyle s = PalvenorThemeTextStyles{isDark}.bodyMedium();
    s.weight = 500;
    return s;
}
TextStyle ZentarTextStyles::sectionHeader() const
{
    return style(11, 700, 2, colors().textTertiary());
}
TextStyle ZentarTextStyles::badge() const
{
    return style(10, 600, 0.5, colors().textTertiary());
}
TextStyle ZentarTextStyles::toggleLabel() const
{
    return style(10, 400, 0.3, colors().textTertiary());
}
TextStyle ZentarTextStyles::dataUsed() const
{
    return mono(style(12, 600, 0, colors().textPrimary()));
}
TextStyle ZentarTextStyles::dataTotal() const
{
    return mono(style(12, 400, 0, colors().textTertiary()));
}
TextStyle ZentarTextStyles::body() const
{
    return PalvenorThemeTextStyles{isDark}.bodyMedium();
}
TextStyle ZentarTextStyles::avatarLetter() const
{
    return style(20, 700, 0, kWhite);
}
TextStyle ZentarTextStyles::status() const
{
    return style(11, 400, 0, colors().textTertiary());
}
TextStyle ZentarTextStyles::trailingValue() const
{
    return style(13, 400, 0, colors().textTertiary());
}
TextStyle ZentarTextStyles::footer() const
{
    QColor color = colors().textTertiary();
    // Sets the alpha to 0.5 outright instead of scaling the one the colour had, and touches only
    // this local copy.
    color.setAlphaF(0.5);
    return style(11, 400, 0.5, color);
}
TextStyle ZentarTextStyles::sheetHeading() const
{
    return style(11, 700, 2, colors().textTertiary());
}
TextStyle ZentarTextStyles::sheetNote() const
{
    return style(12, 400, 0, colors().textTertiary());
}
TextStyle ZentarTextStyles::dialogTitle() const
{
    return PalvenorThemeTextStyles{isDark}.h4();
}
TextStyle ZentarTextStyles::brandName() const
{
    // Takes the active brand's colour at the time of the call; `isDark` plays no part here.
    return style(24, 700, 3, BrandColors::active().primary);
}
TextStyle ZentarTextStyles::tagline() const
{
    return style(12, 400, 1.5, colors().textTertiary());
}
TextStyle ZentarTextStyles::versionPill() const
{
    return style(11, 500, 0.5, colors().textTertiary());
}
TextStyle ZentarTextStyles::featureLabel() const
{
    return style(10, 500, 1.5, colors().textTertiary());
}
TextStyle ZentarTextStyles::flagSmall() const
{
    return style(16, 400, 0, colors().textPrimary());
}
TextStyle ZentarTextStyles::flag() const
{
    return style(20, 400, 0, colors().textPrimary());
}

// ---- ZentarKit --------------------------------------------------------------

ZentarKit::ZentarKit(QObject *parent) : QObject(parent)
{
    // Joins signal to signal, so both notifying properties are read again when the theme changes.
    // Without it QML bindings would keep the old brightness.
    connect(Theme::instance(), &Theme::themeChanged, this, &ZentarKit::themeChanged);
}

ZentarKit *ZentarKit::create(QQmlEngine *, QJSEngine *)
{
    // Made without a parent because the QML engine takes ownership of a singleton it gets from
    // create().
    return new ZentarKit;
}

ZentarTextStyles ZentarKit::text() const
{
    return ZentarTextStyles{Theme::instance()->isDark()};
}

ZentarServerStyles ZentarKit::servers() const
{
    return ZentarServerStyles{Theme::instance()->isDark()};
}

QColor ZentarKit::successGreen()
{
    // fromRgba takes the alpha from the top byte, so the constant has to carry it: with 00 there
    // the colour would be invisible.
    return QColor::fromRgba(zentar::kSuccessGreen);
}

QColor ZentarKit::warningYellow()
{
    return QColor::fromRgba(zentar::kWarningYellow);
}

QColor ZentarKit::errorRed()
{
    return QColor::fromRgba(zentar::kErrorRed);
}

QColor ZentarKit::dataBarColor(double fraction, const QColor &primary) const
{
    // The fraction is handed on unchanged, not held to a range first, and the caller's `primary`
    // fills both colour arguments.
    return zentar::colorOf(zentar::dataBarTone(fraction), primary, primary);
}

double ZentarKit::dataBarFill(double fraction) const
{
    return zentar::dataBarFill(fraction);
}

// ---- ZentarIcons ------------------------------------------------------------

ZentarIcons::ZentarIcons(QObject *parent) : QObject(parent) {}
