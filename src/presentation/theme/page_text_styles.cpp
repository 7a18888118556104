/*
 * Builds the text styles that the settings, legal and about screens read as properties. A getter
 * passes its fixed numbers and a colour to a local helper, so a style is put together anew on each
 * read and nothing is cached. Colours come from three places: the brightness-dependent set chosen
 * by isDark, the brand palette, and the fixed slate palette used by the static og* getters.
 */
#include "presentation/theme/page_text_styles.h"

namespace {

// Sets five fields and leaves the rest of TextStyle, such as family, at its defaults. Being in an
// unnamed namespace, it does not clash with the helper of the same name in palvenor_theme.cpp.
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

TextStyle PalvenorPageTextStyles::settingsTitle() const
{
    return style(28, 700, -0.3, 1.2, colors().textPrimary());
}
TextStyle PalvenorPageTextStyles::sectionTitle() const
{
    return style(13, 600, 0.6, 1.3, colors().textTertiary());
}
TextStyle PalvenorPageTextStyles::footer() const
{
    return style(12, 500, 0.3, 1.4, colors().textTertiary());
}
TextStyle PalvenorPageTextStyles::legalTitle() const
{
    return style(24, 700, 0, 1.3, colors().textPrimary());
}
TextStyle PalvenorPageTextStyles::legalUpdated() const
{
    return style(14, 400, 0, 1.4, colors().textTertiary());
}
TextStyle PalvenorPageTextStyles::legalHeading() const
{
    return style(18, 700, 0, 1.3, colors().textPrimary());
}
TextStyle PalvenorPageTextStyles::legalBody() const
{
    return style(14, 400, 0, 1.5, colors().textSecondary());
}
TextStyle PalvenorPageTextStyles::aboutName() const
{
    // White in both brightnesses, since onPrimary() takes no account of isDark.
    return style(30, 800, 2, 1.2, PalvenorColors::onPrimary());
}
TextStyle PalvenorPageTextStyles::aboutTagline() const
{
    return style(13, 400, 1.5, 1.45, colors().textTertiary());
}
TextStyle PalvenorPageTextStyles::aboutVersion() const
{
    // Follows the active brand rather than isDark.
    return style(11, 600, 0, 0, PalvenorColors::primary());
}
TextStyle PalvenorPageTextStyles::aboutFeatureSubtitle() const
{
    return style(13, 400, 0, 1.45, colors().textTertiary());
}
TextStyle PalvenorPageTextStyles::ogAboutName()
{
    return style(28, 700, 0, 0, PalvenorOGColors::textPrimary());
}
TextStyle PalvenorPageTextStyles::ogAboutTagline()
{
    return style(16, 400, 0, 0, PalvenorOGColors::textSecondary());
}
TextStyle PalvenorPageTextStyles::ogAboutVersion()
{
    return style(14, 400, 0, 0, PalvenorOGColors::textMuted());
}
TextStyle PalvenorPageTextStyles::ogRowTitle()
{
    return style(16, 400, 0, 0, PalvenorOGColors::textPrimary());
}
TextStyle PalvenorPageTextStyles::ogRowSubtitle()
{
    return style(14, 400, 0, 0, PalvenorOGColors::textMuted());
}
TextStyle PalvenorPageTextStyles::ogFooter()
{
    return style(12, 400, 0, 0, PalvenorOGColors::textMuted());
}
