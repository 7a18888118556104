// The two themes' component table as values QML reads through
// Theme.data: one value per component kind (app bar, card, the three button
// kinds, input fields, divider, bottom navigation, switch, checkbox,
// progress indicators, snack bar, dialog, bottom sheet), plus the colour
// scheme and the thirteen-role text theme every one of them draws its text
// from.
//
// The base controls under widgets/base take their defaults from here; a
// view kit that has a look of its own passes its values over them. Colours
// are QColor (32-bit ARGB); sizes are logical pixels.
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
    // Empty for the default face.
    Q_PROPERTY(QString family MEMBER family)

public:
    double size = 14;
    int weight = 400;
    double letterSpacing = 0;
    double height = 0;
    QColor color;
    QString family;

    // The same style in another colour.
    TextStyle recoloured(const QColor &colour) const
    {
        TextStyle s = *this;
        s.color = colour;
        return s;
    }

    bool operator==(const TextStyle &) const = default;
};

// The toolkit's text theme: thirteen roles from display to label. The two
// the app does not define (headline large and small) keep the toolkit's
// sizes, in the primary text colour.
class PalvenorTextTheme
{
    Q_GADGET
    QML_VALUE_TYPE(palvenorTextTheme)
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

    bool operator==(const PalvenorTextTheme &) const = default;
};

// The colour scheme's named roles.
class ColorSchemeStyle
{
    Q_GADGET
    QML_VALUE_TYPE(colorSchemeStyle)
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

    bool operator==(const ColorSchemeStyle &) const = default;
};

class AppBarStyle
{
    Q_GADGET
    QML_VALUE_TYPE(appBarStyle)
    Q_PROPERTY(QColor background MEMBER background)
    // Title and back arrow.
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(double elevation MEMBER elevation)
    // Action icons.
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(bool centerTitle MEMBER centerTitle)
    Q_PROPERTY(TextStyle titleStyle MEMBER titleStyle)
    // Whether the system status bar over the window draws light icons.
    Q_PROPERTY(bool lightStatusBarIcons MEMBER lightStatusBarIcons)

public:
    QColor background = Qt::transparent;
    QColor foreground;
    double elevation = 0;
    QColor iconColor;
    bool centerTitle = false;
    TextStyle titleStyle;
    bool lightStatusBarIcons = false;

    bool operator==(const AppBarStyle &) const = default;
};

class CardStyle
{
    Q_GADGET
    QML_VALUE_TYPE(cardStyle)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor shadowColor MEMBER shadowColor)
    Q_PROPERTY(double elevation MEMBER elevation)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)

public:
    QColor color;
    QColor shadowColor = Qt::transparent;
    double elevation = 0;
    double radius = 0;
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;

    bool operator==(const CardStyle &) const = default;
};

// A filled, outlined or text button. A minimum width of -1 means the full
// width the button is given.
class ButtonStyle
{
    Q_GADGET
    QML_VALUE_TYPE(buttonStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(double minimumWidth MEMBER minimumWidth)
    Q_PROPERTY(double minimumHeight MEMBER minimumHeight)
    Q_PROPERTY(double elevation MEMBER elevation)
    Q_PROPERTY(QColor shadowColor MEMBER shadowColor)
    Q_PROPERTY(double radius MEMBER radius)
    // Coloured with the foreground.
    Q_PROPERTY(TextStyle textStyle MEMBER textStyle)

public:
    QColor background = Qt::transparent;
    QColor foreground;
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;
    double minimumWidth = 0;
    double minimumHeight = 0;
    double elevation = 0;
    QColor shadowColor = Qt::transparent;
    double radius = 0;
    TextStyle textStyle;

    bool operator==(const ButtonStyle &) const = default;
};

// One border of an input field: corner radius, colour and width.
class BorderStyle
{
    Q_GADGET
    QML_VALUE_TYPE(borderStyle)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double width MEMBER width)

public:
    double radius = 0;
    QColor color = Qt::transparent;
    double width = 0;

    bool operator==(const BorderStyle &) const = default;
};

class InputFieldStyle
{
    Q_GADGET
    QML_VALUE_TYPE(inputFieldStyle)
    Q_PROPERTY(bool filled MEMBER filled)
    Q_PROPERTY(QColor fillColor MEMBER fillColor)
    // The same on every side.
    Q_PROPERTY(double contentPadding MEMBER contentPadding)
    // The label floats above the text when the field has text or focus, at
    // the start edge.
    Q_PROPERTY(bool labelFloats MEMBER labelFloats)
    Q_PROPERTY(TextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(TextStyle hintStyle MEMBER hintStyle)
    // Typed text and the message under a field that failed its check.
    Q_PROPERTY(TextStyle textStyle MEMBER textStyle)
    Q_PROPERTY(TextStyle errorStyle MEMBER errorStyle)
    Q_PROPERTY(BorderStyle border MEMBER border)
    Q_PROPERTY(BorderStyle enabledBorder MEMBER enabledBorder)
    Q_PROPERTY(BorderStyle focusedBorder MEMBER focusedBorder)
    Q_PROPERTY(BorderStyle errorBorder MEMBER errorBorder)
    Q_PROPERTY(BorderStyle focusedErrorBorder MEMBER focusedErrorBorder)

public:
    bool filled = true;
    QColor fillColor;
    double contentPadding = 0;
    bool labelFloats = true;
    TextStyle labelStyle, hintStyle, textStyle, errorStyle;
    BorderStyle border, enabledBorder, focusedBorder, errorBorder, focusedErrorBorder;

    // The border for a field's state.
    Q_INVOKABLE BorderStyle borderFor(bool focused, bool hasError, bool enabled = true) const;

    bool operator==(const InputFieldStyle &) const = default;
};

class DividerStyle
{
    Q_GADGET
    QML_VALUE_TYPE(dividerStyle)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(double thickness MEMBER thickness)

public:
    QColor color;
    double thickness = 1;

    bool operator==(const DividerStyle &) const = default;
};

class BottomNavigationStyle
{
    Q_GADGET
    QML_VALUE_TYPE(bottomNavigationStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor selectedColor MEMBER selectedColor)
    Q_PROPERTY(QColor unselectedColor MEMBER unselectedColor)
    // Every item keeps its label and an equal share of the width.
    Q_PROPERTY(bool fixed MEMBER fixed)

public:
    QColor background, selectedColor, unselectedColor;
    bool fixed = true;

    bool operator==(const BottomNavigationStyle &) const = default;
};

// Only the selected state decides a colour; disabled, hovered and pressed
// switches look the same.
class SwitchStyle
{
    Q_GADGET
    QML_VALUE_TYPE(switchStyle)
    Q_PROPERTY(QColor thumbSelected MEMBER thumbSelected)
    Q_PROPERTY(QColor thumbUnselected MEMBER thumbUnselected)
    Q_PROPERTY(QColor trackSelected MEMBER trackSelected)
    Q_PROPERTY(QColor trackUnselected MEMBER trackUnselected)

public:
    QColor thumbSelected, thumbUnselected, trackSelected, trackUnselected;

    Q_INVOKABLE QColor thumbColor(bool selected) const { return selected ? thumbSelected : thumbUnselected; }
    Q_INVOKABLE QColor trackColor(bool selected) const { return selected ? trackSelected : trackUnselected; }

    bool operator==(const SwitchStyle &) const = default;
};

class CheckboxStyle
{
    Q_GADGET
    QML_VALUE_TYPE(checkboxStyle)
    Q_PROPERTY(QColor fillSelected MEMBER fillSelected)
    Q_PROPERTY(QColor fillUnselected MEMBER fillUnselected)
    Q_PROPERTY(QColor checkColor MEMBER checkColor)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)

public:
    QColor fillSelected, fillUnselected = Qt::transparent, checkColor;
    double radius = 0;
    QColor borderColor;
    double borderWidth = 0;

    Q_INVOKABLE QColor fillColor(bool selected) const { return selected ? fillSelected : fillUnselected; }

    bool operator==(const CheckboxStyle &) const = default;
};

class ProgressIndicatorStyle
{
    Q_GADGET
    QML_VALUE_TYPE(progressIndicatorStyle)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor linearTrackColor MEMBER linearTrackColor)
    Q_PROPERTY(QColor circularTrackColor MEMBER circularTrackColor)

public:
    QColor color, linearTrackColor, circularTrackColor;

    bool operator==(const ProgressIndicatorStyle &) const = default;
};

// A window-level surface: the snack bar (floating, with its text style) and
// the bottom sheet (its radius rounds the top corners only; the bottom ones
// stay square).
class ThemeSurfaceStyle
{
    Q_GADGET
    QML_VALUE_TYPE(themeSurfaceStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(TextStyle contentStyle MEMBER contentStyle)
    Q_PROPERTY(bool floating MEMBER floating)

public:
    QColor background;
    double radius = 0;
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;
    TextStyle contentStyle;
    bool floating = false;

    bool operator==(const ThemeSurfaceStyle &) const = default;
};

class DialogStyle
{
    Q_GADGET
    QML_VALUE_TYPE(dialogStyle)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(TextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(TextStyle contentStyle MEMBER contentStyle)

public:
    QColor background;
    double radius = 0;
    TextStyle titleStyle, contentStyle;

    bool operator==(const DialogStyle &) const = default;
};
