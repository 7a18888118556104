// Where a node stands on the Zentar server list: its country, read from the
// node's name by a keyword table, and the country's continent and flag.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

namespace zentar {

// The continents in display order; "Other" collects every node whose country
// is not in the table.
enum class Continent { asia, europe, northAmerica, southAmerica, oceania, africa, other };
inline constexpr int kContinentCount = 7;

// "Asia", "Europe", "North America", "South America", "Oceania", "Africa",
// "Other": the same in every language.
QString continentName(Continent continent);
// "AS", "EU", "NA", "SA", "OC", "AF", "?".
QString continentAbbreviation(Continent continent);
// A globe turned towards the continent; "🌐" for Other.
QString continentIcon(Continent continent);
// The names in display order.
const QStringList &continentOrder();
// The continent of a name of continentOrder(); Other for any other text.
Continent continentNamed(QStringView name);

struct CountryRecord
{
    const char *name; // English, the same in every language
    Continent continent;
    const char *code; // two capital letters
};

struct KeywordRecord
{
    const char16_t *keyword; // lower case
    int country;             // index into countries()
};

inline constexpr int kCountryCount = 60;

// The 60 known countries, and the 230 keywords that name them in the order
// in which they are tried: Latin first, then Cyrillic.
std::span<const CountryRecord> countries();
std::span<const KeywordRecord> countryKeywords();

// The two regional-indicator symbols of a two-letter code ("JP" gives 🇯🇵);
// "🌐" for anything else.
QString flagOfCode(QStringView code);

// A node's country read from its name.
struct Country
{
    int index = -1; // into countries(); -1 for a country the table does not know
    QString name;   // the table's name, the first word of the node's name, or "Other"

    Continent continent() const;
    QString flag() const; // "🌐" for a country the table does not know
    bool operator==(const Country &) const = default;
};

// The name, lower-cased, is searched for every keyword in table order; a
// keyword counts only where it does not lie inside a longer keyword found in
// the name ("de" in "sweden" does not make Germany; "us" in "us-russia"
// does make the United States). The first keyword that counts gives the
// country. Without one, the name's first piece before white space, "-", "_"
// or "#" is taken as the country's name, "Other" when that piece is empty.
Country extractCountry(QStringView serverName);

// The same for a country's name: its continent (Other when unknown) and flag.
Continent continentOfCountry(QStringView countryName);
QString flagOfCountry(QStringView countryName);

} // namespace zentar
