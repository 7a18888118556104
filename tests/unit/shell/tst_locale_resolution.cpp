// Which of the three languages a list of preferred locales resolves to.
#include "presentation/shell/locale_resolution.h"

#include <QTest>

class TestLocaleResolution : public QObject
{
    Q_OBJECT

private slots:
    void resolves_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("language");

        QTest::newRow("nothing") << QStringList{} << "ru";
        QTest::newRow("Russian") << QStringList{"ru-RU", "ru"} << "ru";
        QTest::newRow("English of the UK") << QStringList{"en-GB", "en-Latn-GB", "en"} << "en";
        QTest::newRow("underscore form") << QStringList{"en_US"} << "en";
        QTest::newRow("POSIX form") << QStringList{"en_US.UTF-8"} << "en";
        QTest::newRow("Taiwan") << QStringList{"zh-TW"} << "zh_TW";
        QTest::newRow("traditional script") << QStringList{"zh-Hant-TW"} << "zh_TW";
        QTest::newRow("mainland Chinese") << QStringList{"zh-CN", "zh-Hans-CN", "zh"} << "zh_TW";
        QTest::newRow("Chinese without region") << QStringList{"zh"} << "zh_TW";
        QTest::newRow("German only") << QStringList{"de-DE", "de"} << "ru";
        QTest::newRow("C locale") << QStringList{"C"} << "ru";
        QTest::newRow("garbage") << QStringList{"", "-", "x"} << "ru";
        // The first language that matches wins over a later exact match...
        QTest::newRow("first language wins") << QStringList{"en-AU", "zh-TW"} << "en";
        // ...unless the next locale has the same language.
        QTest::newRow("same language next") << QStringList{"zh-HK", "zh-TW"} << "zh_TW";
        QTest::newRow("later language") << QStringList{"de-DE", "fr-FR", "en-US"} << "en";
        // A language match that is not the first choice still lets the next
        // locale match exactly.
        QTest::newRow("exact match after a later language") << QStringList{"de-DE", "en-US", "zh-TW"} << "zh_TW";
        QTest::newRow("later language, then no better") << QStringList{"de-DE", "en-US", "fr-FR"} << "en";
        // No language at all: a supported locale of the same country.
        QTest::newRow("country only") << QStringList{"de-TW"} << "zh_TW";
        QTest::newRow("language beats country") << QStringList{"de-TW", "en"} << "en";
    }

    void resolves()
    {
        QFETCH(QStringList, preferred);
        QFETCH(QString, language);
        QCOMPARE(locale_resolution::resolve(preferred), language);
    }
};

QTEST_GUILESS_MAIN(TestLocaleResolution)
#include "tst_locale_resolution.moc"
