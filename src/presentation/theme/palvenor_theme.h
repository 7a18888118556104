// The app's visual language in two brightnesses: the colour set and the text
// styles screens read, the brand palette that does not follow the
// brightness, the skin's fixed slate palette, and the two complete themes
// (text theme and component table) the root view hands to the window.
//
// Every value is rebuilt when asked for; nothing here keeps state. Colours are
// QColor (32-bit ARGB); "X at a" below means X with its alpha set to a.
#pragma once

#include "presentation/theme/component_styles.h"

#include <QColor>
#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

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
    // Shadows and the modal scrim: black at a, in both brightnesses.
    Q_INVOKABLE QColor shadowWithOpacity(double alpha) const;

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
    // Flag emoji of the language switcher (full and compact) and sheet.
    Q_PROPERTY(TextStyle flag READ flag)
    Q_PROPERTY(TextStyle flagCompact READ flagCompact)
    Q_PROPERTY(TextStyle flagLarge READ flagLarge)

public:
    bool isDark = true;

    TextStyle flag() const;
    TextStyle flagCompact() const;
    TextStyle flagLarge() const;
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
    // Text and icons on the brand colours and gradients: white.
    Q_PROPERTY(QColor onPrimary READ onPrimary)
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
    // The announcement channel's button (Telegram blue).
    Q_PROPERTY(QColor telegram READ telegram)

public:
    static QColor primary();
    static QColor secondary();
    static QColor primaryDark();
    static QColor accent();
    static QColor onPrimary();
    static QColor primaryGradientStart() { return primary(); }
    static QColor primaryGradientEnd() { return primaryDark(); }
    static QColor successGradientStart();
    static QColor successGradientEnd();
    static QColor success();
    static QColor warning();
    static QColor error();
    static QColor grey();
    static QColor telegram();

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
    // The favourite star of the server list (amber).
    Q_PROPERTY(QColor favorite READ favorite)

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
    static QColor favorite();

    Q_INVOKABLE static QColor borderWithOpacity(double alpha);
    Q_INVOKABLE static QColor bgCardWithOpacity(double alpha);

    bool operator==(const PalvenorOGColors &) const { return true; }
};

// The Palvenor skin's text styles, on its fixed palette like the skin's
// views: they do not follow the brightness.
class PalvenorOGTextStyles
{
    Q_GADGET
    QML_VALUE_TYPE(palvenorOGTextStyles)
    // The splash's short name (painted through the brand gradient).
    Q_PROPERTY(TextStyle brandName READ brandName)
    Q_PROPERTY(TextStyle tagline READ tagline)
    // Entry screen and onboarding titles.
    Q_PROPERTY(TextStyle title READ title)
    // A tab page's top bar.
    Q_PROPERTY(TextStyle pageTitle READ pageTitle)
    // The home header's short name.
    Q_PROPERTY(TextStyle headerTitle READ headerTitle)
    Q_PROPERTY(TextStyle tabTitle READ tabTitle)
    // Onboarding page bodies.
    Q_PROPERTY(TextStyle body READ body)
    Q_PROPERTY(TextStyle button READ button)
    // Typed text and hints of the text field.
    Q_PROPERTY(TextStyle input READ input)
    Q_PROPERTY(TextStyle rowTitle READ rowTitle)
    // Text buttons; the caller gives the colour.
    Q_PROPERTY(TextStyle link READ link)
    // Subtitles, notes and messages.
    Q_PROPERTY(TextStyle label READ label)
    Q_PROPERTY(TextStyle caption READ caption)
    // The latency chip of a node row.
    Q_PROPERTY(TextStyle chip READ chip)
    // The rate badge of a node row.
    Q_PROPERTY(TextStyle badge READ badge)

public:
    static TextStyle brandName();
    static TextStyle tagline();
    static TextStyle title();
    static TextStyle pageTitle();
    static TextStyle headerTitle();
    static TextStyle tabTitle();
    static TextStyle body();
    static TextStyle button();
    static TextStyle input();
    static TextStyle rowTitle();
    static TextStyle link();
    static TextStyle label();
    static TextStyle caption();
    static TextStyle chip();
    static TextStyle badge();

    bool operator==(const PalvenorOGTextStyles &) const { return true; }
};

// The home screen's texts, one step smaller in the compact layout.
class PalvenorHomeTextStyles
{
    Q_GADGET
    QML_VALUE_TYPE(palvenorHomeTextStyles)
    Q_PROPERTY(bool compact MEMBER compact)
    Q_PROPERTY(TextStyle status READ status)
    // The connection time, in a monospace face.
    Q_PROPERTY(TextStyle time READ time)
    Q_PROPERTY(TextStyle serverName READ serverName)
    Q_PROPERTY(TextStyle latency READ latency)
    Q_PROPERTY(TextStyle speed READ speed)
    Q_PROPERTY(TextStyle speedLabel READ speedLabel)

public:
    bool compact = false;

    TextStyle status() const;
    TextStyle time() const;
    TextStyle serverName() const;
    TextStyle latency() const;
    TextStyle speed() const;
    TextStyle speedLabel() const;

    bool operator==(const PalvenorHomeTextStyles &) const = default;
};

// One of the two complete themes: brightness, the colour scheme, the text
// theme and the component table. The base controls read their defaults from
// it (Theme.data); nothing keeps it.
class PalvenorThemeData
{
    Q_GADGET
    QML_VALUE_TYPE(palvenorThemeData)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(QColor primaryColor MEMBER primaryColor)
    // The page background under every screen.
    Q_PROPERTY(QColor scaffoldBackground MEMBER scaffoldBackground)
    Q_PROPERTY(ColorSchemeStyle colorScheme MEMBER colorScheme)
    Q_PROPERTY(PalvenorTextTheme textTheme MEMBER textTheme)
    Q_PROPERTY(AppBarStyle appBar MEMBER appBar)
    Q_PROPERTY(CardStyle card MEMBER card)
    Q_PROPERTY(ButtonStyle filledButton MEMBER filledButton)
    Q_PROPERTY(ButtonStyle outlinedButton MEMBER outlinedButton)
    Q_PROPERTY(ButtonStyle textButton MEMBER textButton)
    Q_PROPERTY(InputFieldStyle inputField MEMBER inputField)
    Q_PROPERTY(DividerStyle divider MEMBER divider)
    Q_PROPERTY(BottomNavigationStyle bottomNavigation MEMBER bottomNavigation)
    // Icons outside an app bar.
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(SwitchStyle switchStyle MEMBER switchStyle)
    Q_PROPERTY(CheckboxStyle checkbox MEMBER checkbox)
    Q_PROPERTY(ProgressIndicatorStyle progressIndicator MEMBER progressIndicator)
    Q_PROPERTY(ThemeSurfaceStyle snackBar MEMBER snackBar)
    Q_PROPERTY(DialogStyle dialog MEMBER dialog)
    // Its radius rounds the top corners only.
    Q_PROPERTY(ThemeSurfaceStyle bottomSheet MEMBER bottomSheet)

public:
    bool isDark = true;
    QColor primaryColor;
    QColor scaffoldBackground;
    ColorSchemeStyle colorScheme;
    PalvenorTextTheme textTheme;
    AppBarStyle appBar;
    CardStyle card;
    ButtonStyle filledButton, outlinedButton, textButton;
    InputFieldStyle inputField;
    DividerStyle divider;
    BottomNavigationStyle bottomNavigation;
    QColor iconColor;
    SwitchStyle switchStyle;
    CheckboxStyle checkbox;
    ProgressIndicatorStyle progressIndicator;
    ThemeSurfaceStyle snackBar;
    DialogStyle dialog;
    ThemeSurfaceStyle bottomSheet;

    bool operator==(const PalvenorThemeData &) const = default;
};

class PalvenorTheme
{
public:
    PalvenorTheme() = delete;
    // Each call builds a new theme.
    static PalvenorThemeData lightTheme();
    static PalvenorThemeData darkTheme();
    // The text theme of one brightness.
    static PalvenorTextTheme textTheme(bool isDark);

private:
    static PalvenorThemeData build(bool isDark);
};

// Colour X with its alpha replaced by a (clamped to 0..1).
QColor withAlpha(QColor color, double alpha);
