// The brand record's names and logo as QML reads them: the active record
// (BrandConfig::instance()), taken once when QML first uses this object.
#pragma once

#include "core/config/brand_config.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

class BrandInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString shortName READ shortName CONSTANT)
    Q_PROPERTY(QString tagline READ tagline CONSTANT)
    // The logo asset, compiled in as a resource under its asset path.
    Q_PROPERTY(QUrl logoUrl READ logoUrl CONSTANT)
    // The brand's links as the record has them, and the support mailbox at
    // the website's host ("mailto:support@<host>", empty without a host).
    Q_PROPERTY(QString websiteUrl READ websiteUrl CONSTANT)
    Q_PROPERTY(QString telegramUrl READ telegramUrl CONSTANT)
    Q_PROPERTY(QString supportMailLink READ supportMailLink CONSTANT)
    // The app's version ("1.2.3"), set by the build.
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    explicit BrandInfo(QObject *parent = nullptr);
    explicit BrandInfo(const BrandConfig &record, QObject *parent = nullptr);

    QString appName() const;
    QString shortName() const;
    QString tagline() const;
    QUrl logoUrl() const;
    QString websiteUrl() const;
    QString telegramUrl() const;
    QString supportMailLink() const;
    QString version() const;

    // The resource URL of an asset path ("assets/icons/x.png" ->
    // "qrc:/assets/icons/x.png").
    static QUrl assetUrl(const QString &assetPath);

private:
    const BrandConfig m_record;
};
