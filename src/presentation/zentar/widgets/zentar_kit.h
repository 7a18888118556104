// The Zentar skin's look as QML reads it: its text styles (the server list's
// among them) in the brightness in effect, its status colours, the icon
// glyphs its views use, the length of its state transitions and the data
// bar's colour and fill.
//
// Colours other than the status colours come from the theme (Theme.colors,
// Theme.brand); the text styles carry the theme's colours of the brightness
// in effect, so a change of theme redraws every view that reads them.
#pragma once

#include "presentation/theme/palvenor_theme.h"
#include "presentation/zentar/servers/zentar_server_styles.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

// Sizes, weights and letter spacing of the skin's texts; each with the
// theme's colour it is drawn in unless the view recolours it.
class ZentarTextStyles
{
    Q_GADGET
    QML_VALUE_TYPE(zentarTextStyles)
    Q_PROPERTY(bool isDark MEMBER isDark)
    // Kit views.
    Q_PROPERTY(TextStyle appBarTitle READ appBarTitle)
    Q_PROPERTY(TextStyle buttonLabel READ buttonLabel)
    Q_PROPERTY(TextStyle secondaryButtonLabel READ secondaryButtonLabel)
    Q_PROPERTY(TextStyle tileTitle READ tileTitle)
    Q_PROPERTY(TextStyle sectionHeader READ sectionHeader)
    Q_PROPERTY(TextStyle badge READ badge)
    Q_PROPERTY(TextStyle toggleLabel READ toggleLabel)
    Q_PROPERTY(TextStyle dataUsed READ dataUsed)
    Q_PROPERTY(TextStyle dataTotal READ dataTotal)
    // Screens.
    Q_PROPERTY(TextStyle body READ body)
    Q_PROPERTY(TextStyle avatarLetter READ avatarLetter)
    Q_PROPERTY(TextStyle status READ status)
    Q_PROPERTY(TextStyle trailingValue READ trailingValue)
    Q_PROPERTY(TextStyle footer READ footer)
    Q_PROPERTY(TextStyle sheetHeading READ sheetHeading)
    Q_PROPERTY(TextStyle sheetNote READ sheetNote)
    Q_PROPERTY(TextStyle dialogTitle READ dialogTitle)
    Q_PROPERTY(TextStyle brandName READ brandName)
    Q_PROPERTY(TextStyle tagline READ tagline)
    Q_PROPERTY(TextStyle versionPill READ versionPill)
    Q_PROPERTY(TextStyle featureLabel READ featureLabel)
    // Flag emoji: in a row's trailing part and in the language sheet.
    Q_PROPERTY(TextStyle flagSmall READ flagSmall)
    Q_PROPERTY(TextStyle flag READ flag)

public:
    bool isDark = true;

    TextStyle appBarTitle() const;
    TextStyle buttonLabel() const;
    TextStyle secondaryButtonLabel() const;
    TextStyle tileTitle() const;
    TextStyle sectionHeader() const;
    TextStyle badge() const;
    TextStyle toggleLabel() const;
    TextStyle dataUsed() const;
    TextStyle dataTotal() const;
    TextStyle body() const;
    TextStyle avatarLetter() const;
    TextStyle status() const;
    TextStyle trailingValue() const;
    TextStyle footer() const;
    TextStyle sheetHeading() const;
    TextStyle sheetNote() const;
    TextStyle dialogTitle() const;
    TextStyle brandName() const;
    TextStyle tagline() const;
    TextStyle versionPill() const;
    TextStyle featureLabel() const;
    TextStyle flagSmall() const;
    TextStyle flag() const;

    bool operator==(const ZentarTextStyles &) const = default;

private:
    PalvenorThemeColors colors() const { return PalvenorThemeColors{isDark}; }
};

class ZentarKit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ZentarTextStyles text READ text NOTIFY themeChanged)
    // The server list's text styles.
    Q_PROPERTY(ZentarServerStyles servers READ servers NOTIFY themeChanged)
    Q_PROPERTY(QColor successGreen READ successGreen CONSTANT)
    Q_PROPERTY(QColor warningYellow READ warningYellow CONSTANT)
    Q_PROPERTY(QColor errorRed READ errorRed CONSTANT)
    // How long a view takes to change between its looks, in milliseconds.
    Q_PROPERTY(int transition READ transition CONSTANT)

public:
    static constexpr int kTransitionMs = 180;

    explicit ZentarKit(QObject *parent = nullptr);

    static ZentarKit *create(QQmlEngine *, QJSEngine *);

    ZentarTextStyles text() const;
    ZentarServerStyles servers() const;
    static QColor successGreen();
    static QColor warningYellow();
    static QColor errorRed();
    int transition() const { return kTransitionMs; }

    // The data bar's fill colour for the fraction as given (before it is
    // held between 0 and 1): error red above 0.9, warning yellow above 0.7,
    // `primary` otherwise.
    Q_INVOKABLE QColor dataBarColor(double fraction, const QColor &primary) const;
    // The share of the track the fill covers: the fraction held between 0
    // and 1.
    Q_INVOKABLE double dataBarFill(double fraction) const;

signals:
    void themeChanged();
};

// The icon font's glyphs the skin draws, by role.
class ZentarIcons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString back READ back CONSTANT)
    Q_PROPERTY(QString chevronRight READ chevronRight CONSTANT)
    Q_PROPERTY(QString check READ check CONSTANT)
    Q_PROPERTY(QString moon READ moon CONSTANT)
    Q_PROPERTY(QString bell READ bell CONSTANT)
    Q_PROPERTY(QString bolt READ bolt CONSTANT)
    Q_PROPERTY(QString shoppingBag READ shoppingBag CONSTANT)
    Q_PROPERTY(QString receipt READ receipt CONSTANT)
    Q_PROPERTY(QString route READ route CONSTANT)
    Q_PROPERTY(QString branchingRoute READ branchingRoute CONSTANT)
    Q_PROPERTY(QString globe READ globe CONSTANT)
    Q_PROPERTY(QString forwardArrow READ forwardArrow CONSTANT)
    Q_PROPERTY(QString shield READ shield CONSTANT)
    Q_PROPERTY(QString headset READ headset CONSTANT)
    Q_PROPERTY(QString giftCard READ giftCard CONSTANT)
    Q_PROPERTY(QString translate READ translate CONSTANT)
    Q_PROPERTY(QString info READ info CONSTANT)
    Q_PROPERTY(QString document READ document CONSTANT)
    Q_PROPERTY(QString privacy READ privacy CONSTANT)
    Q_PROPERTY(QString source READ source CONSTANT)
    Q_PROPERTY(QString padlock READ padlock CONSTANT)
    Q_PROPERTY(QString envelope READ envelope CONSTANT)
    Q_PROPERTY(QString send READ send CONSTANT)
    Q_PROPERTY(QString article READ article CONSTANT)
    // The server list's glyphs.
    Q_PROPERTY(QString speed READ speed CONSTANT)
    Q_PROPERTY(QString refresh READ refresh CONSTANT)
    Q_PROPERTY(QString search READ search CONSTANT)
    Q_PROPERTY(QString close READ close CONSTANT)
    Q_PROPERTY(QString grid READ grid CONSTANT)
    Q_PROPERTY(QString star READ star CONSTANT)
    Q_PROPERTY(QString starOutline READ starOutline CONSTANT)
    Q_PROPERTY(QString expandMore READ expandMore CONSTANT)
    Q_PROPERTY(QString creditCard READ creditCard CONSTANT)
    Q_PROPERTY(QString errorOutline READ errorOutline CONSTANT)
    Q_PROPERTY(QString serverRack READ serverRack CONSTANT)

public:
    explicit ZentarIcons(QObject *parent = nullptr);

    static QString back() { return glyph(0xe5c4); }
    static QString chevronRight() { return glyph(0xe5cc); }
    static QString check() { return glyph(0xe5ca); }
    static QString moon() { return glyph(0xe51c); }
    static QString bell() { return glyph(0xe7f5); }
    static QString bolt() { return glyph(0xea0b); }
    static QString shoppingBag() { return glyph(0xf1cc); }
    static QString receipt() { return glyph(0xef6e); }
    static QString route() { return glyph(0xeacd); }
    static QString branchingRoute() { return glyph(0xf184); }
    static QString globe() { return glyph(0xe80b); }
    static QString forwardArrow() { return glyph(0xe5c8); }
    static QString shield() { return glyph(0xe9e0); }
    static QString headset() { return glyph(0xe311); }
    static QString giftCard() { return glyph(0xe8f6); }
    static QString translate() { return glyph(0xe8e2); }
    static QString info() { return glyph(0xe88f); }
    static QString document() { return glyph(0xe873); }
    static QString privacy() { return glyph(0xf0dc); }
    static QString source() { return glyph(0xf1c4); }
    static QString padlock() { return glyph(0xe899); }
    static QString envelope() { return glyph(0xe0e1); }
    static QString send() { return glyph(0xe163); }
    static QString article() { return glyph(0xef42); }
    static QString speed() { return glyph(0xe9e4); }
    static QString refresh() { return glyph(0xe5d5); }
    static QString search() { return glyph(0xe8b6); }
    static QString close() { return glyph(0xe5cd); }
    static QString grid() { return glyph(0xe5c3); }
    static QString star() { return glyph(0xe838); }
    static QString starOutline() { return glyph(0xe83a); }
    static QString expandMore() { return glyph(0xe5cf); }
    static QString creditCard() { return glyph(0xe870); }
    static QString errorOutline() { return glyph(0xe001); }
    static QString serverRack() { return glyph(0xe875); }

private:
    static QString glyph(char32_t codePoint) { return QString::fromUcs4(&codePoint, 1); }
};
