/*
 * Checks the theme's colours, text styles and window surfaces against written-out ARGB values,
 * then how a Theme picks dark or light from its mode and the desktop palette. Colours go through
 * argb() or at() into COMPARE_ARGB, and data rows with a brightness flag let one test body serve
 * both sets. Qt Test runs the slots in declaration order, and two kinds of state outlive a test:
 * the application palette, which the mode tests set before they build a Theme, and the installed
 * brand record, which brandPalette() needs still untouched.
 */
#include "core/config/brand_config.h"
#include "theme/palvenor_theme.h"
#include "theme/theme.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

namespace {

// fromRgba keeps the alpha byte, which the plain QColor(QRgb) constructor drops. The snack bar
// border in surfaces() depends on it: 0x6642678A has alpha 0x66, that is 102 of 255.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// Works out the expected translucent colour with withAlpha(), so a check can state an opacity such
// as 0.74 instead of a rounded alpha byte.
QColor at(QRgb value, double alpha)
{
    return withAlpha(argb(value), alpha);
}

// Compares colours by their 8-bit ARGB value, which is what the tables give.
#define COMPARE_ARGB(actual, expected)                                                                                 \
    QCOMPARE(QString::number((actual).rgba(), 16), QString::number((expected).rgba(), 16))

// By default a failed QCOMPARE returns from this helper only, not from the test that called it, so
// textStyles() goes on to its next style and one run can report several bad ones.
void compareStyle(const TextStyle &s, double size, int weight, double spacing, double height, const QColor &color)
{
    QCOMPARE(s.size, size);
    QCOMPARE(s.weight, weight);
    QCOMPARE(s.letterSpacing, spacing);
    QCOMPARE(s.height, height);
    COMPARE_ARGB(s.color, color);
}

// Sets just the two roles that stand for a desktop's brightness here: a dark window with light
// text for dark, the reverse for light.
QPalette paletteOf(const QColor &window, const QColor &text)
{
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    return p;
}

} // namespace

class TestPalvenorTheme : public QObject
{
    Q_OBJECT

private slots:
    void colorSets_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QList<QRgb>>("expected");
        // bgPrimary, bgCard, border, textPrimary, textSecondary, textTertiary, gradient start, end
        QTest::newRow("dark") << true << QList<QRgb>{0xFF070B12, 0xFF121C2C, 0xFF24354A, 0xFFEAF2FF,
                                                     0xFFA9B8CC, 0xFF7587A0, 0xFF0D1726, 0xFF070B12};
        QTest::newRow("light") << false << QList<QRgb>{0xFFF3F7FC, 0xFFFFFFFF, 0xFFD8E1EC, 0xFF0E1A2C,
                                                       0xFF41546E, 0xFF6A7D95, 0xFFF3F7FC, 0xFFFFFFFF};
    }

    void colorSets()
    {
        QFETCH(bool, dark);
        QFETCH(QList<QRgb>, expected);
        const PalvenorThemeColors c{dark};
        // Same order as the columns listed in colorSets_data(): the loop pairs the two lists by
        // index, so a row needs all eight values and a new colour goes into the same place in
        // both.
        const QList<QColor> actual{c.bgPrimary(),     c.bgCard(),       c.border(),          c.textPrimary(),
                                   c.textSecondary(), c.textTertiary(), c.bgGradientStart(), c.bgGradientEnd()};
        for (int i = 0; i < actual.size(); ++i)
            COMPARE_ARGB(actual[i], argb(expected[i]));
        COMPARE_ARGB(c.borderWithOpacity(0.5), at(expected[2], 0.5));
        COMPARE_ARGB(c.bgCardWithOpacity(0.9), at(expected[1], 0.9));
    }

    void textStyles_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }

    void textStyles()
    {
        QFETCH(bool, dark);
        const PalvenorThemeTextStyles t{dark};
        const PalvenorThemeColors c{dark};
        compareStyle(t.h3(), 19, 700, 0, 1.3, c.textPrimary());
        compareStyle(t.h4(), 17, 700, 0, 1.28, c.textPrimary());
        compareStyle(t.body(), 16, 400, 0, 1.5, c.textPrimary());
        compareStyle(t.bodyMedium(), 15, 500, 0, 1.48, c.textPrimary());
        compareStyle(t.bodySmall(), 13, 400, 0, 1.45, c.textSecondary());
        compareStyle(t.caption(), 12, 500, 0, 1.4, c.textTertiary());
        // White in both rows, while the styles above take their colour from the set of the same
        // brightness.
        compareStyle(t.button(), 15, 700, 0.15, 1.15, Qt::white);
    }

    // The window-level surfaces follow the brightness.
    void surfaces()
    {
        const PalvenorThemeData d = PalvenorTheme::darkTheme();
        const PalvenorThemeData l = PalvenorTheme::lightTheme();
        QVERIFY(d.isDark);
        QVERIFY(!l.isDark);
        COMPARE_ARGB(d.snackBar.background, argb(0xFF121C2C));
        COMPARE_ARGB(l.snackBar.background, argb(0xFFFFFFFF));
        COMPARE_ARGB(d.snackBar.borderColor, argb(0x6642678A));
        COMPARE_ARGB(l.snackBar.contentStyle.color, argb(0xFF0E1A2C));
        COMPARE_ARGB(l.iconColor, argb(0xFF41546E));
        QCOMPARE(d.bottomSheet.radius, 36.0);
        // Each call builds a new, equal theme.
        QCOMPARE(PalvenorTheme::darkTheme(), d);
        // Guards the comparison above: an operator== that called everything equal would pass that
        // one and fail here.
        QVERIFY(!(d == l));
    }

    void brandPalette()
    {
        COMPARE_ARGB(PalvenorColors::primary(), argb(0xFF38BDF8));
        COMPARE_ARGB(PalvenorColors::secondary(), argb(0xFF0EA5E9));
        COMPARE_ARGB(PalvenorColors::primaryDark(), argb(0xFF0369A1));
        COMPARE_ARGB(PalvenorColors::accent(), argb(0xFF7AF0FF));
        // Equal to primaryDark() above; the last test shows that it follows that field of the
        // record.
        COMPARE_ARGB(PalvenorColors::primaryGradientEnd(), argb(0xFF0369A1));
        COMPARE_ARGB(PalvenorColors::successGradientEnd(), at(0xFF3BE38F, 0.74));
        COMPARE_ARGB(PalvenorColors::primaryWithOpacity(0.3), at(0xFF38BDF8, 0.3));
        COMPARE_ARGB(PalvenorColors::accentWithOpacity(0.44), at(0xFF7AF0FF, 0.44));
        // The static helpers start from the dark colours whatever the theme;
        // the colour set's start from its own brightness.
        COMPARE_ARGB(PalvenorColors::borderWithOpacity(0.5), at(0xFF24354A, 0.5));
        COMPARE_ARGB(PalvenorThemeColors{false}.borderWithOpacity(0.5), at(0xFFD8E1EC, 0.5));
        COMPARE_ARGB(PalvenorColors::bgCardWithOpacity(0.5), at(0xFF121C2C, 0.5));
    }

    void skinPalette()
    {
        COMPARE_ARGB(PalvenorOGColors::cardSurface(), argb(0xFF1E293B));
        COMPARE_ARGB(PalvenorOGColors::border(), argb(0xFF475569));
        COMPARE_ARGB(PalvenorOGColors::bgDark(), argb(0xFF0F172A));
        COMPARE_ARGB(PalvenorOGColors::bgDeepest(), argb(0xFF020617));
        COMPARE_ARGB(PalvenorOGColors::textPrimary(), argb(0xFFF1F5F9));
        COMPARE_ARGB(PalvenorOGColors::textSecondary(), argb(0xFF94A3B8));
        COMPARE_ARGB(PalvenorOGColors::textMuted(), argb(0xFF64748B));
        COMPARE_ARGB(PalvenorOGColors::borderWithOpacity(0.3), at(0xFF475569, 0.3));
        COMPARE_ARGB(PalvenorOGColors::bgCardWithOpacity(0.6), at(0xFF1E293B, 0.6));
    }

    void alphaIsClamped()
    {
        // Out-of-range opacities stop at the nearest end, 1.5 at 255 and -1 at 0, rather than
        // wrapping round in the alpha byte.
        QCOMPARE(withAlpha(Qt::red, 1.5).alpha(), 255);
        QCOMPARE(withAlpha(Qt::red, -1).alpha(), 0);
    }

    // The fixed modes are paired with the opposite desktop, so a theme that looked at the palette
    // in those modes would fail its row.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark, light desktop") << int(Theme::Dark) << false << true;
        QTest::newRow("light, dark desktop") << int(Theme::Light) << true << false;
        QTest::newRow("system, dark desktop") << int(Theme::System) << true << true;
        QTest::newRow("system, light desktop") << int(Theme::System) << false << false;
    }

    void modes()
    {
        QFETCH(int, mode);
        QFETCH(bool, systemDark);
        QFETCH(bool, dark);
        QGuiApplication::setPalette(systemDark ? paletteOf(Qt::black, Qt::white) : paletteOf(Qt::white, Qt::black));
        // A Theme of its own, not Theme::instance(), so no mode carries over into the next row.
        Theme theme(nullptr);
        theme.setMode(Theme::Mode(mode));
        QCOMPARE(theme.isDark(), dark);
        QCOMPARE(theme.colors().isDark, dark);
        QCOMPARE(theme.text().isDark, dark);
        QCOMPARE(theme.data().isDark, dark);
        COMPARE_ARGB(theme.colors().bgPrimary(), argb(dark ? 0xFF070B12 : 0xFFF3F7FC));
    }

    void systemModeFollowsTheDesktop()
    {
        QGuiApplication::setPalette(paletteOf(Qt::white, Qt::black));
        Theme theme(nullptr);
        QCOMPARE(theme.mode(), Theme::Dark); // the default
        theme.setMode(Theme::System);
        QVERIFY(!theme.isDark());

        // Created after setMode(), so the count below covers the palette change alone.
        QSignalSpy spy(&theme, &Theme::themeChanged);
        QGuiApplication::setPalette(paletteOf(argb(0xFF202020), argb(0xFFE0E0E0)));
        // Polls with the event loop running, since the palette change may reach the theme as a
        // posted event.
        QTRY_VERIFY(theme.isDark());
        QCOMPARE(spy.count(), 1);

        // A fixed mode ignores the desktop.
        theme.setMode(Theme::Light);
        QGuiApplication::setPalette(paletteOf(Qt::black, Qt::white));
        QVERIFY(!theme.isDark());
    }

    // Last: it installs a brand record for the rest of the process.
    void brandColoursFollowTheInstalledRecord()
    {
        // Starts from the built-in record and gives the four colours distinct values, so a getter
        // that read the wrong field would show.
        BrandConfig record = BrandConfig::palvenorConfig();
        record.primaryColor = 0xFF112233;
        record.secondaryColor = 0xFF445566;
        record.primaryDarkColor = 0xFF778899;
        record.accentColor = 0xFFAABBCC;
        BrandConfig::install(record);

        COMPARE_ARGB(PalvenorColors::primary(), argb(0xFF112233));
        COMPARE_ARGB(PalvenorColors::primaryGradientEnd(), argb(0xFF778899));
        COMPARE_ARGB(PalvenorColors::accentWithOpacity(0.5), at(0xFFAABBCC, 0.5));
        COMPARE_ARGB(PalvenorColors::secondary(), argb(0xFF445566));
        COMPARE_ARGB(PalvenorOGTextStyles::link().color, argb(0xFF112233));
        // Fixed colours stay.
        COMPARE_ARGB(PalvenorThemeColors{true}.bgPrimary(), argb(0xFF070B12));
    }
};

// Setting a palette needs a QGuiApplication, which the guiless variant of this macro would not
// create.
QTEST_MAIN(TestPalvenorTheme)
#include "tst_palvenor_theme.moc"
