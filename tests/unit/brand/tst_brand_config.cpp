/*
 * Checks the brand record that the program reads, first without an installed one, then after
 * install(), and finally the environment file the record points to. The installed record is shared
 * by the whole process, so the order of the tests matters: Qt Test runs the slots as declared, and
 * the first must see nothing installed.
 */
#include "core/config/brand_config.h"
#include "env/dot_env.h"

#include <QTest>
#include <QUrl>

class BrandConfigTest : public QObject
{
    Q_OBJECT

private slots:
    // Tests and build tools run no start-up: they read this build's record.
    void withoutStartUpTheBuiltInRecordIsRead()
    {
        QVERIFY(!BrandConfig::isInstalled());
        QCOMPARE(BrandConfig::instance(), BrandConfig::palvenorConfig());
        // Reading through instance() must not install the record as a side effect.
        QVERIFY(!BrandConfig::isInstalled());
    }

    void installedRecordReadsBack()
    {
        QVERIFY(!BrandConfig::isInstalled());
        BrandConfig::install(BrandConfig::palvenorConfig());
        const BrandConfig &c = BrandConfig::instance();
        QCOMPARE(c.brand, Brand::palvenor);
        QCOMPARE(c.appName, QString("Palvenor"));
        QCOMPARE(c.shortName, QString("PALVENOR"));
        QCOMPARE(c.primaryColor, 0xFF38BDF8u);
        QCOMPARE(c.secondaryColor, 0xFF0EA5E9u);
        QCOMPARE(c.primaryDarkColor, 0xFF0369A1u);
        QCOMPARE(c.accentColor, 0xFF7AF0FFu);
        QCOMPARE(c.envFileName, QString(".env.palvenor"));
        QCOMPARE(c.logoAssetPath, QString("assets/icons/logo-palvenor-1024.png"));
        QCOMPARE(c.tagline, QString::fromUtf8("Secure · Fast · Stable"));
        // The top byte of each colour must be 0xFF, fully opaque: 0xFF38BDF8 shifted right by 24
        // bits leaves 0xFF.
        for (quint32 colour : {c.primaryColor, c.secondaryColor, c.primaryDarkColor, c.accentColor})
            QCOMPARE(colour >> 24, 0xFFu);
        // The two links are deployment values: https links, whatever they are.
        for (const QString &link : {c.telegramUrl, c.websiteUrl}) {
            const QUrl url(link);
            QVERIFY2(url.isValid() && url.scheme() == "https" && !url.host().isEmpty(), qPrintable(link));
        }
    }

    void environmentAssetShipsWithTheBaseUrl()
    {
        palvenor::env::DotEnv reader;
        reader.load(BrandConfig::palvenorConfig().envAssetPath());
        // Only the form of the address is checked, so its value may change without breaking the
        // test.
        const QUrl base(reader.get("API_BASE_URL"));
        QVERIFY(base.isValid());
        QVERIFY(base.scheme() == "http" || base.scheme() == "https");
        QVERIFY(!base.host().isEmpty());
    }
};

QTEST_GUILESS_MAIN(BrandConfigTest)
#include "tst_brand_config.moc"
