// The app's visual language in two brightnesses: the colour set and the text
// styles screens read, the brand palette that does not follow the
// brightness, the skin's fixed slate palette, and the two complete themes
// (text theme and component table) the root view hands to the window.
//
// Every value is rebuilt when asked for; nothing here keeps state. Colours are
// QColor (32-bit ARGB); "X at a" below means X with its alpha set to a.
#pragma once

#include <QColor>
#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

// A text style: size in logical pixels, weight 100-900, letter spacing in
// pixels (0 when none), height as a multiple of the size (0 for the font's
// own line height).
class TextStyle
{
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(double size MEMBER size)
    Q_PROPERTY(int weight MEMBER weight)
    Q_PROPERTY(double letterSpacing MEMBER letterSpacing)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(QColor color MEMBER color)

public:
    double size = 14;
    int weight = 400;
    double letterSpacing = 0;
    double height = 0;
    QColor color;

    bool operator==(const TextStyle &) const = default;
};

class PalvenorThemeColors
{
    Q_GADGET
    QML_VALUE_TYPE(palvenorThemeColors)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(QColor bgPrimary READ bgPrimary)
    Q_PROPERTY(QColor bgCard READ bgCard)
    Q_PROPERTY(QColor border READ border)
    Q_PROPERTY(QColor textPrimary READ textPrimary)
    Q_PROPERTY(QColor textSecondary READ textSecondary)
    Q_PROPERTY(QColor textTertiary READ textTertiary)
    // The page gradient, top-left to bottom-right.
    Q_PROPERTY(QColor bgGradientStart READ bgGradientStart)
    Q_PROPERTY(QColor bgGradientEnd READ bgGradientEnd)

public:
    bool isDark = true;

    QColor bgPrimary() const;
    QColor bgCard() const;
    QColor border() const;
    QColor textPrimary() const;
    QColor textSecondary() const;
    QColor textTertiary() const;
    QColor bgGradientStart() const;
    QColor bgGradientEnd() const;

    Q_INVOKABLE QColor borderWithOpacity(double alpha) const;
    Q_INVOKABLE QColor bgCardWithOpacity(double alpha) const;

    bool operator==(const PalvenorThemeColors &) const = default;
};

class PalvenorThemeTextStyles
{
    Q_GADGET
    QML_VALUE_TYPE(palvenorThemeTextStyles)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(TextStyle h3 READ h3)
    Q_PROPERTY(TextStyle h4 READ h4)
    Q_PROPERTY(TextStyle body READ body)
    Q_PROPERTY(TextStyle bodyMedium READ bodyMedium)
    Q_PROPERTY(TextStyle bodySmall READ bodySmall)
    Q_PROPERTY(TextStyle caption READ caption)
    Q_PROPERTY(TextStyle button READ button)

public:
    bool isDark = true;

    TextStyle h3() const;
    TextStyle h4() const;
    TextStyle body() const;
    TextStyle bodyMedium() const;
    TextStyle bodySmall() const;
    TextStyle caption() const;
    TextStyle button() const;

    bool operator==(const PalvenorThemeTextStyles &) const = default;

private:
    PalvenorThemeColors _colors() const { return PalvenorThemeColors{isDark}; }
    QColor _textPrimary() const { return _colors().textPrimary(); }
    QColor _textSecondary() const { return _colors().textSecondary(); }
    QColor _textTertiary() const { return _colors().textTertiary(); }
};

// The brand palette, the same in both brightnesses. The static members are
// the C++ side; QML reaches the same values through the Theme singleton's
// `brand`.
class PalvenorColors
{
    Q_GADGET
    QML_VALUE_TYPE(palvenorColors)
    Q_PROPERTY(QColor primary READ primary)
    Q_PROPERTY(QColor secondary READ secondary)
    Q_PROPERTY(QColor primaryDark READ primaryDark)
    Q_PROPERTY(QColor accent READ accent)
    // Linear, top-left to bottom-right.
    Q_PROPERTY(QColor primaryGradientStart READ primaryGradientStart)
    Q_PROPERTY(QColor primaryGradientEnd READ primaryGradientEnd)
    Q_PROPERTY(QColor successGradientStart READ successGradientStart)
    Q_PROPERTY(QColor successGradientEnd READ successGradientEnd)
    // Status colours, the same in both brightnesses.
    Q_PROPERTY(QColor success READ success)
    Q_PROPERTY(QColor warning READ warning)
    Q_PROPERTY(QColor error READ error)
    Q_PROPERTY(QColor grey READ grey)

public:
    static QColor primary();
    static QColor secondary();
    static QColor primaryDark();
    static QColor accent();
    static QColor primaryGradientStart() { return primary(); }
    static QColor primaryGradientEnd() { return primaryDark(); }
    static QColor successGradientStart();
    static QColor successGradientEnd();
    static QColor success();
    static QColor warning();
    static QColor error();
    static QColor grey();

    Q_INVOKABLE static QColor borderWithOpacity(double alpha);
    Q_INVOKABLE static QColor bgCardWithOpacity(double alpha);
    Q_INVOKABLE static QColor primaryWithOpacity(double alpha);
    Q_INVOKABLE static QColor accentWithOpacity(double alpha);

    bool operator==(const PalvenorColors &) const { return true; }
};

// The Palvenor skin's fixed dark slate palette; it does not follow the theme.
class PalvenorOGColors
{
    Q_GADGET
    QML_VALUE_TYPE(palvenorOGColors)
    Q_PROPERTY(QColor cardSurface READ cardSurface)
    Q_PROPERTY(QColor border READ border)
    Q_PROPERTY(QColor bgDark READ bgDark)
    Q_PROPERTY(QColor bgDeepest READ bgDeepest)
    Q_PROPERTY(QColor textPrimary READ textPrimary)
    Q_PROPERTY(QColor textSecondary READ textSecondary)
    Q_PROPERTY(QColor textMuted READ textMuted)
    Q_PROPERTY(QColor error READ error)
    Q_PROPERTY(QColor success READ success)

public:
    static QColor cardSurface();
    static QColor border();
    static QColor bgDark();
    static QColor bgDeepest();
    static QColor textPrimary();
    static QColor textSecondary();
    static QColor textMuted();
    static QColor error();
    static QColor success();

    Q_INVOKABLE static QColor borderWithOpacity(double alpha);
    Q_INVOKABLE static QColor bgCardWithOpacity(double alpha);

    bool operator==(const PalvenorOGColors &) const { return true; }
};

// The toolkit's text theme: thirteen roles plus the two left at their
// defaults.
class ThemeTextTheme
{
    Q_GADGET
    QML_VALUE_TYPE(themeTextTheme)
    Q_PROPERTY(TextStyle displayLarge MEMBER displayLarge)
    Q_PROPERTY(TextStyle displayMedium MEMBER displayMedium)
    Q_PROPERTY(TextStyle displaySmall MEMBER displaySmall)
    Q_PROPERTY(TextStyle headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(TextStyle headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(TextStyle headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(TextStyle titleLarge MEMBER titleLarge)
    Q_PROPERTY(TextStyle titleMedium MEMBER titleMedium)
    Q_PROPERTY(TextStyle titleSmall MEMBER titleSmall)
    Q_PROPERTY(TextStyle bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(TextStyle bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(TextStyle bodySmall MEMBER bodySmall)
    Q_PROPERTY(TextStyle labelLarge MEMBER labelLarge)
    Q_PROPERTY(TextStyle labelMedium MEMBER labelMedium)
    Q_PROPERTY(TextStyle labelSmall MEMBER labelSmall)

public:
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;

    bool operator==(const ThemeTextTheme &) const = default;
};

class ThemeColorScheme
{
    Q_GADGET
    QML_VALUE_TYPE(themeColorScheme)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)

public:
    QColor primary, onPrimary, secondary, onSecondary, error, onError, surface, onSurface;
    bool operator==(const ThemeColorScheme &) const = default;
};

class ThemeAppBarStyle
{
    Q_GADGET
    QML_VALUE_TYPE(themeAppBarStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(double elevation MEMBER elevation)
    Q_PROPERTY(bool centerTitle MEMBER centerTitle)
    Q_PROPERTY(TextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(bool lightStatusIcons MEMBER lightStatusIcons)

public:
    QColor background, foreground, iconColor;
    double elevation = 0;
    bool centerTitle = false;
    TextStyle titleStyle;
    bool lightStatusIcons = true;
    bool operator==(const ThemeAppBarStyle &) const = default;
};

// A rounded surface: cards, snack bars, dialogs and bottom sheets (whose
// radius applies to the top corners only).
class ThemeSurfaceStyle
{
    Q_GADGET
    QML_VALUE_TYPE(themeSurfaceStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(double elevation MEMBER elevation)
    Q_PROPERTY(TextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(TextStyle contentStyle MEMBER contentStyle)

public:
    QColor background;
    double radius = 0;
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;
    double elevation = 0;
    TextStyle titleStyle;
    TextStyle contentStyle;
    bool operator==(const ThemeSurfaceStyle &) const = default;
};

class ThemeButtonStyle
{
    Q_GADGET
    QML_VALUE_TYPE(themeButtonStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(double minHeight MEMBER minHeight)
    Q_PROPERTY(bool fullWidth MEMBER fullWidth)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double elevation MEMBER elevation)
    Q_PROPERTY(QColor shadowColor MEMBER shadowColor)
    Q_PROPERTY(TextStyle textStyle MEMBER textStyle)

public:
    QColor background = Qt::transparent;
    QColor foreground;
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;
    double minHeight = 0;
    bool fullWidth = false;
    double radius = 0;
    double elevation = 0;
    QColor shadowColor;
    TextStyle textStyle;
    bool operator==(const ThemeButtonStyle &) const = default;
};

class ThemeInputStyle
{
    Q_GADGET
    QML_VALUE_TYPE(themeInputStyle)
    Q_PROPERTY(bool filled MEMBER filled)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(double padding MEMBER padding)
    Q_PROPERTY(TextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(TextStyle hintStyle MEMBER hintStyle)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(QColor focusedColor MEMBER focusedColor)
    Q_PROPERTY(double focusedWidth MEMBER focusedWidth)
    Q_PROPERTY(QColor errorColor MEMBER errorColor)
    Q_PROPERTY(double errorWidth MEMBER errorWidth)
    Q_PROPERTY(double focusedErrorWidth MEMBER focusedErrorWidth)

public:
    bool filled = true;
    QColor fill;
    double padding = 18;
    TextStyle labelStyle, hintStyle;
    double radius = 14;
    QColor borderColor;
    double borderWidth = 1;
    QColor focusedColor;
    double focusedWidth = 2;
    QColor errorColor;
    double errorWidth = 1;
    double focusedErrorWidth = 2;
    bool operator==(const ThemeInputStyle &) const = default;
};

// Switches and checkboxes decide on the selected state only.
class ThemeToggleStyle
{
    Q_GADGET
    QML_VALUE_TYPE(themeToggleStyle)
    Q_PROPERTY(QColor thumbOn MEMBER thumbOn)
    Q_PROPERTY(QColor thumbOff MEMBER thumbOff)
    Q_PROPERTY(QColor trackOn MEMBER trackOn)
    Q_PROPERTY(QColor trackOff MEMBER trackOff)
    Q_PROPERTY(QColor checkFillOn MEMBER checkFillOn)
    Q_PROPERTY(QColor checkFillOff MEMBER checkFillOff)
    Q_PROPERTY(QColor checkMark MEMBER checkMark)
    Q_PROPERTY(double checkRadius MEMBER checkRadius)
    Q_PROPERTY(QColor checkBorderColor MEMBER checkBorderColor)
    Q_PROPERTY(double checkBorderWidth MEMBER checkBorderWidth)

public:
    QColor thumbOn, thumbOff, trackOn, trackOff;
    QColor checkFillOn, checkFillOff = Qt::transparent, checkMark;
    double checkRadius = 6;
    QColor checkBorderColor;
    double checkBorderWidth = 2;
    bool operator==(const ThemeToggleStyle &) const = default;
};

// One complete theme: what the window and the toolkit's controls draw with.
class PalvenorThemeData
{
    Q_GADGET
    QML_VALUE_TYPE(palvenorThemeData)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(QColor primaryColor MEMBER primaryColor)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(ThemeColorScheme colorScheme MEMBER colorScheme)
    Q_PROPERTY(ThemeTextTheme textTheme MEMBER textTheme)
    Q_PROPERTY(ThemeAppBarStyle appBar MEMBER appBar)
    Q_PROPERTY(ThemeSurfaceStyle card MEMBER card)
    Q_PROPERTY(ThemeButtonStyle filledButton MEMBER filledButton)
    Q_PROPERTY(ThemeButtonStyle outlinedButton MEMBER outlinedButton)
    Q_PROPERTY(ThemeButtonStyle textButton MEMBER textButton)
    Q_PROPERTY(ThemeInputStyle input MEMBER input)
    Q_PROPERTY(QColor dividerColor MEMBER dividerColor)
    Q_PROPERTY(double dividerThickness MEMBER dividerThickness)
    Q_PROPERTY(QColor bottomNavBackground MEMBER bottomNavBackground)
    Q_PROPERTY(QColor bottomNavSelected MEMBER bottomNavSelected)
    Q_PROPERTY(QColor bottomNavUnselected MEMBER bottomNavUnselected)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(ThemeToggleStyle toggles MEMBER toggles)
    Q_PROPERTY(QColor progressColor MEMBER progressColor)
    Q_PROPERTY(QColor progressTrack MEMBER progressTrack)
    Q_PROPERTY(ThemeSurfaceStyle snackBar MEMBER snackBar)
    Q_PROPERTY(ThemeSurfaceStyle dialog MEMBER dialog)
    Q_PROPERTY(ThemeSurfaceStyle bottomSheet MEMBER bottomSheet)

public:
    bool isDark = true;
    QColor primaryColor;
    QColor background;
    ThemeColorScheme colorScheme;
    ThemeTextTheme textTheme;
    ThemeAppBarStyle appBar;
    ThemeSurfaceStyle card;
    ThemeButtonStyle filledButton, outlinedButton, textButton;
    ThemeInputStyle input;
    QColor dividerColor;
    double dividerThickness = 1;
    QColor bottomNavBackground, bottomNavSelected, bottomNavUnselected;
    QColor iconColor;
    ThemeToggleStyle toggles;
    QColor progressColor, progressTrack;
    ThemeSurfaceStyle snackBar, dialog, bottomSheet;

    bool operator==(const PalvenorThemeData &) const = default;
};

class PalvenorTheme
{
public:
    PalvenorTheme() = delete;
    // Each call builds a new theme.
    static PalvenorThemeData lightTheme();
    static PalvenorThemeData darkTheme();
    static ThemeTextTheme _textTheme(bool isDark);

private:
    static PalvenorThemeData build(bool isDark);
};

// Colour X with its alpha replaced by a (clamped to 0..1).
QColor withAlpha(QColor color, double alpha);
