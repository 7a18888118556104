/*
 * Builds the text styles and the unlit bar's colour for the server list. Each getter makes its
 * value anew from fixed sizes and weights and from the theme colours that isDark selects, so a
 * result obtained earlier does not follow a later change of isDark. Most go through style(); a few
 * start from the theme's medium body text and replace single fields.
 */
#include "presentation/zentar/servers/zentar_server_styles.h"

#include "presentation/zentar/logic/zentar_tone.h"

namespace {

// Sets four fields and leaves the others, such as family and height, at TextStyle's defaults; a
// getter that needs those sets them afterwards.
TextStyle style(double size, int weight, double letterSpacing, const QColor &color)
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.letterSpacing = letterSpacing;
    s.color = color;
    return s;
}

} // namespace

QColor ZentarServerStyles::unlitBar() const
{
    // Shares its base colour with the tertiary texts, but at alpha 0.12 an unlit bar stays far
    // fainter than they are.
    return withAlpha(PalvenorThemeColors{isDark}.textTertiary(), 0.12);
}

TextStyle ZentarServerStyles::title() const
{
    return style(18, 700, 2, PalvenorThemeColors{isDark}.textPrimary());
}
TextStyle ZentarServerStyles::countLine() const
{
    return style(11, 400, 0.5, PalvenorThemeColors{isDark}.textTertiary());
}
TextStyle ZentarServerStyles::searchInput() const
{
    return style(14, 400, 0, PalvenorThemeColors{isDark}.textPrimary());
}
TextStyle ZentarServerStyles::searchHint() const
{
    return style(14, 400, 0, withAlpha(PalvenorThemeColors{isDark}.textTertiary(), 0.7));
}
TextStyle ZentarServerStyles::chip() const
{
    return style(12, 600, 0.3, PalvenorThemeColors{isDark}.textTertiary());
}
TextStyle ZentarServerStyles::continentIcon() const
{
    return style(14, 400, 0, PalvenorThemeColors{isDark}.textPrimary());
}
TextStyle ZentarServerStyles::continentName() const
{
    // The brand colour is taken without isDark, so this style is the same in both themes.
    return style(13, 700, 2, PalvenorColors::primary());
}
TextStyle ZentarServerStyles::continentBadge() const
{
    return style(10, 600, 0, PalvenorColors::primaryWithOpacity(0.7));
}
TextStyle ZentarServerStyles::countryFlag() const
{
    return style(15, 400, 0, PalvenorThemeColors{isDark}.textPrimary());
}
TextStyle ZentarServerStyles::countryName() const
{
    return style(11, 600, 1.5, PalvenorThemeColors{isDark}.textTertiary());
}
TextStyle ZentarServerStyles::countryCount() const
{
    return style(10, 400, 0, withAlpha(PalvenorThemeColors{isDark}.textTertiary(), 0.6));
}
TextStyle ZentarServerStyles::rowName() const
{
    return style(14, 500, 0, PalvenorThemeColors{isDark}.textPrimary());
}
TextStyle ZentarServerStyles::rowType() const
{
    return style(10, 600, 0.8, PalvenorThemeColors{isDark}.textTertiary());
}
TextStyle ZentarServerStyles::rowSeparator() const
{
    return style(10, 400, 0, PalvenorThemeColors{isDark}.textTertiary());
}
TextStyle ZentarServerStyles::rowLatency() const
{
    // Green is this style's fixed colour. The tone of a particular row's latency comes separately,
    // from the rows' LatencyToneRole through toneColor().
    TextStyle s = style(10, 500, 0, QColor::fromRgba(zentar::kSuccessGreen));
    s.family = QStringLiteral("monospace");
    return s;
}
TextStyle ZentarServerStyles::rowRate() const
{
    // Uses the same constant as the warning tone, so changing that constant recolours the rate as
    // well.
    return style(10, 600, 0, QColor::fromRgba(zentar::kWarningYellow));
}
TextStyle ZentarServerStyles::indexLabel() const
{
    return style(9, 700, 0, PalvenorColors::primaryWithOpacity(0.8));
}
TextStyle ZentarServerStyles::messageTitle() const
{
    // Starts from the theme's style, so a change there carries over to all but the weight.
    TextStyle s = PalvenorThemeTextStyles{isDark}.bodyMedium();
    s.weight = 600;
    return s;
}
TextStyle ZentarServerStyles::messageText() const
{
    TextStyle s = style(13, 400, 0, PalvenorThemeColors{isDark}.textTertiary());
    s.height = 1.45;
    return s;
}
TextStyle ZentarServerStyles::emptyText() const
{
    TextStyle s = PalvenorThemeTextStyles{isDark}.bodyMedium();
    // Differs from errorText() in the colour alone: tertiary here, secondary there.
    s.color = PalvenorThemeColors{isDark}.textTertiary();
    return s;
}
TextStyle ZentarServerStyles::errorText() const
{
    TextStyle s = PalvenorThemeTextStyles{isDark}.bodyMedium();
    s.color = PalvenorThemeColors{isDark}.textSecondary();
    return s;
}
