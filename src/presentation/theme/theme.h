// The one object QML reads the theme through.
//
// `mode` is system, light or dark (the theme holder sets it); `isDark` is the
// brightness in effect: with the system mode it follows the desktop's
// appearance, read from the application palette (a window colour darker than
// its text means a dark appearance). `colors` and `text` are the colour set
// and text styles of that brightness, `textTheme` its thirteen text roles and
// `data` the whole theme: colour scheme, text theme and the component table
// the base controls read (app bar, card, buttons, input fields, divider,
// bottom navigation, icons, switch, checkbox, progress indicators, snack
// bar, dialog, bottom sheet);
// `brand` and `og` are the palettes that do not follow it, `ogText` the
// skin's text styles.
#pragma once

#include "presentation/theme/page_text_styles.h"
#include "presentation/theme/palvenor_theme.h"

#include <QObject>
#include <QPalette>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool isDark READ isDark NOTIFY themeChanged)
    Q_PROPERTY(bool systemIsDark READ systemIsDark NOTIFY systemIsDarkChanged)
    Q_PROPERTY(PalvenorThemeColors colors READ colors NOTIFY themeChanged)
    Q_PROPERTY(PalvenorThemeTextStyles text READ text NOTIFY themeChanged)
    Q_PROPERTY(PalvenorTextTheme textTheme READ textTheme NOTIFY themeChanged)
    Q_PROPERTY(PalvenorThemeData data READ data NOTIFY themeChanged)
    Q_PROPERTY(PalvenorColors brand READ brand CONSTANT)
    Q_PROPERTY(PalvenorOGColors og READ og CONSTANT)
    Q_PROPERTY(PalvenorOGTextStyles ogText READ ogText CONSTANT)
    // The settings, legal and about screens' texts.
    Q_PROPERTY(PalvenorPageTextStyles pageText READ pageText NOTIFY themeChanged)

public:
    // In the order of the stored index: 0 system, 1 light, 2 dark.
    enum Mode { System, Light, Dark };
    Q_ENUM(Mode)

    // No default constructor: QML must take the shared instance from create().
    explicit Theme(QObject *parent);

    // The app's theme object, shared by every engine of the process.
    static Theme *instance();
    static Theme *create(QQmlEngine *, QJSEngine *);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    bool isDark() const;
    bool systemIsDark() const { return m_systemIsDark; }

    PalvenorThemeColors colors() const { return PalvenorThemeColors{isDark()}; }
    PalvenorThemeTextStyles text() const { return PalvenorThemeTextStyles{isDark()}; }
    PalvenorTextTheme textTheme() const { return PalvenorTheme::textTheme(isDark()); }
    PalvenorThemeData data() const { return isDark() ? PalvenorTheme::darkTheme() : PalvenorTheme::lightTheme(); }
    PalvenorColors brand() const { return {}; }
    PalvenorOGColors og() const { return {}; }
    PalvenorOGTextStyles ogText() const { return {}; }
    PalvenorPageTextStyles pageText() const { return PalvenorPageTextStyles{isDark()}; }

    // The home screen's text styles, one step smaller when compact.
    Q_INVOKABLE PalvenorHomeTextStyles homeText(bool compact) const { return PalvenorHomeTextStyles{compact}; }

    // Colour X at alpha a, for colours that have no helper of their own.
    Q_INVOKABLE QColor withAlpha(const QColor &color, double alpha) const;

    static bool isDarkPalette(const QPalette &palette);

signals:
    void modeChanged();
    void themeChanged();
    void systemIsDarkChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readSystemAppearance();

    Mode m_mode = Dark;
    bool m_systemIsDark = true;
};
