#include "theme/palvenor_theme.h"

#include "theme/brand_colors.h"

#include <algorithm>

namespace {

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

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

TextStyle recoloured(TextStyle s, const QColor &color)
{
    s.color = color;
    return s;
}

} // namespace

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

// ---- PalvenorThemeColors ---------------------------------------------------

QColor PalvenorThemeColors::bgPrimary() const { return argb(isDark ? 0xFF070B12 : 0xFFF3F7FC); }
QColor PalvenorThemeColors::bgCard() const { return argb(isDark ? 0xFF121C2C : 0xFFFFFFFF); }
QColor PalvenorThemeColors::border() const { return argb(isDark ? 0xFF24354A : 0xFFD8E1EC); }
QColor PalvenorThemeColors::textPrimary() const { return argb(isDark ? 0xFFEAF2FF : 0xFF0E1A2C); }
QColor PalvenorThemeColors::textSecondary() const { return argb(isDark ? 0xFFA9B8CC : 0xFF41546E); }
QColor PalvenorThemeColors::textTertiary() const { return argb(isDark ? 0xFF7587A0 : 0xFF6A7D95); }
QColor PalvenorThemeColors::bgGradientStart() const { return argb(isDark ? 0xFF0D1726 : 0xFFF3F7FC); }
QColor PalvenorThemeColors::bgGradientEnd() const { return argb(isDark ? 0xFF070B12 : 0xFFFFFFFF); }

QColor PalvenorThemeColors::borderWithOpacity(double alpha) const { return withAlpha(border(), alpha); }
QColor PalvenorThemeColors::bgCardWithOpacity(double alpha) const { return withAlpha(bgCard(), alpha); }

// ---- PalvenorThemeTextStyles -----------------------------------------------

TextStyle PalvenorThemeTextStyles::h3() const { return style(19, 700, 0, 1.3, _textPrimary()); }
TextStyle PalvenorThemeTextStyles::h4() const { return style(17, 700, 0, 1.28, _textPrimary()); }
TextStyle PalvenorThemeTextStyles::body() const { return style(16, 400, 0, 1.5, _textPrimary()); }
TextStyle PalvenorThemeTextStyles::bodyMedium() const { return style(15, 500, 0, 1.48, _textPrimary()); }
TextStyle PalvenorThemeTextStyles::bodySmall() const { return style(13, 400, 0, 1.45, _textSecondary()); }
TextStyle PalvenorThemeTextStyles::caption() const { return style(12, 500, 0, 1.4, _textTertiary()); }
TextStyle PalvenorThemeTextStyles::button() const { return style(15, 700, 0.15, 1.15, Qt::white); }

// ---- PalvenorColors --------------------------------------------------------

QColor PalvenorColors::primary() { return BrandColors::active().primary; }
QColor PalvenorColors::secondary() { return BrandColors::active().secondary; }
QColor PalvenorColors::primaryDark() { return BrandColors::active().primaryDark; }
QColor PalvenorColors::accent() { return BrandColors::active().accent; }
QColor PalvenorColors::successGradientStart() { return argb(0xFF3BE38F); }
QColor PalvenorColors::successGradientEnd() { return withAlpha(argb(0xFF3BE38F), 0.74); }
QColor PalvenorColors::success() { return argb(0xFF3BE38F); }
QColor PalvenorColors::warning() { return argb(0xFFF2C94C); }
QColor PalvenorColors::error() { return argb(0xFFFF6B7D); }
QColor PalvenorColors::grey() { return argb(0xFF7587A0); }

QColor PalvenorColors::borderWithOpacity(double alpha) { return withAlpha(argb(0xFF24354A), alpha); }
QColor PalvenorColors::bgCardWithOpacity(double alpha) { return withAlpha(argb(0xFF121C2C), alpha); }
QColor PalvenorColors::primaryWithOpacity(double alpha) { return withAlpha(primary(), alpha); }
QColor PalvenorColors::accentWithOpacity(double alpha) { return withAlpha(accent(), alpha); }

// ---- PalvenorOGColors ------------------------------------------------------

QColor PalvenorOGColors::cardSurface() { return argb(0xFF1E293B); }
QColor PalvenorOGColors::border() { return argb(0xFF475569); }
QColor PalvenorOGColors::bgDark() { return argb(0xFF0F172A); }
QColor PalvenorOGColors::bgDeepest() { return argb(0xFF020617); }
QColor PalvenorOGColors::textPrimary() { return argb(0xFFF1F5F9); }
QColor PalvenorOGColors::textSecondary() { return argb(0xFF94A3B8); }
QColor PalvenorOGColors::textMuted() { return argb(0xFF64748B); }
QColor PalvenorOGColors::error() { return argb(0xFFFF6B7D); }
QColor PalvenorOGColors::success() { return argb(0xFF3BE38F); }
QColor PalvenorOGColors::borderWithOpacity(double alpha) { return withAlpha(border(), alpha); }
QColor PalvenorOGColors::bgCardWithOpacity(double alpha) { return withAlpha(cardSurface(), alpha); }

// ---- PalvenorTheme ---------------------------------------------------------

ThemeTextTheme PalvenorTheme::_textTheme(bool isDark)
{
    const PalvenorThemeColors c{isDark};
    const QColor primary = c.textPrimary();
    const QColor secondary = c.textSecondary();
    const QColor tertiary = c.textTertiary();

    ThemeTextTheme t;
    t.displayLarge = style(32, 800, -0.6, 1.12, primary);
    t.displayMedium = style(24, 700, -0.3, 1.2, primary);
    t.displaySmall = style(19, 700, 0, 1.3, primary);
    t.headlineMedium = style(17, 700, 0, 1.28, primary);
    t.titleLarge = style(17, 700, 0, 1.28, primary);
    t.titleMedium = style(15, 500, 0, 1.48, primary);
    t.titleSmall = style(12, 600, 0.24, 1.4, secondary);
    t.bodyLarge = style(16, 400, 0, 1.5, primary);
    t.bodyMedium = style(15, 500, 0, 1.48, primary);
    t.bodySmall = style(13, 400, 0, 1.45, secondary);
    t.labelLarge = style(15, 700, 0.15, 1.15, Qt::white);
    t.labelMedium = style(12, 600, 0.24, 1.4, secondary);
    t.labelSmall = style(12, 500, 0, 1.4, tertiary);
    // Not set by the app: the usual Material 3 sizes on the page's text colour.
    t.headlineLarge = style(32, 400, 0, 1.25, primary);
    t.headlineSmall = style(24, 400, 0, 1.33, primary);
    return t;
}

PalvenorThemeData PalvenorTheme::darkTheme()
{
    return build(true);
}

PalvenorThemeData PalvenorTheme::lightTheme()
{
    return build(false);
}

PalvenorThemeData PalvenorTheme::build(bool isDark)
{
    const BrandColors brand = BrandColors::active();
    const QColor P = brand.primary;
    const QColor A = brand.accent;
    const QColor white = Qt::white;
    const QColor error = argb(0xFFFF6B7D);
    const QColor thinBorder = argb(0x6642678A);

    PalvenorThemeData d;
    d.isDark = isDark;
    d.primaryColor = P;
    d.background = argb(isDark ? 0xFF070B12 : 0xFFF3F7FC);
    d.textTheme = _textTheme(isDark);
    const ThemeTextTheme &tt = d.textTheme;

    d.colorScheme.primary = P;
    d.colorScheme.onPrimary = white;
    d.colorScheme.secondary = brand.secondary;
    d.colorScheme.onSecondary = white;
    d.colorScheme.error = error;
    d.colorScheme.onError = white;
    d.colorScheme.surface = isDark ? argb(0xFF121C2C) : white;
    d.colorScheme.onSurface = argb(isDark ? 0xFFEAF2FF : 0xFF0E1A2C);

    d.appBar.background = Qt::transparent;
    d.appBar.foreground = argb(isDark ? 0xFFEAF2FF : 0xFF0E1A2C);
    d.appBar.iconColor = argb(isDark ? 0xFFA9B8CC : 0xFF41546E);
    d.appBar.elevation = 0;
    d.appBar.centerTitle = false;
    d.appBar.titleStyle = tt.titleLarge;
    d.appBar.lightStatusIcons = isDark;

    d.card.background = isDark ? argb(0xFF121C2C) : white;
    d.card.radius = 28;
    d.card.borderColor = isDark ? thinBorder : argb(0xFFD8E1EC);
    d.card.borderWidth = 1;
    d.card.elevation = 0;

    const TextStyle buttonText = style(15, 700, 0.15, 1.15, white);
    d.filledButton.background = P;
    d.filledButton.foreground = white;
    d.filledButton.minHeight = 56;
    d.filledButton.fullWidth = true;
    d.filledButton.radius = 20;
    d.filledButton.elevation = 0;
    // Dark: no shadow; light: the toolkit's default shadow colour.
    d.filledButton.shadowColor = isDark ? QColor(Qt::transparent) : QColor(Qt::black);
    d.filledButton.textStyle = buttonText;

    d.outlinedButton.foreground = P;
    d.outlinedButton.borderColor = withAlpha(P, isDark ? 0.45 : 0.38);
    d.outlinedButton.borderWidth = 1;
    d.outlinedButton.minHeight = 56;
    d.outlinedButton.fullWidth = true;
    d.outlinedButton.radius = 20;
    d.outlinedButton.textStyle = recoloured(buttonText, P);

    d.textButton.foreground = P;
    d.textButton.textStyle = style(15, 500, 0, 1.48, P);

    d.input.filled = true;
    d.input.fill = argb(isDark ? 0xFF0F1826 : 0xFFEEF3FA);
    d.input.padding = 18;
    d.input.labelStyle = recoloured(tt.bodyMedium, argb(isDark ? 0xFFA9B8CC : 0xFF41546E));
    d.input.hintStyle = recoloured(tt.bodyMedium, argb(isDark ? 0xFF7587A0 : 0xFF6A7D95));
    d.input.radius = 14;
    d.input.borderColor = isDark ? withAlpha(argb(0xFF24354A), 0.9) : argb(0xFFD8E1EC);
    d.input.borderWidth = 1;
    d.input.focusedColor = A;
    d.input.focusedWidth = 2;
    d.input.errorColor = error;
    d.input.errorWidth = 1;
    d.input.focusedErrorWidth = 2;

    d.dividerColor = isDark ? withAlpha(argb(0xFF24354A), 0.45) : argb(0xFFD8E1EC);
    d.dividerThickness = 1;

    d.bottomNavBackground = isDark ? argb(0xFF0D1726) : white;
    d.bottomNavSelected = P;
    d.bottomNavUnselected = argb(isDark ? 0xFF7587A0 : 0xFF6A7D95);

    d.iconColor = argb(isDark ? 0xFFA9B8CC : 0xFF41546E);

    d.toggles.thumbOn = white;
    d.toggles.thumbOff = argb(isDark ? 0xFF7587A0 : 0xFF6A7D95);
    d.toggles.trackOn = P;
    d.toggles.trackOff = isDark ? withAlpha(argb(0xFF24354A), 0.5) : argb(0xFFD8E1EC);
    d.toggles.checkFillOn = P;
    d.toggles.checkFillOff = Qt::transparent;
    d.toggles.checkMark = white;
    d.toggles.checkRadius = 6;
    d.toggles.checkBorderColor = isDark ? withAlpha(argb(0xFF24354A), 0.5) : argb(0xFFD8E1EC);
    d.toggles.checkBorderWidth = 2;

    d.progressColor = A;
    d.progressTrack = isDark ? thinBorder : argb(0xFFD8E1EC);

    d.snackBar.background = isDark ? argb(0xFF121C2C) : white;
    d.snackBar.contentStyle = recoloured(tt.bodyMedium, argb(isDark ? 0xFFEAF2FF : 0xFF0E1A2C));
    d.snackBar.radius = 14;
    d.snackBar.borderColor = isDark ? thinBorder : argb(0xFFD8E1EC);
    d.snackBar.borderWidth = 1;

    d.dialog.background = isDark ? argb(0xFF121C2C) : white;
    d.dialog.radius = 28;
    d.dialog.titleStyle = tt.titleLarge;
    d.dialog.contentStyle = recoloured(tt.bodyMedium, argb(isDark ? 0xFFA9B8CC : 0xFF41546E));

    d.bottomSheet.background = isDark ? argb(0xFF121C2C) : white;
    d.bottomSheet.radius = 36;

    return d;
}
