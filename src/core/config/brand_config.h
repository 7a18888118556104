// The brand record: which skin the build carries, its names, colours, links
// and asset names. One record is installed at the very start of start-up and
// read through `BrandConfig::instance()`, the one way to the active brand, for
// the rest of the process.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

enum class Brand { palvenor, zentar };

struct BrandConfig
{
    Brand brand = Brand::palvenor;
    QString appName;
    QString shortName;
    // 32-bit ARGB colours (alpha in the top byte).
    quint32 primaryColor = 0;
    quint32 secondaryColor = 0;
    quint32 primaryDarkColor = 0;
    quint32 accentColor = 0;
    QString telegramUrl;
    QString envFileName;
    QString logoAssetPath;
    QString websiteUrl;
    QString tagline;

    // The Palvenor record. The two links are deployment values, fixed by the
    // build (see deployment.cmake).
    static BrandConfig palvenorConfig();

    // Installs the active record. Start-up calls this exactly once, before the
    // environment asset is loaded; a second call is a programming error.
    static void install(const BrandConfig &config);
    static bool isInstalled() { return m_instance.has_value(); }
    // The active record: the installed one; in a process that runs no
    // start-up (tests, build tools) the Palvenor record of this build.
    static const BrandConfig &instance();

    // Where the environment asset named by `envFileName` is shipped (a Qt
    // resource compiled into the logic library).
    QString envAssetPath() const;

    bool operator==(const BrandConfig &) const = default;

private:
    static std::optional<BrandConfig> m_instance;
};
