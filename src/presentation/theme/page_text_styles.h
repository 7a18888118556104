// The text styles of the settings, legal and about screens. The
// brand-neutral ones follow the brightness; the Palvenor about screen's
// (og*) stay on the skin's fixed dark palette.
#pragma once

#include "presentation/theme/palvenor_theme.h"

#include <QtQmlIntegration/qqmlintegration.h>

class PalvenorPageTextStyles
{
    Q_GADGET
    QML_VALUE_TYPE(palvenorPageTextStyles)
    Q_PROPERTY(bool isDark MEMBER isDark)
    // The settings screen's title, section headings and footer.
    Q_PROPERTY(TextStyle settingsTitle READ settingsTitle)
    Q_PROPERTY(TextStyle sectionTitle READ sectionTitle)
    Q_PROPERTY(TextStyle footer READ footer)
    // Legal texts: the large title, the "Last updated" line, section
    // headings and paragraphs.
    Q_PROPERTY(TextStyle legalTitle READ legalTitle)
    Q_PROPERTY(TextStyle legalUpdated READ legalUpdated)
    Q_PROPERTY(TextStyle legalHeading READ legalHeading)
    Q_PROPERTY(TextStyle legalBody READ legalBody)
    // The neutral about screen: the name (painted through the brand
    // gradient), tagline, version pill and feature subtitles.
    Q_PROPERTY(TextStyle aboutName READ aboutName)
    Q_PROPERTY(TextStyle aboutTagline READ aboutTagline)
    Q_PROPERTY(TextStyle aboutVersion READ aboutVersion)
    Q_PROPERTY(TextStyle aboutFeatureSubtitle READ aboutFeatureSubtitle)
    // The Palvenor about screen.
    Q_PROPERTY(TextStyle ogAboutName READ ogAboutName)
    Q_PROPERTY(TextStyle ogAboutTagline READ ogAboutTagline)
    Q_PROPERTY(TextStyle ogAboutVersion READ ogAboutVersion)
    Q_PROPERTY(TextStyle ogRowTitle READ ogRowTitle)
    Q_PROPERTY(TextStyle ogRowSubtitle READ ogRowSubtitle)
    Q_PROPERTY(TextStyle ogFooter READ ogFooter)

public:
    bool isDark = true;

    TextStyle settingsTitle() const;
    TextStyle sectionTitle() const;
    TextStyle footer() const;
    TextStyle legalTitle() const;
    TextStyle legalUpdated() const;
    TextStyle legalHeading() const;
    TextStyle legalBody() const;
    TextStyle aboutName() const;
    TextStyle aboutTagline() const;
    TextStyle aboutVersion() const;
    TextStyle aboutFeatureSubtitle() const;
    static TextStyle ogAboutName();
    static TextStyle ogAboutTagline();
    static TextStyle ogAboutVersion();
    static TextStyle ogRowTitle();
    static TextStyle ogRowSubtitle();
    static TextStyle ogFooter();

    bool operator==(const PalvenorPageTextStyles &) const = default;

private:
    PalvenorThemeColors colors() const { return PalvenorThemeColors{isDark}; }
};
