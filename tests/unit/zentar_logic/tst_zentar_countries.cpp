// The country table and how a node's name is read into a country.
#include "presentation/zentar/logic/zentar_countries.h"

#include <QSet>
#include <QtTest>

using namespace zentar;

namespace {

// The expected flags built with this go through flagOfCode, the function under test. Such rows
// therefore prove which code a country has, not how a code is turned into symbols.
QString flag(const char *code)
{
    return flagOfCode(QString::fromLatin1(code));
}

// This is the flag for whatever has no country: unknown names, malformed codes and "Other" all
// give it.
const QString kGlobe = QString::fromUtf8("\xF0\x9F\x8C\x90");

// One letter from the Cyrillic block, 0x400 to 0x4FF, is enough, so a keyword with a hyphen or a
// blank still counts as Cyrillic. The text must end in a zero unit, and an empty keyword counts as
// Latin.
bool isCyrillic(const char16_t *keyword)
{
    for (const char16_t *c = keyword; *c; ++c) {
        if (*c >= 0x400 && *c < 0x500)
            return true;
    }
    return false;
}

} // namespace

class TestZentarCountries : public QObject
{
    Q_OBJECT

private slots:
    // The sizes are pinned on purpose. Adding a country or a keyword means changing the figures
    // here and the limits used further down.
    void tableSizes()
    {
        QCOMPARE(int(countries().size()), 60);
        QCOMPARE(int(countryKeywords().size()), 230);

        // 124 Latin keywords, then 106 Cyrillic ones, never mixed.
        int latin = 0;
        // The loop measures the leading run of Latin keywords, and the size check comes first so
        // that it can't read past the end. A Cyrillic keyword placed too early would stop it short
        // of 124.
        while (latin < int(countryKeywords().size()) && !isCyrillic(countryKeywords()[latin].keyword))
            ++latin;
        QCOMPARE(latin, 124);
        for (std::size_t k = 124; k < countryKeywords().size(); ++k)
            QVERIFY2(isCyrillic(countryKeywords()[k].keyword), qPrintable(QString::number(k)));

        QSet<QString> keywords;
        for (const KeywordRecord &record : countryKeywords()) {
            const QString keyword = QString::fromUtf16(record.keyword);
            // Names are matched without regard to case, so the table must hold the lower-case form
            // for the comparison to work.
            QCOMPARE(keyword, keyword.toLower());
            // The field is an index into countries(), so it has to lie between 0 and 59.
            QVERIFY(record.country >= 0 && record.country < 60);
            keywords.insert(keyword);
        }
        // A set drops duplicates, so it reaches 230 only if no keyword is listed twice. A repeated
        // one could never name its second country, as the first entry would win.
        QCOMPARE(keywords.size(), 230);
    }

    // Every country has a continent of the six, a two-letter flag, and at
    // least one keyword of each script.
    void everyCountryHasContinentFlagAndKeywords()
    {
        QSet<QString> names;
        for (int i = 0; i < int(countries().size()); ++i) {
            const CountryRecord &record = countries()[i];
            const QString name = QString::fromLatin1(record.name);
            names.insert(name);
            // "other" is reserved for names without a country, so no table entry may carry it.
            QVERIFY2(record.continent != Continent::other, record.name);
            // The lookup goes by name and must come back to this same record. Two records of one
            // name with different continents would fail here.
            QCOMPARE(continentOfCountry(name), record.continent);
            const QString code = QString::fromLatin1(record.code);
            // The length is checked before the two letters are read below; a failure leaves the
            // function at once.
            QVERIFY2(code.size() == 2, record.name);
            const QString shown = flagOfCountry(name);
            QVERIFY2(shown != kGlobe, record.name);
            // Two regional-indicator symbols, each a surrogate pair.
            const QList<uint> symbols = shown.toUcs4();
            QCOMPARE(symbols.size(), 2);
            // The letters map onto consecutive symbols starting at 0x1F1E6 for A. For "JP", J is 9
            // places after A and gives 0x1F1EF, while P is 15 places after it and gives 0x1F1F5.
            QCOMPARE(symbols[0], 0x1F1E6u + (code[0].unicode() - 'A'));
            QCOMPARE(symbols[1], 0x1F1E6u + (code[1].unicode() - 'A'));
            int latin = 0, cyrillic = 0;
            for (const KeywordRecord &keyword : countryKeywords()) {
                // The conditional picks one of the two counters and the increment applies to that
                // counter, so one pass counts both scripts for this country.
                if (keyword.country == i)
                    ++(isCyrillic(keyword.keyword) ? cyrillic : latin);
            }
            QVERIFY2(latin > 0 && cyrillic > 0, record.name);
        }
        QCOMPARE(names.size(), 60);
    }

    void flags_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("flag");
        // This flag is spelled out as bytes and not built with the helper, so one row checks the
        // result independently of flagOfCode.
        QTest::newRow("Japan") << "Japan" << QString::fromUtf8("\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5");
        QTest::newRow("United Kingdom") << "United Kingdom" << flag("GB");
        QTest::newRow("UAE") << "UAE" << flag("AE");
        QTest::newRow("South Africa") << "South Africa" << flag("ZA");
        QTest::newRow("unknown country") << "Narnia" << kGlobe;
        QTest::newRow("Other") << "Other" << kGlobe;
        // The lookup by name is exact, unlike the reading of node names, which ignores case.
        QTest::newRow("lower-case name is not the table's") << "japan" << kGlobe;
    }
    void flags()
    {
        QFETCH(QString, country);
        // From here on "flag" is the fetched column and hides the helper function of the same
        // name.
        QFETCH(QString, flag);
        QCOMPARE(flagOfCountry(country), flag);
    }

    void flagOfCodeRejectsWhatIsNotTwoCapitals()
    {
        // Lower-case letters are refused and not converted, so the codes in the table must be
        // capitals. One letter, three letters and none at all give the globe too.
        QCOMPARE(flagOfCode(u"jp"), kGlobe);
        QCOMPARE(flagOfCode(u"J"), kGlobe);
        QCOMPARE(flagOfCode(u"JPN"), kGlobe);
        QCOMPARE(flagOfCode(u""), kGlobe);
    }

    void continents()
    {
        // This order is also the order of the enum, as the loop below casts the list position to a
        // Continent. Moving an entry means moving the enum value with it.
        QCOMPARE(continentOrder(),
                 QStringList({"Asia", "Europe", "North America", "South America", "Oceania", "Africa", "Other"}));
        const QStringList abbreviations{"AS", "EU", "NA", "SA", "OC", "AF", "?"};
        // Several continents share an icon, so a continent can't be recovered from its icon, only
        // from its name.
        const QStringList icons{"🌏", "🌍", "🌎", "🌎", "🌏", "🌍", "🌐"};
        for (int i = 0; i < kContinentCount; ++i) {
            QCOMPARE(continentAbbreviation(Continent(i)), abbreviations[i]);
            QCOMPARE(continentIcon(Continent(i)), icons[i]);
            // Turning a name back into a continent must undo the listing, for "Other" as well.
            QCOMPARE(continentNamed(continentOrder()[i]), Continent(i));
        }
        QCOMPARE(continentNamed(u"Atlantis"), Continent::other);
        QCOMPARE(continentOfCountry(u"Narnia"), Continent::other);
    }

    void extraction_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("continent");
        QTest::addColumn<QString>("flag");

        // The examples the server list is built around.
        QTest::newRow("Tokyo 01") << "Tokyo 01"
                                  << "Japan"
                                  << "Asia" << flag("JP");
        QTest::newRow("Russia Moscow 01") << "Russia Moscow 01"
                                          << "Russia"
                                          << "Europe" << flag("RU");
        // A match that lies wholly inside a longer keyword's match is dropped. "sweden" covers its
        // own "de", so Germany isn't a candidate here.
        QTest::newRow("Sweden-2: de inside sweden") << "Sweden-2"
                                                    << "Sweden"
                                                    << "Europe" << flag("SE");
        QTest::newRow("Belgrade: de inside belgrade") << "Belgrade"
                                                      << "Serbia"
                                                      << "Europe" << flag("RS");
        QTest::newRow("Ukraine Kyiv: uk inside ukraine") << "Ukraine Kyiv"
                                                         << "Ukraine"
                                                         << "Europe" << flag("UA");
        // Two short keywords sit in "africa", and the match of the full country name covers both.
        QTest::newRow("South Africa 1: fr and ca inside") << "South Africa 1"
                                                          << "South Africa"
                                                          << "Africa" << flag("ZA");
        QTest::newRow("Cyrillic") << "Германия Франкфурт"
                                  << "Germany"
                                  << "Europe" << flag("DE");
        // "us" occurs twice: the one inside "russia" is covered, the leading one is not. A single
        // free occurrence keeps the keyword, and the United States then comes before Russia.
        QTest::newRow("US-Russia: us on its own first") << "US-Russia"
                                                        << "United States"
                                                        << "North America" << flag("US");
        // No keyword covers the whole word "node", so its "de" is free and counts. Matching
        // doesn't ask for word boundaries.
        QTest::newRow("#1 Node: de in node") << "#1 Node"
                                             << "Germany"
                                             << "Europe" << flag("DE");
        // When no keyword is found, the name is cut at the first separator and that piece becomes
        // the country's name. It isn't in the table, so the continent is "Other" and the flag is
        // the globe.
        QTest::newRow("Narnia-01: unknown first piece") << "Narnia-01"
                                                        << "Narnia"
                                                        << "Other" << kGlobe;
        // The separator stands at the very start, so the first piece is empty, and an empty piece
        // is replaced by "Other".
        QTest::newRow("#1: empty first piece") << "#1"
                                               << "Other"
                                               << "Other" << kGlobe;
        QTest::newRow("empty") << ""
                               << "Other"
                               << "Other" << kGlobe;

        // The bare substrings count wherever no longer keyword covers them.
        QTest::newRow("Belarus 1 counts as us") << "Belarus 1"
                                                << "United States"
                                                << "North America" << flag("US");
        QTest::newRow("us inside russia, then Russia") << "russia"
                                                       << "Russia"
                                                       << "Europe" << flag("RU");
        QTest::newRow("us inside australia") << "Australia Sydney"
                                             << "Australia"
                                             << "Oceania" << flag("AU");
        QTest::newRow("us inside austria") << "Austria Vienna"
                                           << "Austria"
                                           << "Europe" << flag("AT");
        // "au" and "us" are both inside "austria", and both are dropped. The capitals show that
        // the covering works on the case-folded name.
        QTest::newRow("au inside austria, not Australia") << "AUSTRIA"
                                                          << "Austria"
                                                          << "Europe" << flag("AT");
        QTest::newRow("nl inside finland") << "Finland Helsinki"
                                           << "Finland"
                                           << "Europe" << flag("FI");
        QTest::newRow("br inside brussels, us inside too") << "Brussels"
                                                           << "Belgium"
                                                           << "Europe" << flag("BE");
        QTest::newRow("ca inside chicago") << "Chicago 3"
                                           << "United States"
                                           << "North America" << flag("US");
        // "austria" starts at the third letter, so the match at the beginning isn't wholly inside
        // it. Both countries stay candidates, and the order of the table picks the United States.
        QTest::newRow("partly overlapping is not inside") << "Usaustria"
                                                          << "United States"
                                                          << "North America" << flag("US");
        // Table order decides between two keywords found: Japan's come first.
        QTest::newRow("table order") << "Paris via Tokyo"
                                     << "Japan"
                                     << "Asia" << flag("JP");
        // A Latin keyword beats a Cyrillic one of an earlier country.
        QTest::newRow("Latin before Cyrillic") << "Токио Berlin"
                                               << "Germany"
                                               << "Europe" << flag("DE");
        // In the Cyrillic block Egypt and South Africa stand after Cyprus.
        QTest::newRow("Cyrillic order: Cyprus before Egypt") << "Египет Кипр"
                                                             << "Cyprus"
                                                             << "Europe" << flag("CY");
        // Egypt comes second in the name and still wins. The position in the name has no say; only
        // the order of the keywords counts.
        QTest::newRow("Cyrillic order: Egypt before South Africa") << "ЮАР Египет"
                                                                   << "Egypt"
                                                                   << "Africa" << flag("EG");
        QTest::newRow("Cyrillic order: South Africa before China") << "Китай ЮАР"
                                                                   << "South Africa"
                                                                   << "Africa" << flag("ZA");
        // Keywords are searched in the whole name before it is cut into pieces, otherwise one with
        // a blank could never match.
        QTest::newRow("keyword with a blank") << "HONG KONG 2"
                                              << "Hong Kong"
                                              << "Asia" << flag("HK");
        // The hyphen separates pieces only in names without a keyword. Here it is part of the
        // keyword and must not split it.
        QTest::newRow("keyword with a hyphen") << "Нью-Йорк"
                                               << "United States"
                                               << "North America" << flag("US");
        // The name is cut at the first blank, and whatever follows, the second blank included, is
        // dropped.
        QTest::newRow("unknown with blanks") << "Atlantis  East"
                                             << "Atlantis"
                                             << "Other" << kGlobe;
        QTest::newRow("unknown with underscore") << "Mars_1"
                                                 << "Mars"
                                                 << "Other" << kGlobe;
        // The name isn't trimmed, so a leading blank leaves an empty first piece and the result is
        // "Other", not "Mars".
        QTest::newRow("leading blank") << " Mars"
                                       << "Other"
                                       << "Other" << kGlobe;
        // The piece is cut from the original name and not from the case-folded copy used for
        // matching.
        QTest::newRow("first piece keeps its case") << "PLUTO-7"
                                                    << "PLUTO"
                                                    << "Other" << kGlobe;
        // There is no separator, so the whole name is the first piece, and it is kept although it
        // holds no letters.
        QTest::newRow("emoji only") << "🚀"
                                    << "🚀"
                                    << "Other" << kGlobe;
    }
    void extraction()
    {
        QFETCH(QString, name);
        QFETCH(QString, country);
        QFETCH(QString, continent);
        QFETCH(QString, flag);

        const Country found = extractCountry(name);
        QCOMPARE(found.name, country);
        QCOMPARE(continentName(found.continent()), continent);
        QCOMPARE(found.flag(), flag);
        // A name outside the table has a negative index. The globe can stand for that here because
        // the table test above makes sure no listed country shows it.
        QCOMPARE(found.index >= 0, flag != kGlobe);
    }

    // Every keyword on its own names its own country.
    void everyKeywordAlone()
    {
        // A keyword may contain a shorter one of another country, and this loop proves that the
        // longer one covers it. A new keyword is checked here without a row of its own.
        for (const KeywordRecord &record : countryKeywords()) {
            const QString keyword = QString::fromUtf16(record.keyword);
            QCOMPARE(extractCountry(keyword).index, record.country);
            // The upper-case form checks the case folding for Cyrillic keywords as well as for
            // Latin ones.
            QCOMPARE(extractCountry(keyword.toUpper()).index, record.country);
        }
    }
};

// Reading names and building flags works on strings alone, so no GUI application is started.
QTEST_GUILESS_MAIN(TestZentarCountries)
#include "tst_zentar_countries.moc"
