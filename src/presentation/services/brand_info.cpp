/*
 * Serves one brand record to QML: its texts are passed on as stored, the logo path becomes a
 * resource URL and the support link is derived from the website address.
 */
#include "presentation/services/brand_info.h"

#include "core/config/app_version.h"
#include "presentation/services/link_opener.h"

BrandInfo::BrandInfo(QObject *parent) : BrandInfo(BrandConfig::instance(), parent) {}

// The record is copied, so the values stay constant even if another record is installed later.
BrandInfo::BrandInfo(const BrandConfig &record, QObject *parent) : QObject(parent), m_record(record) {}

QString BrandInfo::appName() const
{
    return m_record.appName;
}

QString BrandInfo::shortName() const
{
    return m_record.shortName;
}

QString BrandInfo::tagline() const
{
    return m_record.tagline;
}

QUrl BrandInfo::logoUrl() const
{
    return assetUrl(m_record.logoAssetPath);
}

QString BrandInfo::websiteUrl() const
{
    return m_record.websiteUrl;
}

QString BrandInfo::telegramUrl() const
{
    return m_record.telegramUrl;
}

QString BrandInfo::supportMailLink() const
{
    return LinkOpener::supportMailLink(m_record.websiteUrl);
}

QString BrandInfo::version() const
{
    return palvenor::appVersion();
}

QUrl BrandInfo::assetUrl(const QString &assetPath)
{
    // An empty path gives an empty URL, not a bare "qrc:/".
    if (assetPath.isEmpty())
        return {};
    QString path = assetPath;
    // Leading slashes go, since the prefix brings one: "//a.png" becomes "qrc:/a.png".
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return QUrl(QStringLiteral("qrc:/") + path);
}
