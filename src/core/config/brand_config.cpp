/*
 * Fills in the built-in brand record and hands out the active one. Start-up calls install() before
 * the first instance(), because references taken earlier keep pointing at the built-in record.
 */
#include "core/config/brand_config.h"

#include "palvenor_deployment.h"

std::optional<BrandConfig> BrandConfig::m_instance;

BrandConfig BrandConfig::palvenorConfig()
{
    BrandConfig c;
    c.brand = Brand::palvenor;
    c.appName = QStringLiteral("Palvenor");
    c.shortName = QStringLiteral("PALVENOR");
    c.primaryColor = 0xFF38BDF8;
    c.secondaryColor = 0xFF0EA5E9;
    c.primaryDarkColor = 0xFF0369A1;
    c.accentColor = 0xFF7AF0FF;
    c.telegramUrl = QString::fromUtf8(palvenor::deployment::kTelegramUrl);
    c.envFileName = QString::fromUtf8(palvenor::deployment::kEnvFileName);
    c.logoAssetPath = QStringLiteral("assets/icons/logo-palvenor-1024.png");
    c.websiteUrl = QString::fromUtf8(palvenor::deployment::kWebsiteUrl);
    c.tagline = QStringLiteral("Secure · Fast · Stable");
    return c;
}

void BrandConfig::install(const BrandConfig &config)
{
    // qFatal() ends the process, so a record already handed out by reference is not replaced.
    if (m_instance)
        qFatal("BrandConfig: the brand record is installed once");
    m_instance.emplace(config);
}

const BrandConfig &BrandConfig::instance()
{
    if (m_instance)
        return *m_instance;
    // Built on the first call that finds nothing installed, then kept, so the returned reference
    // stays valid.
    static const BrandConfig builtIn = palvenorConfig();
    return builtIn;
}

QString BrandConfig::envAssetPath() const
{
    return QString::fromUtf8(palvenor::deployment::kAssetPrefix) + u'/' + envFileName;
}
