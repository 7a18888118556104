/*
 * Serves the brand's texts and logo URL, fetching the record anew on each call, so one installed
 * later is picked up; until then palvenorConfig() fills in.
 */
#include "support/brand_info.h"

#include "core/config/brand_config.h"

namespace {

BrandConfig record()
{
    return BrandConfig::isInstalled() ? BrandConfig::instance() : BrandConfig::palvenorConfig();
}

} // namespace

BrandInfo::BrandInfo(QObject *parent) : QObject(parent) {}

QString BrandInfo::appName() const
{
    return record().appName;
}

QString BrandInfo::shortName() const
{
    return record().shortName;
}

QString BrandInfo::tagline() const
{
    return record().tagline;
}

QUrl BrandInfo::logoUrl() const
{
    return assetUrl(record().logoAssetPath);
}

QUrl BrandInfo::assetUrl(const QString &assetPath)
{
    if (assetPath.isEmpty())
        return {};
    QString path = assetPath;
    // "/a/b.png" and "//a/b.png" both give "qrc:/a/b.png".
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return QUrl(QStringLiteral("qrc:/") + path);
}
