/*
 * Checks the theme's colours, text styles and component values in dark and light, and how the
 * current theme follows its mode and the desktop. Most expectations are tables of ARGB values and
 * sizes. Theme values are looked up by property path through the meta-objects, so a value that QML
 * cannot reach fails too, and are then turned into text for comparison. The desktop palette and
 * the brand record are shared by the whole process: each test that depends on the palette sets it
 * first, and the test that installs a brand record has to run last.
 */
#include "core/config/brand_config.h"
#include "presentation/theme/palvenor_theme.h"
#include "presentation/theme/theme.h"

#include <QGuiApplication>
#include <QMetaProperty>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

namespace {

QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// Expected translucent colours go through the theme's own withAlpha, so both sides round the
// opacity to 8 bits in the same way.
QColor at(QRgb value, double alpha)
{
    return withAlpha(argb(value), alpha);
}

// Compares colours by their 8-bit ARGB value, which is what the tables give.
#define COMPARE_ARGB(actual, expected)                                                                                 \
    QCOMPARE(QString::number((actual).rgba(), 16), QString::number((expected).rgba(), 16))

// A failing check returns from this helper alone and not from the test that called it. The failure
// is recorded, but the caller goes on with its next line.
void compareStyle(const TextStyle &s, double size, int weight, double spacing, double height, const QColor &color)
{
    QCOMPARE(s.size, size);
    QCOMPARE(s.weight, weight);
    QCOMPARE(s.letterSpacing, spacing);
    QCOMPARE(s.height, height);
    COMPARE_ARGB(s.color, color);
}

// Builds an expected style from plain numbers, with its colour as an ARGB value, so that a table
// row can state the whole style in one call.
TextStyle textStyle(double size, int weight, double spacing, double height, QRgb color)
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.letterSpacing = spacing;
    s.height = height;
    s.color = argb(color);
    return s;
}

// Reads a value the way QML does: property by property through the gadgets'
// meta-objects ("inputField.focusedBorder.color"). A name that is not a
// declared property fails the test.
QVariant readPath(const QVariant &root, const QString &path)
{
    // Holds the value reached so far. For "inputField.focusedBorder.color" it is the theme, then
    // the field style, then the border, and at the end the colour.
    QVariant value = root;
    for (const QString &name : path.split(u'.')) {
        const QMetaObject *meta = value.metaType().metaObject();
        // Plain types such as double have no meta-object, so a path that goes on below one ends
        // here. The invalid result is what makes the caller's check fail, and the warning tells
        // which path it was.
        if (!meta) {
            qWarning("%s: %s is not a value with properties", qPrintable(path), value.typeName());
            return {};
        }
        const int index = meta->indexOfProperty(name.toLatin1().constData());
        if (index < 0) {
            qWarning("%s: no property %s on %s", qPrintable(path), qPrintable(name), meta->className());
            return {};
        }
        // The property is read into a new QVariant before the assignment, so it does no harm that
        // the gadget being read lives inside the value that is replaced.
        value = meta->property(index).readOnGadget(value.constData());
    }
    return value;
}

// Colours compare by ARGB, text styles by every field, anything else by value.
QString describe(const QVariant &value)
{
    // Going through the 8-bit value matters because QColor keeps 16 bits per channel: two colours
    // that look the same in ARGB can still differ under ==. 0xFF38BDF8 becomes "#ff38bdf8".
    if (value.metaType() == QMetaType::fromType<QColor>())
        return QStringLiteral("#") + QString::number(value.value<QColor>().rgba(), 16);
    if (value.metaType() == QMetaType::fromType<TextStyle>()) {
        const auto s = value.value<TextStyle>();
        // A style becomes text such as "17/700/0/1.28/#ffeaf2ff". Numbers are written with up to
        // six significant digits, so tiny floating-point differences do not count.
        return QStringLiteral("%1/%2/%3/%4/#%5")
            .arg(s.size)
            .arg(s.weight)
            .arg(s.letterSpacing)
            .arg(s.height)
            .arg(QString::number(s.color.rgba(), 16));
    }
    // The focused input border, for example, reads "r14 #ff7af0ff w2".
    if (value.metaType() == QMetaType::fromType<BorderStyle>()) {
        const auto b = value.value<BorderStyle>();
        return QStringLiteral("r%1 #%2 w%3").arg(b.radius).arg(QString::number(b.color.rgba(), 16)).arg(b.width);
    }
    // The type name is part of the text, so true gives "true (bool)" and does not match a number
    // or a string that happens to read alike.
    return value.toString() + QStringLiteral(" (") + QString::fromLatin1(value.typeName()) + QStringLiteral(")");
}

QVariant colour(QRgb value)
{
    return QVariant::fromValue(argb(value));
}

QVariant colourAt(QRgb value, double alpha)
{
    return QVariant::fromValue(at(value, alpha));
}

QVariant border(double radius, const QColor &color, double width)
{
    return QVariant::fromValue(BorderStyle{radius, color, width});
}

// Sets the window colour and its text colour. These two are enough for the mode tests to present a
// dark or a light desktop.
QPalette paletteOf(const QColor &window, const QColor &text)
{
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    return p;
}

} // namespace

// Qt Test runs the slots in the order in which they are declared, and the last one here changes
// process-wide state. New tests that expect the built-in brand colours belong above it.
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
        // The getters stand in the same order as the values in the table, since the two lists are
        // matched by index.
        const QList<QColor> actual{c.bgPrimary(),     c.bgCard(),       c.border(),          c.textPrimary(),
                                   c.textSecondary(), c.textTertiary(), c.bgGradientStart(), c.bgGradientEnd()};
        for (int i = 0; i < actual.size(); ++i)
            COMPARE_ARGB(actual[i], argb(expected[i]));
        // The helpers keep the red, green and blue of the set's own colour and replace the alpha.
        // Index 2 is the border and index 1 the card background.
        COMPARE_ARGB(c.borderWithOpacity(0.5), at(expected[2], 0.5));
        COMPARE_ARGB(c.bgCardWithOpacity(0.9), at(expected[1], 0.9));
    }

    void textStyles_data()
    {
        // Brightness is the single column because sizes, weights and spacings are the same in both
        // themes. What differs is the colour, which the test takes from the colour set that
        // colorSets checks.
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
        // Button text is white in both themes, as it sits on the brand colour and not on the page
        // background.
        compareStyle(t.button(), 15, 700, 0.15, 1.15, Qt::white);
    }

    // The thirteen roles (and the two left to the toolkit) in both
    // brightnesses, read by name as QML reads them.
    void textTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("role");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("height");
        // 1 primary, 2 secondary, 3 tertiary text colour, 0 white.
        QTest::addColumn<int>("tone");
        struct Role
        {
            const char *name;
            double size;
            int weight;
            double spacing, height;
            int tone;
        };
        const Role roles[] = {
            {"displayLarge", 32, 800, -0.6, 1.12, 1},
            {"displayMedium", 24, 700, -0.3, 1.2, 1},
            {"displaySmall", 19, 700, 0, 1.3, 1},
            {"headlineMedium", 17, 700, 0, 1.28, 1},
            {"titleLarge", 17, 700, 0, 1.28, 1},
            {"titleMedium", 15, 500, 0, 1.48, 1},
            {"titleSmall", 12, 600, 0.24, 1.4, 2},
            {"bodyLarge", 16, 400, 0, 1.5, 1},
            {"bodyMedium", 15, 500, 0, 1.48, 1},
            {"bodySmall", 13, 400, 0, 1.45, 2},
            {"labelLarge", 15, 700, 0.15, 1.15, 0},
            {"labelMedium", 12, 600, 0.24, 1.4, 2},
            {"labelSmall", 12, 500, 0, 1.4, 3},
            // Not defined by the app: the toolkit's sizes, primary text colour.
            {"headlineLarge", 32, 400, 0, 1.25, 1},
            {"headlineSmall", 24, 400, 0, 1.33, 1},
        };
        // Crosses both brightnesses with the 15 roles, which gives 30 rows named like "dark
        // titleSmall".
        for (bool dark : {true, false}) {
            for (const Role &r : roles) {
                QTest::addRow("%s %s", dark ? "dark" : "light", r.name)
                    << dark << QString::fromLatin1(r.name) << r.size << r.weight << r.spacing << r.height << r.tone;
            }
        }
    }

    void textTheme()
    {
        QFETCH(bool, dark);
        QFETCH(QString, role);
        QFETCH(double, size);
        QFETCH(int, weight);
        QFETCH(double, spacing);
        QFETCH(double, height);
        QFETCH(int, tone);
        const PalvenorThemeColors c{dark};
        // Indexed by the tone column, so the order has to stay white, primary, secondary,
        // tertiary. Tone 2 of titleSmall, for instance, picks the secondary text colour of the
        // brightness under test.
        const QColor colours[] = {Qt::white, c.textPrimary(), c.textSecondary(), c.textTertiary()};
        const PalvenorThemeData theme = dark ? PalvenorTheme::darkTheme() : PalvenorTheme::lightTheme();
        const QVariant value = readPath(QVariant::fromValue(theme), QStringLiteral("textTheme.") + role);
        // A role that is missing or misspelt gives an invalid QVariant. Stopping here keeps the
        // next line from comparing a default style and reporting a misleading difference.
        QVERIFY(value.canConvert<TextStyle>());
        compareStyle(value.value<TextStyle>(), size, weight, spacing, height, colours[tone]);
        // The Theme object hands QML the same text theme as the whole theme.
        QCOMPARE(PalvenorTheme::textTheme(dark), theme.textTheme);
    }

    // Every value of the component table, in both themes, read by its path
    // as QML reads it.
    void componentTable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("dark");
        QTest::addColumn<QVariant>("light");
        // Primary, secondary, accent and error colours of the built-in brand. The rows that use
        // the first three hold as long as no other brand record is installed.
        const QRgb P = 0xFF38BDF8, S = 0xFF0EA5E9, A = 0xFF7AF0FF, red = 0xFFFF6B7D;
        const QVariant yes = true, no = false;
        // The path serves as the row name as well as the data, so a failure names the property and
        // one property can be run by itself.
        auto row = [](const char *path, const QVariant &dark, const QVariant &light) {
            QTest::newRow(path) << QString::fromLatin1(path) << dark << light;
        };
        auto same = [&](const char *path, const QVariant &both) { row(path, both, both); };
        // Makes the expected value a double whatever the literal looks like. componentTable
        // converts the actual value when it sees that type. A bare 28 would be stored as an int
        // and described with another type name.
        auto num = [](double v) { return QVariant(v); };

        // The empty values are placeholders that componentTable replaces before it compares.
        same("isDark", QVariant()); // checked below: true and false
        same("primaryColor", colour(P));
        row("scaffoldBackground", colour(0xFF070B12), colour(0xFFF3F7FC));

        same("colorScheme.primary", colour(P));
        same("colorScheme.onPrimary", colour(0xFFFFFFFF));
        same("colorScheme.secondary", colour(S));
        same("colorScheme.onSecondary", colour(0xFFFFFFFF));
        same("colorScheme.error", colour(red));
        same("colorScheme.onError", colour(0xFFFFFFFF));
        row("colorScheme.surface", colour(0xFF121C2C), colour(0xFFFFFFFF));
        row("colorScheme.onSurface", colour(0xFFEAF2FF), colour(0xFF0E1A2C));

        same("appBar.background", colour(0x00000000));
        row("appBar.foreground", colour(0xFFEAF2FF), colour(0xFF0E1A2C));
        same("appBar.elevation", num(0));
        row("appBar.iconColor", colour(0xFFA9B8CC), colour(0xFF41546E));
        same("appBar.centerTitle", no);
        row("appBar.titleStyle", QVariant::fromValue(textStyle(17, 700, 0, 1.28, 0xFFEAF2FF)),
            QVariant::fromValue(textStyle(17, 700, 0, 1.28, 0xFF0E1A2C)));
        // The icons contrast with the bar: light ones on the dark theme, dark ones on the light
        // theme.
        row("appBar.lightStatusBarIcons", yes, no);

        row("card.color", colour(0xFF121C2C), colour(0xFFFFFFFF));
        same("card.shadowColor", colour(0x00000000));
        same("card.elevation", num(0));
        same("card.radius", num(28));
        // The dark border is translucent, with an alpha of 0x66 = 102 and 102 / 255 = 0.4, so the
        // surface below shows through. The light one is opaque.
        row("card.borderColor", colour(0x6642678A), colour(0xFFD8E1EC));
        same("card.borderWidth", num(1));

        const QVariant buttonText = QVariant::fromValue(textStyle(15, 700, 0.15, 1.15, 0xFFFFFFFF));
        same("filledButton.background", colour(P));
        same("filledButton.foreground", colour(0xFFFFFFFF));
        same("filledButton.minimumWidth", num(-1));
        same("filledButton.minimumHeight", num(56));
        same("filledButton.elevation", num(0));
        // The elevation is 0 in both themes, yet the shadow colours differ: fully transparent in
        // dark, opaque black in light.
        row("filledButton.shadowColor", colour(0x00000000), colour(0xFF000000));
        same("filledButton.radius", num(20));
        same("filledButton.textStyle", buttonText);

        same("outlinedButton.foreground", colour(P));
        // Both themes use the brand colour for the outline, but at different strengths, so this is
        // a row of its own and not a shared value.
        row("outlinedButton.borderColor", colourAt(P, 0.45), colourAt(P, 0.38));
        same("outlinedButton.borderWidth", num(1));
        same("outlinedButton.minimumWidth", num(-1));
        same("outlinedButton.minimumHeight", num(56));
        same("outlinedButton.radius", num(20));
        // The same type as the filled button's text, but in the primary colour: there is no filled
        // background here for white to stand on.
        same("outlinedButton.textStyle", QVariant::fromValue(textStyle(15, 700, 0.15, 1.15, P)));

        same("textButton.foreground", colour(P));
        same("textButton.textStyle", QVariant::fromValue(textStyle(15, 500, 0, 1.48, P)));

        same("inputField.filled", yes);
        row("inputField.fillColor", colour(0xFF0F1826), colour(0xFFEEF3FA));
        same("inputField.contentPadding", num(18));
        same("inputField.labelFloats", yes);
        row("inputField.labelStyle", QVariant::fromValue(textStyle(15, 500, 0, 1.48, 0xFFA9B8CC)),
            QVariant::fromValue(textStyle(15, 500, 0, 1.48, 0xFF41546E)));
        row("inputField.hintStyle", QVariant::fromValue(textStyle(15, 500, 0, 1.48, 0xFF7587A0)),
            QVariant::fromValue(textStyle(15, 500, 0, 1.48, 0xFF6A7D95)));
        // The general border and the enabled one have equal values in each theme, yet stay
        // separate properties, because borderFor chooses between them.
        row("inputField.border", border(14, at(0xFF24354A, 0.9), 1), border(14, argb(0xFFD8E1EC), 1));
        row("inputField.enabledBorder", border(14, at(0xFF24354A, 0.9), 1), border(14, argb(0xFFD8E1EC), 1));
        // Colour and width carry different meanings in these three borders: the width of 2 marks
        // focus and red marks an error. A focused field with an error therefore has both.
        same("inputField.focusedBorder", border(14, argb(A), 2));
        same("inputField.errorBorder", border(14, argb(red), 1));
        same("inputField.focusedErrorBorder", border(14, argb(red), 2));

        // The dark theme weakens its border colour to 0.45, while the light theme uses its border
        // colour at full strength. The unselected switch track and the checkbox border follow the
        // same pattern at 0.5.
        row("divider.color", colourAt(0xFF24354A, 0.45), colour(0xFFD8E1EC));
        same("divider.thickness", num(1));

        row("bottomNavigation.background", colour(0xFF0D1726), colour(0xFFFFFFFF));
        same("bottomNavigation.selectedColor", colour(P));
        row("bottomNavigation.unselectedColor", colour(0xFF7587A0), colour(0xFF6A7D95));
        same("bottomNavigation.fixed", yes);

        row("iconColor", colour(0xFFA9B8CC), colour(0xFF41546E));

        same("switchStyle.thumbSelected", colour(0xFFFFFFFF));
        row("switchStyle.thumbUnselected", colour(0xFF7587A0), colour(0xFF6A7D95));
        same("switchStyle.trackSelected", colour(P));
        row("switchStyle.trackUnselected", colourAt(0xFF24354A, 0.5), colour(0xFFD8E1EC));

        same("checkbox.fillSelected", colour(P));
        same("checkbox.fillUnselected", colour(0x00000000));
        same("checkbox.checkColor", colour(0xFFFFFFFF));
        same("checkbox.radius", num(6));
        row("checkbox.borderColor", colourAt(0xFF24354A, 0.5), colour(0xFFD8E1EC));
        same("checkbox.borderWidth", num(2));

        // Progress uses the accent colour, as the focused input border does, and not the primary
        // colour of the buttons. Its tracks reuse the border colours of the card.
        same("progressIndicator.color", colour(A));
        row("progressIndicator.linearTrackColor", colour(0x6642678A), colour(0xFFD8E1EC));
        row("progressIndicator.circularTrackColor", colour(0x6642678A), colour(0xFFD8E1EC));

        row("snackBar.background", colour(0xFF121C2C), colour(0xFFFFFFFF));
        row("snackBar.contentStyle", QVariant::fromValue(textStyle(15, 500, 0, 1.48, 0xFFEAF2FF)),
            QVariant::fromValue(textStyle(15, 500, 0, 1.48, 0xFF0E1A2C)));
        same("snackBar.radius", num(14));
        row("snackBar.borderColor", colour(0x6642678A), colour(0xFFD8E1EC));
        same("snackBar.borderWidth", num(1));
        same("snackBar.floating", yes);

        row("dialog.background", colour(0xFF121C2C), colour(0xFFFFFFFF));
        same("dialog.radius", num(28));
        row("dialog.titleStyle", QVariant::fromValue(textStyle(17, 700, 0, 1.28, 0xFFEAF2FF)),
            QVariant::fromValue(textStyle(17, 700, 0, 1.28, 0xFF0E1A2C)));
        row("dialog.contentStyle", QVariant::fromValue(textStyle(15, 500, 0, 1.48, 0xFFA9B8CC)),
            QVariant::fromValue(textStyle(15, 500, 0, 1.48, 0xFF41546E)));

        row("bottomSheet.background", colour(0xFF121C2C), colour(0xFFFFFFFF));
        same("bottomSheet.radius", num(36));
    }

    void componentTable()
    {
        QFETCH(QString, path);
        QFETCH(QVariant, dark);
        QFETCH(QVariant, light);
        // Fills in the real expectation for the one row that has none. Compared as it stands, the
        // empty placeholder could not match a bool.
        if (path == QStringLiteral("isDark")) {
            dark = true;
            light = false;
        }
        // Each row checks both themes, so a failure may come from either. The expected text in the
        // message shows which one, wherever the two differ.
        for (bool isDark : {true, false}) {
            const QVariant theme =
                QVariant::fromValue(isDark ? PalvenorTheme::darkTheme() : PalvenorTheme::lightTheme());
            const QVariant actual = readPath(theme, path);
            // readPath returns an invalid value for an unknown name. The path is given as the
            // message, so a renamed property is easy to find.
            QVERIFY2(actual.isValid(), qPrintable(path));
            const QVariant &expected = isDark ? dark : light;
            QVariant comparable = actual;
            // A property may be stored as another numeric type than double, and describe would
            // then print another type name. After the conversion an int 28 and a double 28 both
            // read "28 (double)".
            if (expected.metaType() == QMetaType::fromType<double>())
                comparable = actual.toDouble();
            QCOMPARE(describe(comparable), describe(expected));
        }
    }

    // The input field's border follows its state; the switch and checkbox
    // decide on the selected state alone.
    void stateResolvers()
    {
        for (bool dark : {true, false}) {
            const PalvenorThemeData d = dark ? PalvenorTheme::darkTheme() : PalvenorTheme::lightTheme();
            const InputFieldStyle &f = d.inputField;
            // The arguments are focus first, then error. The third may be left out, and the field
            // then counts as enabled.
            QCOMPARE(f.borderFor(false, false), f.enabledBorder);
            QCOMPARE(f.borderFor(true, false), f.focusedBorder);
            QCOMPARE(f.borderFor(false, true), f.errorBorder);
            // With both flags set neither wins over the other: there is a separate border for the
            // combination.
            QCOMPARE(f.borderFor(true, true), f.focusedErrorBorder);
            // With the third argument false the general border is used in place of the enabled
            // one. The two are equal in value, as the component table shows.
            QCOMPARE(f.borderFor(false, false, false), f.border);
            COMPARE_ARGB(d.switchStyle.thumbColor(true), argb(0xFFFFFFFF));
            // The unselected colours differ between the themes, so the resolver is compared with
            // the theme's own field. componentTable checks the value of that field.
            COMPARE_ARGB(d.switchStyle.thumbColor(false), d.switchStyle.thumbUnselected);
            COMPARE_ARGB(d.switchStyle.trackColor(true), argb(0xFF38BDF8));
            COMPARE_ARGB(d.switchStyle.trackColor(false), d.switchStyle.trackUnselected);
            COMPARE_ARGB(d.checkbox.fillColor(true), argb(0xFF38BDF8));
            // Only the transparency counts here. The red, green and blue of an unselected box do
            // not show.
            QCOMPARE(d.checkbox.fillColor(false).alpha(), 0);
        }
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
        // Shows that the equality above means something: an operator that skipped the differing
        // fields would pass that line and fail this one.
        QVERIFY(!(d == l));
    }

    void brandPalette()
    {
        // These are the colours of the built-in brand, so the checks depend on running before
        // another record is installed.
        COMPARE_ARGB(PalvenorColors::primary(), argb(0xFF38BDF8));
        COMPARE_ARGB(PalvenorColors::secondary(), argb(0xFF0EA5E9));
        COMPARE_ARGB(PalvenorColors::primaryDark(), argb(0xFF0369A1));
        COMPARE_ARGB(PalvenorColors::accent(), argb(0xFF7AF0FF));
        // The primary gradient ends in the dark primary colour, so the two getters share one
        // value. The success gradient instead ends in the green itself at a reduced alpha.
        COMPARE_ARGB(PalvenorColors::primaryGradientEnd(), argb(0xFF0369A1));
        COMPARE_ARGB(PalvenorColors::successGradientEnd(), at(0xFF3BE38F, 0.74));
        COMPARE_ARGB(PalvenorColors::primaryWithOpacity(0.3), at(0xFF38BDF8, 0.3));
        COMPARE_ARGB(PalvenorColors::accentWithOpacity(0.44), at(0xFF7AF0FF, 0.44));
        // The static helpers start from the dark colours whatever the theme;
        // the colour set's start from its own brightness.
        COMPARE_ARGB(PalvenorColors::borderWithOpacity(0.5), at(0xFF24354A, 0.5));
        // The same opacity on the light set gives another result, because the base colour is
        // 0xFFD8E1EC there and 0xFF24354A in the static helper.
        COMPARE_ARGB(PalvenorThemeColors{false}.borderWithOpacity(0.5), at(0xFFD8E1EC, 0.5));
        COMPARE_ARGB(PalvenorColors::bgCardWithOpacity(0.5), at(0xFF121C2C, 0.5));
    }

    void skinPalette()
    {
        // This set takes no brightness, so one list of values covers it. Its opacity helpers work
        // like the others: they keep the colour and change the alpha.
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
        // The opacity is a fraction. 1.5 is held at 1.0, which is 255 in 8 bits, and -1 is held at
        // 0, so an overshooting value neither wraps around nor makes the colour invalid.
        QCOMPARE(withAlpha(Qt::red, 1.5).alpha(), 255);
        QCOMPARE(withAlpha(Qt::red, -1).alpha(), 0);
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<bool>("dark");
        // The first two rows set the mode against the desktop to show that a fixed mode wins. The
        // last two give the same mode on both desktops, so there the desktop decides.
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
        // The palette belongs to the application and outlives the row, so each row sets it again.
        // Doing it before the Theme is built means the object finds the right desktop from the
        // start.
        QGuiApplication::setPalette(systemDark ? paletteOf(Qt::black, Qt::white) : paletteOf(Qt::white, Qt::black));
        Theme theme(nullptr);
        theme.setMode(Theme::Mode(mode));
        QCOMPARE(theme.isDark(), dark);
        // The colours, the text styles and the whole theme each carry a brightness of their own.
        // They must change together, or a page would mix dark and light parts.
        QCOMPARE(theme.colors().isDark, dark);
        QCOMPARE(theme.text().isDark, dark);
        QCOMPARE(theme.data().isDark, dark);
        COMPARE_ARGB(theme.colors().bgPrimary(), argb(dark ? 0xFF070B12 : 0xFFF3F7FC));
    }

    void systemModeFollowsTheDesktop()
    {
        // Starts from a light desktop, so that the palette set later is a real change to dark.
        QGuiApplication::setPalette(paletteOf(Qt::white, Qt::black));
        Theme theme(nullptr);
        QCOMPARE(theme.mode(), Theme::Dark); // the default
        theme.setMode(Theme::System);
        QVERIFY(!theme.isDark());

        // Created after setMode, so the change of mode itself is not counted and the single signal
        // expected below belongs to the desktop.
        QSignalSpy spy(&theme, &Theme::themeChanged);
        // Dark grey with light grey text, not pure black and white: the theme has to recognise a
        // dark desktop without relying on exact colours.
        QGuiApplication::setPalette(paletteOf(argb(0xFF202020), argb(0xFFE0E0E0)));
        // The palette change may reach the theme through the event loop, so this keeps processing
        // events until the theme has turned dark or the wait times out.
        QTRY_VERIFY(theme.isDark());
        // One change of the desktop must give one signal, because each signal makes its listeners
        // read the theme again.
        QCOMPARE(spy.count(), 1);

        // A fixed mode ignores the desktop.
        theme.setMode(Theme::Light);
        QGuiApplication::setPalette(paletteOf(Qt::black, Qt::white));
        QVERIFY(!theme.isDark());
    }

    // Last: it installs a brand record for the rest of the process.
    void brandColoursFollowTheInstalledRecord()
    {
        // Starts from the built-in record, so the fields that are not set below keep valid values.
        // The four new colours differ from each other and from the built-in ones, so a stale or
        // swapped colour shows up.
        BrandConfig record = BrandConfig::palvenorConfig();
        record.primaryColor = 0xFF112233;
        record.secondaryColor = 0xFF445566;
        record.primaryDarkColor = 0xFF778899;
        record.accentColor = 0xFFAABBCC;
        // Replaces the record for the whole process and nothing here puts the old one back, so a
        // test placed after this one would see these colours.
        BrandConfig::install(record);

        // The getters have to read the installed record at the time of the call. A colour stored
        // at first use by an earlier test would still be the built-in one.
        COMPARE_ARGB(PalvenorColors::primary(), argb(0xFF112233));
        // The end of the gradient follows the record's dark primary colour and has no entry of its
        // own.
        COMPARE_ARGB(PalvenorColors::primaryGradientEnd(), argb(0xFF778899));
        COMPARE_ARGB(PalvenorColors::accentWithOpacity(0.5), at(0xFFAABBCC, 0.5));
        COMPARE_ARGB(PalvenorColors::secondary(), argb(0xFF445566));
        // The link style belongs to the skin's text styles, but its colour comes from the brand
        // record and not from the skin's fixed palette.
        COMPARE_ARGB(PalvenorOGTextStyles::link().color, argb(0xFF112233));
        // The themes' brand roles are rebuilt from the record.
        for (const PalvenorThemeData &d : {PalvenorTheme::darkTheme(), PalvenorTheme::lightTheme()}) {
            // One check for each way a brand colour enters a theme: the primary for buttons and
            // switch tracks, the secondary through the colour scheme, and the accent for focus and
            // progress.
            COMPARE_ARGB(d.primaryColor, argb(0xFF112233));
            COMPARE_ARGB(d.colorScheme.secondary, argb(0xFF445566));
            COMPARE_ARGB(d.filledButton.background, argb(0xFF112233));
            COMPARE_ARGB(d.inputField.focusedBorder.color, argb(0xFFAABBCC));
            COMPARE_ARGB(d.progressIndicator.color, argb(0xFFAABBCC));
            COMPARE_ARGB(d.switchStyle.trackSelected, argb(0xFF112233));
        }
        // Fixed colours stay.
        COMPARE_ARGB(PalvenorThemeColors{true}.bgPrimary(), argb(0xFF070B12));
    }
};

// Unlike a guiless main, this creates a GUI application object, which the tests need to set the
// application palette and receive its changes.
QTEST_MAIN(TestPalvenorTheme)
#include "tst_palvenor_theme.moc"
