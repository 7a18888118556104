/*
 * Supplies the colours, text styles and complete themes of the app. Hex literals and the active
 * brand's colours feed the palette classes, the text style classes draw on those palettes, and
 * build() combines a brightness, the brand and a text theme into one component table. Nothing is
 * stored between calls, so a new brand or brightness shows only when a value is asked for again.
 * Several literals are repeated between the classes and have to be changed together to stay equal.
 */
#include "presentation/theme/palvenor_theme.h"

#include "presentation/theme/brand_colors.h"

#include <algorithm>

namespace {

// Goes through fromRgba because QColor's constructor from a QRgb ignores the alpha byte and gives
// an opaque colour. Literals therefore need their top byte: 0xFF is opaque, while 0x66 is 102 of
// 255, or 0.4.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// Fields not passed in keep TextStyle's defaults; PalvenorHomeTextStyles::time() sets the family
// afterwards for that reason.
TextStyle style(double size, int weight, double letterSpacing, double height, const QColor &color)
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.letterSpacing = letterSpacing;
    s.height = height;
    s.color = color;
    return s;
}

} // namespace

// Works on its own copy, so the caller's colour is unchanged. The alpha is replaced, not
// multiplied: a colour already at 0.4 given 0.5 ends at 0.5, not 0.2. Out-of-range input is
// clamped, so 1.5 becomes 1 and -0.2 becomes 0.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

// ---- PalvenorThemeColors ---------------------------------------------------

QColor PalvenorThemeColors::bgPrimary() const
{
    return argb(isDark ? 0xFF070B12 : 0xFFF3F7FC);
}
QColor PalvenorThemeColors::bgCard() const
{
    return argb(isDark ? 0xFF121C2C : 0xFFFFFFFF);
}
QColor PalvenorThemeColors::border() const
{
    return argb(isDark ? 0xFF24354A : 0xFFD8E1EC);
}
QColor PalvenorThemeColors::textPrimary() const
{
    return argb(isDark ? 0xFFEAF2FF : 0xFF0E1A2C);
}
QColor PalvenorThemeColors::textSecondary() const
{
    return argb(isDark ? 0xFFA9B8CC : 0xFF41546E);
}
QColor PalvenorThemeColors::textTertiary() const
{
    return argb(isDark ? 0xFF7587A0 : 0xFF6A7D95);
}
// The gradient touches bgPrimary at opposite ends: the dark one ends on it (0xFF070B12), the light
// one starts on it (0xFFF3F7FC) and runs to white. A change to bgPrimary needs the matching stop
// changed too.
QColor PalvenorThemeColors::bgGradientStart() const
{
    return argb(isDark ? 0xFF0D1726 : 0xFFF3F7FC);
}
QColor PalvenorThemeColors::bgGradientEnd() const
{
    return argb(isDark ? 0xFF070B12 : 0xFFFFFFFF);
}

QColor PalvenorThemeColors::borderWithOpacity(double alpha) const
{
    // The brightness picks the base colour first and the alpha is applied after, so the same alpha
    // gives different results in the two themes.
    return withAlpha(border(), alpha);
}
QColor PalvenorThemeColors::bgCardWithOpacity(double alpha) const
{
    return withAlpha(bgCard(), alpha);
}
QColor PalvenorThemeColors::shadowWithOpacity(double alpha) const
{
    return withAlpha(Qt::black, alpha);
}

// ---- PalvenorThemeTextStyles -----------------------------------------------

TextStyle PalvenorThemeTextStyles::h3() const
{
    // The numbers from h3 to button repeat entries of PalvenorTheme::textTheme(): h3 is
    // displaySmall, h4 titleLarge, body bodyLarge, caption labelSmall and button labelLarge, while
    // bodyMedium and bodySmall match their namesakes. Change both places together, or screens and
    // base controls will drift apart.
    return style(19, 700, 0, 1.3, _textPrimary());
}
TextStyle PalvenorThemeTextStyles::h4() const
{
    return style(17, 700, 0, 1.28, _textPrimary());
}
TextStyle PalvenorThemeTextStyles::body() const
{
    return style(16, 400, 0, 1.5, _textPrimary());
}
TextStyle PalvenorThemeTextStyles::bodyMedium() const
{
    return style(15, 500, 0, 1.48, _textPrimary());
}
TextStyle PalvenorThemeTextStyles::bodySmall() const
{
    return style(13, 400, 0, 1.45, _textSecondary());
}
TextStyle PalvenorThemeTextStyles::caption() const
{
    return style(12, 500, 0, 1.4, _textTertiary());
}
TextStyle PalvenorThemeTextStyles::button() const
{
    // White in both brightnesses, unlike the other styles of this class, which take their colour
    // from isDark.
    return style(15, 700, 0.15, 1.15, Qt::white);
}
TextStyle PalvenorThemeTextStyles::flag() const
{
    return style(22, 400, 0, 0, _textPrimary());
}
TextStyle PalvenorThemeTextStyles::flagCompact() const
{
    return style(18, 400, 0, 0, _textPrimary());
}
TextStyle PalvenorThemeTextStyles::flagLarge() const
{
    return style(28, 400, 0, 0, _textPrimary());
}

// ---- PalvenorColors --------------------------------------------------------

QColor PalvenorColors::primary()
{
    // Asks for the active brand on each call, so a colour held by a caller does not follow a later
    // change of brand.
    return BrandColors::active().primary;
}
QColor PalvenorColors::secondary()
{
    return BrandColors::active().secondary;
}
QColor PalvenorColors::primaryDark()
{
    return BrandColors::active().primaryDark;
}
QColor PalvenorColors::accent()
{
    return BrandColors::active().accent;
}
QColor PalvenorColors::onPrimary()
{
    return Qt::white;
}
QColor PalvenorColors::successGradientStart()
{
    return argb(0xFF3BE38F);
}
QColor PalvenorColors::successGradientEnd()
{
    // The same green as the start of the gradient at 0.74 alpha, so only the opacity changes along
    // it and the background shows through towards the end.
    return withAlpha(argb(0xFF3BE38F), 0.74);
}
QColor PalvenorColors::success()
{
    return argb(0xFF3BE38F);
}
QColor PalvenorColors::warning()
{
    return argb(0xFFF2C94C);
}
QColor PalvenorColors::error()
{
    return argb(0xFFFF6B7D);
}
QColor PalvenorColors::grey()
{
    // Equal to the dark theme's textTertiary, but used in both brightnesses.
    return argb(0xFF7587A0);
}
QColor PalvenorColors::telegram()
{
    return argb(0xFF0088CC);
}

// Uses the dark theme's border literal whatever the brightness. Callers that must follow the theme
// need the member of the same name in PalvenorThemeColors. bgCardWithOpacity() below does the same
// with the dark card colour.
QColor PalvenorColors::borderWithOpacity(double alpha)
{
    return withAlpha(argb(0xFF24354A), alpha);
}
QColor PalvenorColors::bgCardWithOpacity(double alpha)
{
    return withAlpha(argb(0xFF121C2C), alpha);
}
QColor PalvenorColors::primaryWithOpacity(double alpha)
{
    return withAlpha(primary(), alpha);
}
QColor PalvenorColors::accentWithOpacity(double alpha)
{
    return withAlpha(accent(), alpha);
}

// ---- PalvenorOGColors ------------------------------------------------------

QColor PalvenorOGColors::cardSurface()
{
    return argb(0xFF1E293B);
}
QColor PalvenorOGColors::border()
{
    return argb(0xFF475569);
}
QColor PalvenorOGColors::bgDark()
{
    return argb(0xFF0F172A);
}
QColor PalvenorOGColors::bgDeepest()
{
    return argb(0xFF020617);
}
QColor PalvenorOGColors::textPrimary()
{
    return argb(0xFFF1F5F9);
}
QColor PalvenorOGColors::textSecondary()
{
    return argb(0xFF94A3B8);
}
QColor PalvenorOGColors::textMuted()
{
    return argb(0xFF64748B);
}
QColor PalvenorOGColors::error()
{
    return argb(0xFFFF6B7D);
}
QColor PalvenorOGColors::success()
{
    return argb(0xFF3BE38F);
}
QColor PalvenorOGColors::favorite()
{
    return argb(0xFFFFC107);
}
QColor PalvenorOGColors::borderWithOpacity(double alpha)
{
    // border() resolves to this class's slate border, not to the one in PalvenorThemeColors.
    return withAlpha(border(), alpha);
}
QColor PalvenorOGColors::bgCardWithOpacity(double alpha)
{
    return withAlpha(cardSurface(), alpha);
}

// ---- PalvenorOGTextStyles ----------------------------------------------------

TextStyle PalvenorOGTextStyles::brandName()
{
    return style(36, 800, 4, 0, Qt::white);
}
TextStyle PalvenorOGTextStyles::tagline()
{
    return style(14, 400, 2, 0, PalvenorOGColors::textMuted());
}
TextStyle PalvenorOGTextStyles::title()
{
    return style(28, 700, 0, 0, PalvenorOGColors::textPrimary());
}
TextStyle PalvenorOGTextStyles::pageTitle()
{
    return style(20, 700, 0, 0, PalvenorOGColors::textPrimary());
}
TextStyle PalvenorOGTextStyles::headerTitle()
{
    return style(18, 700, 2, 0, PalvenorOGColors::textPrimary());
}
TextStyle PalvenorOGTextStyles::tabTitle()
{
    return style(18, 600, 0, 0, PalvenorOGColors::textSecondary());
}
TextStyle PalvenorOGTextStyles::body()
{
    return style(16, 400, 0, 1.6, PalvenorOGColors::textSecondary());
}
TextStyle PalvenorOGTextStyles::button()
{
    return style(16, 600, 0, 0, Qt::white);
}
TextStyle PalvenorOGTextStyles::input()
{
    return style(15, 400, 0, 0, PalvenorOGColors::textPrimary());
}
TextStyle PalvenorOGTextStyles::rowTitle()
{
    return style(15, 600, 0, 0, PalvenorOGColors::textPrimary());
}
TextStyle PalvenorOGTextStyles::link()
{
    // Takes the active brand's colour, so this style changes with the brand although the slate
    // palette is fixed.
    return style(14, 400, 0, 0, PalvenorColors::primary());
}
TextStyle PalvenorOGTextStyles::label()
{
    return style(14, 400, 0, 0, PalvenorOGColors::textSecondary());
}
TextStyle PalvenorOGTextStyles::caption()
{
    return style(12, 400, 0, 0, PalvenorOGColors::textSecondary());
}
TextStyle PalvenorOGTextStyles::chip()
{
    return style(12, 600, 0, 0, PalvenorOGColors::textPrimary());
}
TextStyle PalvenorOGTextStyles::badge()
{
    // The slate palette has no warning colour, so this one comes from PalvenorColors.
    return style(10, 700, 0, 0, PalvenorColors::warning());
}

// ---- PalvenorHomeTextStyles --------------------------------------------------

TextStyle PalvenorHomeTextStyles::status() const
{
    // compact changes only the size here, as in the other home styles; weight and colour stay the
    // same. The step is 2 for these texts, and 1 for latency, which goes from 12 to 11.
    return style(compact ? 14 : 16, 500, 0, 0, PalvenorOGColors::textSecondary());
}
TextStyle PalvenorHomeTextStyles::time() const
{
    TextStyle s = style(compact ? 14 : 16, 400, 0, 0, PalvenorOGColors::textSecondary());
    // With a monospace face the digits share one width, so the text does not shift sideways as the
    // time counts up.
    s.family = QStringLiteral("monospace");
    return s;
}
TextStyle PalvenorHomeTextStyles::serverName() const
{
    return style(compact ? 14 : 16, 600, 0, 0, PalvenorOGColors::textPrimary());
}
TextStyle PalvenorHomeTextStyles::latency() const
{
    // The colour is the success green for any latency; the style has no access to the measured
    // value.
    return style(compact ? 11 : 12, 400, 0, 0, PalvenorColors::success());
}
TextStyle PalvenorHomeTextStyles::speed() const
{
    return style(compact ? 12 : 14, 700, 0, 0, PalvenorOGColors::textPrimary());
}
TextStyle PalvenorHomeTextStyles::speedLabel() const
{
    return style(compact ? 10 : 12, 400, 0, 0, PalvenorOGColors::textSecondary());
}

// ---- PalvenorTheme ---------------------------------------------------------

PalvenorThemeData PalvenorTheme::darkTheme()
{
    return build(true);
}

PalvenorThemeData PalvenorTheme::lightTheme()
{
    return build(false);
}

PalvenorTextTheme PalvenorTheme::textTheme(bool isDark)
{
    // The three text colours are resolved once for this brightness and shared by the roles below.
    // Only labelLarge steps outside them, with white.
    const PalvenorThemeColors c{isDark};
    const QColor primary = c.textPrimary();
    const QColor secondary = c.textSecondary();
    const QColor tertiary = c.textTertiary();

    PalvenorTextTheme t;
    t.displayLarge = style(32, 800, -0.6, 1.12, primary);
    t.displayMedium = style(24, 700, -0.3, 1.2, primary);
    t.displaySmall = style(19, 700, 0, 1.3, primary);
    // The toolkit's own sizes for the two headline roles the app leaves alone.
    t.headlineLarge = style(32, 400, 0, 1.25, primary);
    // Same values as titleLarge, which build() uses for app bar and dialog titles.
    t.headlineMedium = style(17, 700, 0, 1.28, primary);
    t.headlineSmall = style(24, 400, 0, 1.33, primary);
    t.titleLarge = style(17, 700, 0, 1.28, primary);
    t.titleMedium = style(15, 500, 0, 1.48, primary);
    // Same values as labelMedium; with a spacing of 0.24 these two are set slightly wider than the
    // body roles.
    t.titleSmall = style(12, 600, 0.24, 1.4, secondary);
    t.bodyLarge = style(16, 400, 0, 1.5, primary);
    t.bodyMedium = style(15, 500, 0, 1.48, primary);
    t.bodySmall = style(13, 400, 0, 1.45, secondary);
    t.labelLarge = style(15, 700, 0.15, 1.15, Qt::white);
    t.labelMedium = style(12, 600, 0.24, 1.4, secondary);
    t.labelSmall = style(12, 500, 0, 1.4, tertiary);
    return t;
}

// Fills one theme from top to bottom. Later steps read earlier ones: components copy from the text
// theme, enabledBorder from border, and the circular track from the linear one, so those sources
// have to be set first.
PalvenorThemeData PalvenorTheme::build(bool isDark)
{
    const PalvenorThemeColors c{isDark};
    // Held as a local copy, so the whole theme is built from one brand.
    const BrandColors brand = BrandColors::active();
    const QColor white = Qt::white;
    const QColor error = argb(0xFFFF6B7D);
    // The dark theme's hairline: cards, snack bars, progress tracks.
    const QColor thinBorder = argb(0x6642678A);

    PalvenorThemeData d;
    d.isDark = isDark;
    d.primaryColor = brand.primary;
    d.scaffoldBackground = c.bgPrimary();
    d.textTheme = textTheme(isDark);
    // A reference into d, filled by the line above. The component styles below take their fonts
    // from it, so the text theme must be in place before them.
    const PalvenorTextTheme &text = d.textTheme;

    d.colorScheme.primary = brand.primary;
    d.colorScheme.onPrimary = white;
    d.colorScheme.secondary = brand.secondary;
    d.colorScheme.onSecondary = white;
    d.colorScheme.error = error;
    d.colorScheme.onError = white;
    d.colorScheme.surface = c.bgCard();
    d.colorScheme.onSurface = c.textPrimary();

    // Lets the page background show through, which is why the foreground and status bar icons are
    // chosen to contrast with the page.
    d.appBar.background = Qt::transparent;
    d.appBar.foreground = c.textPrimary();
    d.appBar.elevation = 0;
    d.appBar.iconColor = c.textSecondary();
    d.appBar.centerTitle = false;
    d.appBar.titleStyle = text.titleLarge;
    // Light icons go with the dark page and dark icons with the light one.
    d.appBar.lightStatusBarIcons = isDark;

    d.card.color = c.bgCard();
    d.card.shadowColor = Qt::transparent;
    d.card.elevation = 0;
    d.card.radius = 28;
    // The dark hairline is translucent, at 0x66 or 0.4 alpha, and blends with what lies beneath;
    // the light theme uses its opaque border. Snack bars and progress tracks make the same choice.
    d.card.borderColor = isDark ? thinBorder : c.border();
    d.card.borderWidth = 1;

    const TextStyle buttonText = style(15, 700, 0.15, 1.15, white);
    d.filledButton.background = brand.primary;
    d.filledButton.foreground = white;
    d.filledButton.minimumWidth = -1;
    d.filledButton.minimumHeight = 56;
    d.filledButton.elevation = 0;
    // The light theme keeps the toolkit's shadow colour (black); with no
    // elevation neither casts one.
    d.filledButton.shadowColor = isDark ? QColor(Qt::transparent) : QColor(Qt::black);
    d.filledButton.radius = 20;
    d.filledButton.textStyle = buttonText;

    d.outlinedButton.background = Qt::transparent;
    d.outlinedButton.foreground = brand.primary;
    d.outlinedButton.borderColor = withAlpha(brand.primary, isDark ? 0.45 : 0.38);
    d.outlinedButton.borderWidth = 1;
    d.outlinedButton.minimumWidth = -1;
    d.outlinedButton.minimumHeight = 56;
    d.outlinedButton.radius = 20;
    // buttonText is const and stays white for the filled button; recoloured() hands back a
    // separate style in the brand colour.
    d.outlinedButton.textStyle = buttonText.recoloured(brand.primary);

    // Size and shape are the toolkit's: at least 64 by 40, fully rounded.
    d.textButton.background = Qt::transparent;
    d.textButton.foreground = brand.primary;
    d.textButton.minimumWidth = 64;
    d.textButton.minimumHeight = 40;
    // Half the minimum height of 40, which makes the ends full half circles at that height.
    // Raising the minimum height calls for a larger radius to keep the shape.
    d.textButton.radius = 20;
    d.textButton.textStyle = style(15, 500, 0, 1.48, brand.primary);

    InputFieldStyle &field = d.inputField;
    field.filled = true;
    field.fillColor = argb(isDark ? 0xFF0F1826 : 0xFFEEF3FA);
    field.contentPadding = 18;
    field.labelFloats = true;
    // Label and hint share bodyMedium's font and differ only in colour, the hint being one step
    // fainter than the label.
    field.labelStyle = text.bodyMedium.recoloured(c.textSecondary());
    field.hintStyle = text.bodyMedium.recoloured(c.textTertiary());
    field.textStyle = text.bodyLarge;
    field.errorStyle = text.bodySmall.recoloured(error);
    // The five borders share the first value, 14, so the outline keeps its shape between states.
    // The last value rises from 1 to 2 on focus, with or without an error.
    field.border = BorderStyle{14, isDark ? withAlpha(c.border(), 0.9) : c.border(), 1};
    // A copy of border, so an enabled and a disabled field have the same outline in this theme.
    // Giving disabled fields their own look means setting the two apart here.
    field.enabledBorder = field.border;
    field.focusedBorder = BorderStyle{14, brand.accent, 2};
    field.errorBorder = BorderStyle{14, error, 1};
    field.focusedErrorBorder = BorderStyle{14, error, 2};

    d.divider.color = isDark ? withAlpha(c.border(), 0.45) : c.border();
    d.divider.thickness = 1;

    // The dark value equals bgGradientStart of the dark colour set.
    d.bottomNavigation.background = isDark ? argb(0xFF0D1726) : white;
    d.bottomNavigation.selectedColor = brand.primary;
    d.bottomNavigation.unselectedColor = c.textTertiary();
    d.bottomNavigation.fixed = true;

    d.iconColor = c.textSecondary();

    d.switchStyle.thumbSelected = white;
    d.switchStyle.thumbUnselected = c.textTertiary();
    d.switchStyle.trackSelected = brand.primary;
    // The off state is kept faint in the dark theme by halving the border's opacity; the unticked
    // checkbox below uses the same colour.
    d.switchStyle.trackUnselected = isDark ? withAlpha(c.border(), 0.5) : c.border();

    d.checkbox.fillSelected = brand.primary;
    d.checkbox.fillUnselected = Qt::transparent;
    d.checkbox.checkColor = white;
    d.checkbox.radius = 6;
    d.checkbox.borderColor = isDark ? withAlpha(c.border(), 0.5) : c.border();
    d.checkbox.borderWidth = 2;

    d.progressIndicator.color = brand.accent;
    d.progressIndicator.linearTrackColor = isDark ? thinBorder : c.border();
    d.progressIndicator.circularTrackColor = d.progressIndicator.linearTrackColor;

    d.snackBar.background = c.bgCard();
    // bodyMedium already has this colour, so the result is the same today; naming it keeps snack
    // bar text on the primary colour should bodyMedium change.
    d.snackBar.contentStyle = text.bodyMedium.recoloured(c.textPrimary());
    d.snackBar.radius = 14;
    d.snackBar.borderColor = isDark ? thinBorder : c.border();
    d.snackBar.borderWidth = 1;
    d.snackBar.floating = true;

    d.dialog.background = c.bgCard();
    d.dialog.radius = 28;
    d.dialog.titleStyle = text.titleLarge;
    d.dialog.contentStyle = text.bodyMedium.recoloured(c.textSecondary());

    d.bottomSheet.background = c.bgCard();
    d.bottomSheet.radius = 36;

    return d;
}

// ---- InputFieldStyle ---------------------------------------------------------

BorderStyle InputFieldStyle::borderFor(bool focused, bool hasError, bool enabled) const
{
    // An error outranks focus, and both outrank the enabled flag. For example, focused and
    // hasError give focusedErrorBorder even when enabled is false, and a disabled field without
    // focus still shows errorBorder if it has an error.
    if (hasError)
        return focused ? focusedErrorBorder : errorBorder;
    if (focused)
        return focusedBorder;
    // Reached only with neither error nor focus, the one case where enabled decides.
    return enabled ? enabledBorder : border;
}
