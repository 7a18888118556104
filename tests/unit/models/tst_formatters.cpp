/*
 * Checks the text that the currency, traffic and time helpers produce, with a table of inputs and
 * expected strings for each formatter. Amounts of money are in hundredths of a unit, traffic in
 * bytes and times in seconds. The extremes of qint64 appear in several tables because negating or
 * rounding can overflow there. Currency tables name a currency by its index, which must equal both
 * the enum value and the position in allTypes.
 */
#include "core/utils/app_date_utils.h"
#include "core/utils/currency_utils.h"
#include "core/utils/traffic_utils.h"

#include "test_support.h"

#include <limits>

class FormattersTest : public QObject
{
    Q_OBJECT

private slots:
    void formatPrice_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("expected");
        // 123456 hundredths are 1234.56, which rounds to 1235 and groups to 1 235; the rouble sign
        // follows after a space.
        QTest::newRow("grouped, rounded up") << qint64(123456) << QStringLiteral("1 235 ₽");
        QTest::newRow("half rounds away from zero") << qint64(12350) << QStringLiteral("124 ₽");
        QTest::newRow("1.50") << qint64(150) << QStringLiteral("2 ₽");
        QTest::newRow("1.49") << qint64(149) << QStringLiteral("1 ₽");
        QTest::newRow("million") << qint64(100000000) << QStringLiteral("1 000 000 ₽");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0 ₽");
        // Halves move away from zero on both sides: -1.50 becomes -2, where rounding toward plus
        // infinity would give -1.
        QTest::newRow("negative half away from zero") << qint64(-150) << QStringLiteral("-2 ₽");
        QTest::newRow("negative below half") << qint64(-149) << QStringLiteral("-1 ₽");
        QTest::newRow("negative grouped") << qint64(-123456) << QStringLiteral("-1 235 ₽");
        // The sign counts as a character of the integer part when grouping.
        QTest::newRow("sign grouped with the digits") << qint64(-12300) << QStringLiteral("- 123 ₽");
        // 9223372036854775807 / 100 is 92233720368547758.07. Adding 50 before dividing would
        // overflow at this end, and negating the smallest value to round its magnitude would
        // overflow at the other.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << QStringLiteral("92 233 720 368 547 758 ₽");
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                                  << QStringLiteral("-92 233 720 368 547 758 ₽");
        // Exact beyond 2^53 hundredths, where a double would lose the half.
        QTest::newRow("half beyond double precision")
            << qint64(900719925474099250) << QStringLiteral("9 007 199 254 740 993 ₽");
    }
    void formatPrice()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, expected);
        QCOMPARE(CurrencyUtils::formatPrice(amount), expected);
    }

    void configIsAlwaysRouble()
    {
        const CurrencyConfig &config = CurrencyUtils::getConfig();
        // The default must agree with the rouble row of the table, so a change to one alone shows
        // up here.
        QCOMPARE(config, CurrencyUtils::configOf(CurrencyType::rub));
        QCOMPARE(config.symbol, QStringLiteral("₽"));
        QCOMPARE(config.code, QStringLiteral("RUB"));
        QCOMPARE(config.decimals, 0);
        QVERIFY(!config.symbolFirst);
    }

    void currencyTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("symbolFirst");
        QTest::newRow("rub") << 0 << QStringLiteral("₽") << QStringLiteral("RUB") << 0 << false;
        QTest::newRow("usd") << 1 << QStringLiteral("$") << QStringLiteral("USD") << 2 << true;
        QTest::newRow("eur") << 2 << QStringLiteral("€") << QStringLiteral("EUR") << 2 << true;
        QTest::newRow("cny") << 3 << QStringLiteral("¥") << QStringLiteral("CNY") << 2 << true;
        QTest::newRow("twd") << 4 << QStringLiteral("NT$") << QStringLiteral("TWD") << 0 << true;
    }
    void currencyTable()
    {
        QFETCH(int, index);
        QFETCH(QString, symbol);
        QFETCH(QString, code);
        QFETCH(int, decimals);
        QFETCH(bool, symbolFirst);
        const CurrencyType type = CurrencyUtils::allTypes.at(std::size_t(index));
        // Fails if allTypes and the enum fall out of step; the formatting test below picks its
        // currency by the same index.
        QCOMPARE(int(type), index);
        const CurrencyConfig &c = CurrencyUtils::configOf(type);
        QCOMPARE(c.symbol, symbol);
        QCOMPARE(c.code, code);
        QCOMPARE(c.decimals, decimals);
        QCOMPARE(c.symbolFirst, symbolFirst);
    }

    void formatPriceWithDecimals_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("expected");
        // The number of decimals decides the rounding: usd keeps two, so 123456 gives 1 234.56,
        // while twd keeps none, so 123450 is 1234.5 and rounds to 1 235. These symbols stand first
        // with no space after them.
        QTest::newRow("usd grouped") << 1 << qint64(123456) << QStringLiteral("$1 234.56");
        QTest::newRow("usd cents") << 1 << qint64(5) << QStringLiteral("$0.05");
        QTest::newRow("twd whole") << 4 << qint64(123450) << QStringLiteral("NT$1 235");
    }
    void formatPriceWithDecimals()
    {
        QFETCH(int, index);
        QFETCH(qint64, amount);
        QFETCH(QString, expected);
        const auto type = CurrencyUtils::allTypes.at(std::size_t(index));
        QCOMPARE(CurrencyUtils::formatPriceWith(CurrencyUtils::configOf(type), amount), expected);
    }

    void thousandsSeparator_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Groups of three are counted from the right of the part before the first dot. The input
        // is text, so a sign takes a place too: -123 is four characters and becomes "- 123", as
        // the formatPrice() table shows.
        QTest::newRow("with decimals") << "1234567.89"
                                       << "1 234 567.89";
        QTest::newRow("three digits") << "999"
                                      << "999";
        QTest::newRow("four digits") << "1000"
                                     << "1 000";
        QTest::newRow("six digits") << "123456"
                                    << "123 456";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("decimal part untouched") << "12.34567"
                                                << "12.34567";
        // Of the parts 1234, 5 and 6, the first two are kept.
        QTest::newRow("second dot dropped") << "1234.5.6"
                                            << "1 234.5";
    }
    void thousandsSeparator()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(CurrencyUtils::_addThousandsSeparator(input), expected);
    }

    void formatBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        // The unit is the largest, up to PB, in which the value is at least 1: 1536 / 1024 gives
        // 1.50 KB, while 1023 stays in bytes.
        QTest::newRow("one") << qint64(1) << "1.00 B";
        QTest::newRow("below a KB") << qint64(1023) << "1023.00 B";
        QTest::newRow("one KB") << qint64(1024) << "1.00 KB";
        QTest::newRow("KB and a half") << qint64(1536) << "1.50 KB";
        QTest::newRow("one GB") << qint64(1073741824) << "1.00 GB";
        QTest::newRow("one PB") << qint64(1125899906842624) << "1.00 PB";
        // Just under 2^63 bytes over 2^50 is 8192 after rounding; PB is the last unit, so the
        // number grows past 1024 instead.
        QTest::newRow("stays in PB") << std::numeric_limits<qint64>::max() << "8192.00 PB";
        // Zero and negative counts share one fixed text without decimals, unlike the 1.00 B of a
        // single byte.
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("negative") << qint64(-5) << "0 B";
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "0 B";
    }
    void formatBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QCOMPARE(TrafficUtils::formatBytes(bytes), expected);
    }

    void formatConnectionTime_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("last short form") << qint64(3599) << "59:59";
        QTest::newRow("first long form") << qint64(3600) << "01:00:00";
        // 90061 is 25 × 3600 + 61: hours run on past 24 and are not turned into days.
        QTest::newRow("over a day") << qint64(90061) << "25:01:01";
        QTest::newRow("three-digit hours") << qint64(360000) << "100:00:00";
        // Below zero the hours truncate toward zero and the rest wraps into range.
        QTest::newRow("minus one") << qint64(-1) << "59:59";
        // The hours are -1 here, yet the short form is used, so the long form needs hours above
        // zero.
        QTest::newRow("minus one hour") << qint64(-3600) << "00:00";
        // The remainder after whole hours is 1807 seconds, or 30:07. For the smallest value it is
        // -1808, which wraps to 1792, or 29:52.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "2562047788015215:30:07";
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "29:52";
    }
    void formatConnectionTime()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, expected);
        QCOMPARE(AppDateUtils::formatConnectionTime(seconds), expected);
    }
};

PALVENOR_TEST_MAIN(FormattersTest)
#include "tst_formatters.moc"
