/*
 * Turns a free-form server name into a country, and a country into its continent and flag, from
 * two fixed tables. Keywords point into the country table by position, and a trie built from them
 * on first use scans the lower-cased name. When no keyword is found, the name's first piece stands
 * as the country, and it has a continent and flag only if it spells a name in the table. An index
 * of -1 marks a country not in the table and leads to the other continent and the globe icon.
 */
#include "presentation/zentar/logic/zentar_countries.h"

#include <QHash>
#include <QVarLengthArray>

#include <array>
#include <limits>
#include <string_view>
#include <vector>

namespace zentar {

namespace {

// Japan is 0; each keyword names its country by that index.
const CountryRecord kCountries[] = {
    {"Japan", Continent::asia, "JP"},
    {"Korea", Continent::asia, "KR"},
    {"Singapore", Continent::asia, "SG"},
    {"Hong Kong", Continent::asia, "HK"},
    {"Taiwan", Continent::asia, "TW"},
    {"United States", Continent::northAmerica, "US"},
    {"United Kingdom", Continent::europe, "GB"},
    {"Germany", Continent::europe, "DE"},
    {"France", Continent::europe, "FR"},
    {"Netherlands", Continent::europe, "NL"},
    {"Australia", Continent::oceania, "AU"},
    {"Canada", Continent::northAmerica, "CA"},
    {"India", Continent::asia, "IN"},
    {"Russia", Continent::europe, "RU"},
    {"Turkey", Continent::asia, "TR"},
    {"Brazil", Continent::southAmerica, "BR"},
    {"Finland", Continent::europe, "FI"},
    {"Sweden", Continent::europe, "SE"},
    {"Norway", Continent::europe, "NO"},
    {"Italy", Continent::europe, "IT"},
    {"Spain", Continent::europe, "ES"},
    {"Portugal", Continent::europe, "PT"},
    {"Poland", Continent::europe, "PL"},
    {"Czech Republic", Continent::europe, "CZ"},
    {"Austria", Continent::europe, "AT"},
    {"Switzerland", Continent::europe, "CH"},
    {"Ireland", Continent::europe, "IE"},
    {"Romania", Continent::europe, "RO"},
    {"Bulgaria", Continent::europe, "BG"},
    {"Ukraine", Continent::europe, "UA"},
    {"Latvia", Continent::europe, "LV"},
    {"Lithuania", Continent::europe, "LT"},
    {"Estonia", Continent::europe, "EE"},
    {"Mexico", Continent::northAmerica, "MX"},
    {"Argentina", Continent::southAmerica, "AR"},
    {"Chile", Continent::southAmerica, "CL"},
    {"Colombia", Continent::southAmerica, "CO"},
    {"South Africa", Continent::africa, "ZA"},
    {"Egypt", Continent::africa, "EG"},
    {"Israel", Continent::asia, "IL"},
    {"UAE", Continent::asia, "AE"},
    {"Philippines", Continent::asia, "PH"},
    {"Malaysia", Continent::asia, "MY"},
    {"Thailand", Continent::asia, "TH"},
    {"Vietnam", Continent::asia, "VN"},
    {"Indonesia", Continent::asia, "ID"},
    {"New Zealand", Continent::oceania, "NZ"},
    {"Kazakhstan", Continent::asia, "KZ"},
    {"Georgia", Continent::europe, "GE"},
    {"Moldova", Continent::europe, "MD"},
    {"Serbia", Continent::europe, "RS"},
    {"Croatia", Continent::europe, "HR"},
    {"Hungary", Continent::europe, "HU"},
    {"Greece", Continent::europe, "GR"},
    {"Denmark", Continent::europe, "DK"},
    {"Belgium", Continent::europe, "BE"},
    {"Luxembourg", Continent::europe, "LU"},
    {"Iceland", Continent::europe, "IS"},
    {"Cyprus", Continent::europe, "CY"},
    {"China", Continent::asia, "CN"},
};

// Latin keywords first, then Cyrillic; the first keyword found wins.
const KeywordRecord kKeywords[] = {
    // Latin
    {u"tokyo", 0},
    {u"osaka", 0},
    {u"japan", 0},
    {u"jp", 0},
    {u"seoul", 1},
    {u"korea", 1},
    {u"kr", 1},
    {u"singapore", 2},
    {u"sg", 2},
    {u"hong kong", 3},
    {u"hongkong", 3},
    {u"hk", 3},
    {u"taiwan", 4},
    {u"tw", 4},
    {u"us", 5},
    {u"usa", 5},
    {u"los angeles", 5},
    {u"san jose", 5},
    {u"new york", 5},
    {u"seattle", 5},
    {u"chicago", 5},
    {u"dallas", 5},
    {u"miami", 5},
    {u"washington", 5},
    {u"london", 6},
    {u"uk", 6},
    {u"germany", 7},
    {u"de", 7},
    {u"frankfurt", 7},
    {u"berlin", 7},
    {u"france", 8},
    {u"paris", 8},
    {u"fr", 8},
    {u"netherlands", 9},
    {u"nl", 9},
    {u"amsterdam", 9},
    {u"australia", 10},
    {u"sydney", 10},
    {u"au", 10},
    {u"canada", 11},
    {u"ca", 11},
    {u"toronto", 11},
    {u"vancouver", 11},
    {u"india", 12},
    {u"mumbai", 12},
    {u"russia", 13},
    {u"moscow", 13},
    {u"turkey", 14},
    {u"istanbul", 14},
    {u"brazil", 15},
    {u"br", 15},
    {u"finland", 16},
    {u"helsinki", 16},
    {u"sweden", 17},
    {u"stockholm", 17},
    {u"norway", 18},
    {u"oslo", 18},
    {u"italy", 19},
    {u"milan", 19},
    {u"rome", 19},
    {u"spain", 20},
    {u"madrid", 20},
    {u"portugal", 21},
    {u"lisbon", 21},
    {u"poland", 22},
    {u"warsaw", 22},
    {u"czech", 23},
    {u"prague", 23},
    {u"austria", 24},
    {u"vienna", 24},
    {u"switzerland", 25},
    {u"zurich", 25},
    {u"ireland", 26},
    {u"dublin", 26},
    {u"romania", 27},
    {u"bulgaria", 28},
    {u"ukraine", 29},
    {u"kyiv", 29},
    {u"latvia", 30},
    {u"riga", 30},
    {u"lithuania", 31},
    {u"vilnius", 31},
    {u"estonia", 32},
    {u"tallinn", 32},
    {u"mexico", 33},
    {u"argentina", 34},
    {u"chile", 35},
    {u"colombia", 36},
    {u"south africa", 37},
    {u"egypt", 38},
    {u"israel", 39},
    {u"uae", 40},
    {u"dubai", 40},
    {u"philippines", 41},
    {u"malaysia", 42},
    {u"thailand", 43},
    {u"bangkok", 43},
    {u"vietnam", 44},
    {u"indonesia", 45},
    {u"jakarta", 45},
    {u"new zealand", 46},
    {u"kazakhstan", 47},
    {u"georgia", 48},
    {u"tbilisi", 48},
    {u"moldova", 49},
    {u"serbia", 50},
    {u"belgrade", 50},
    {u"croatia", 51},
    {u"zagreb", 51},
    {u"hungary", 52},
    {u"budapest", 52},
    {u"greece", 53},
    {u"athens", 53},
    {u"denmark", 54},
    {u"copenhagen", 54},
    {u"belgium", 55},
    {u"brussels", 55},
    {u"luxembourg", 56},
    {u"iceland", 57},
    {u"reykjavik", 57},
    {u"cyprus", 58},
    {u"china", 59},
    {u"beijing", 59},
    {u"shanghai", 59},
    // Cyrillic
    {u"япон", 0},
    {u"токио", 0},
    {u"коре", 1},
    {u"сеул", 1},
    {u"сингапур", 2},
    {u"гонконг", 3},
    {u"тайван", 4},
    {u"сша", 5},
    {u"америк", 5},
    {u"лос-анджелес", 5},
    {u"нью-йорк", 5},
    {u"лондон", 6},
    {u"англи", 6},
    {u"великобритан", 6},
    {u"герман", 7},
    {u"франкфурт", 7},
    {u"берлин", 7},
    {u"франц", 8},
    {u"париж", 8},
    {u"нидерланд", 9},
    {u"голланд", 9},
    {u"амстердам", 9},
    {u"австрал", 10},
    {u"сидней", 10},
    {u"канад", 11},
    {u"торонто", 11},
    {u"инди", 12},
    {u"мумбаи", 12},
    {u"росси", 13},
    {u"москв", 13},
    {u"турц", 14},
    {u"стамбул", 14},
    {u"бразил", 15},
    {u"финлянд", 16},
    {u"хельсинки", 16},
    {u"швец", 17},
    {u"стокгольм", 17},
    {u"норвег", 18},
    {u"осло", 18},
    {u"итал", 19},
    {u"милан", 19},
    {u"рим", 19},
    {u"испан", 20},
    {u"мадрид", 20},
    {u"португал", 21},
    {u"лиссабон", 21},
    {u"польш", 22},
    {u"варшав", 22},
    {u"чех", 23},
    {u"праг", 23},
    {u"австри", 24},
    {u"вена", 24},
    {u"швейцар", 25},
    {u"цюрих", 25},
    {u"ирланд", 26},
    {u"дублин", 26},
    {u"румын", 27},
    {u"болгар", 28},
    {u"украин", 29},
    {u"киев", 29},
    {u"латв", 30},
    {u"риг", 30},
    {u"литв", 31},
    {u"вильнюс", 31},
    {u"эстон", 32},
    {u"таллин", 32},
    {u"мексик", 33},
    {u"аргентин", 34},
    {u"чили", 35},
    {u"колумб", 36},
    {u"израил", 39},
    {u"оаэ", 40},
    {u"дубай", 40},
    {u"филиппин", 41},
    {u"малайз", 42},
    {u"таиланд", 43},
    {u"бангкок", 43},
    {u"вьетнам", 44},
    {u"индонез", 45},
    {u"джакарт", 45},
    {u"новая зеланд", 46},
    {u"казахстан", 47},
    {u"груз", 48},
    {u"тбилис", 48},
    {u"молдов", 49},
    {u"молдав", 49},
    {u"серб", 50},
    {u"белград", 50},
    {u"хорват", 51},
    {u"загреб", 51},
    {u"венгр", 52},
    {u"будапешт", 52},
    {u"грец", 53},
    {u"афин", 53},
    {u"дани", 54},
    {u"копенгаген", 54},
    {u"бельг", 55},
    {u"брюссел", 55},
    {u"люксембург", 56},
    {u"исланд", 57},
    {u"кипр", 58},
    {u"егип", 38},
    {u"юар", 37},
    {u"китай", 59},
    {u"пекин", 59},
    {u"шанхай", 59},
};

// Keywords refer to countries by position, so a new country belongs at the end of the table:
// inserted in the middle, it would shift the countries that later positions name, which a count
// check cannot notice.
static_assert(std::size(kCountries) == kCountryCount);
// Adding or removing a keyword stops the build until this count is changed too.
static_assert(std::size(kKeywords) == 230);

const QString kOther = QStringLiteral("Other");
const QString kGlobe = QString::fromUtf8("\xF0\x9F\x8C\x90"); // 🌐

// Every keyword in one trie, so a name is read once per start position
// instead of once per keyword. All keyword characters are Latin or Cyrillic,
// below U+0500; the root looks them up directly.
class KeywordTrie
{
public:
    // Node 0 is the root. Each keyword is walked from there character by character, adding nodes
    // where the path ends, and its table position is stored at its last node. Keywords that begin
    // alike share nodes, so the node that ends "us" is also on the path of "usa".
    KeywordTrie()
    {
        m_root.fill(-1);
        m_nodes.emplace_back();
        for (int k = 0; k < int(std::size(kKeywords)); ++k) {
            int node = 0;
            for (const char16_t *c = kKeywords[k].keyword; *c; ++c)
                node = childOrAdd(node, *c);
            // A keyword listed twice would keep its first position, the one with priority.
            if (m_nodes[node].keyword < 0)
                m_nodes[node].keyword = k;
        }
    }

    struct Hit
    {
        int keyword;
        int start;
        int length;
    };

    // The first keyword in table order found in a lower-cased name, outside
    // every longer keyword found there; -1 when there is none.
    int firstKeyword(QStringView lowered) const
    {
        // Hits are collected first and judged afterwards, since a hit can be kept or dropped only
        // once the longer ones around it are known. The first 16 need no heap allocation.
        QVarLengthArray<Hit, 16> hits;
        const qsizetype size = lowered.size();
        for (qsizetype start = 0; start < size; ++start) {
            int node = 0;
            // Follows the trie until no keyword continues, so the length of the longest keyword
            // bounds the walk. It goes on after a hit: "usa" yields both "us" and "usa".
            for (qsizetype i = start; i < size; ++i) {
                node = child(node, lowered[i].unicode());
                if (node < 0)
                    break;
                if (m_nodes[node].keyword >= 0)
                    hits.append({m_nodes[node].keyword, int(start), int(i - start + 1)});
            }
        }
        // The lowest table position wins, wherever the keyword stands in the name: "us tokyo" and
        // "tokyo us" both give "tokyo" (position 0) over "us" (position 14).
        int best = std::numeric_limits<int>::max();
        for (const Hit &hit : hits) {
            // Such a hit cannot win, so the scan for longer hits around it is spared.
            if (hit.keyword >= best)
                continue;
            bool inside = false;
            for (const Hit &other : hits) {
                // Drops a hit that lies within a longer one. In "russia-01" the hits are "russia"
                // at 0 with length 6 and "us" at 1 with length 2; 0 + 6 >= 1 + 2, so "us" is
                // dropped although it stands earlier in the table, and the answer is Russia. Hits
                // that merely overlap both remain.
                if (other.length > hit.length && other.start <= hit.start &&
                    other.start + other.length >= hit.start + hit.length) {
                    inside = true;
                    break;
                }
            }
            if (!inside)
                best = hit.keyword;
        }
        return best == std::numeric_limits<int>::max() ? -1 : best;
    }

private:
    // Both the size of the root's table and the limit for keyword characters; a keyword in a
    // script beyond it would need this raised.
    static constexpr char16_t kRootRange = 0x500;

    // Nodes link by index into m_nodes, not by pointer, so the links stay valid when the vector
    // grows.
    struct Node
    {
        // Position in kKeywords of the keyword that ends here, -1 when none does.
        int keyword = -1;
        std::vector<std::pair<char16_t, int>> children;
    };

    int child(int node, char16_t c) const
    {
        // The range test guards the array: server names hold arbitrary characters, such as the
        // surrogates of a flag emoji, which lie far beyond it. They match nothing, and the scan
        // moves on to the next start.
        if (node == 0)
            return c < kRootRange ? m_root[c] : -1;
        for (const auto &[key, next] : m_nodes[node].children) {
            if (key == c)
                return next;
        }
        return -1;
    }

    int childOrAdd(int node, char16_t c)
    {
        Q_ASSERT(c < kRootRange);
        const int existing = child(node, c);
        if (existing >= 0)
            return existing;
        // The new node's index is the size before the append. The parent is looked up after the
        // append, as growing the vector would invalidate an earlier reference to it.
        const int added = int(m_nodes.size());
        m_nodes.emplace_back();
        if (node == 0)
            m_root[c] = added;
        else
            m_nodes[node].children.emplace_back(c, added);
        return added;
    }

    std::vector<Node> m_nodes;
    // First node by character code, -1 for none; an array because the walk from each start
    // position begins here.
    std::array<int, kRootRange> m_root;
};

const KeywordTrie &keywordTrie()
{
    static const KeywordTrie trie;
    return trie;
}

// Holds the names exactly as spelled in kCountries: "Japan" is found, "japan" is not.
const QHash<QString, int> &countryIndexByName()
{
    static const QHash<QString, int> byName = [] {
        QHash<QString, int> map;
        for (int i = 0; i < int(std::size(kCountries)); ++i)
            map.insert(QString::fromLatin1(kCountries[i].name), i);
        return map;
    }();
    return byName;
}

// The separators of the fallback: white space, "-", "_" and "#".
bool isSeparator(QChar c)
{
    // U+FEFF, the byte order mark, is tested separately because isSpace() does not count it as
    // white space.
    return c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('#') || c == QChar(0xFEFF);
}

// Converts the names once and hands out the stored strings. The index is not checked and must be a
// position in kCountries, never -1.
const QString &countryName(int index)
{
    static const std::vector<QString> names = [] {
        std::vector<QString> list;
        for (const CountryRecord &record : kCountries)
            list.push_back(QString::fromLatin1(record.name));
        return list;
    }();
    return names[std::size_t(index)];
}

} // namespace

QString continentName(Continent continent)
{
    switch (continent) {
    case Continent::asia:
        return QStringLiteral("Asia");
    case Continent::europe:
        return QStringLiteral("Europe");
    case Continent::northAmerica:
        return QStringLiteral("North America");
    case Continent::southAmerica:
        return QStringLiteral("South America");
    case Continent::oceania:
        return QStringLiteral("Oceania");
    case Continent::africa:
        return QStringLiteral("Africa");
    case Continent::other:
        break;
    }
    return kOther;
}

QString continentAbbreviation(Continent continent)
{
    switch (continent) {
    case Continent::asia:
        return QStringLiteral("AS");
    case Continent::europe:
        return QStringLiteral("EU");
    case Continent::northAmerica:
        return QStringLiteral("NA");
    case Continent::southAmerica:
        return QStringLiteral("SA");
    case Continent::oceania:
        return QStringLiteral("OC");
    case Continent::africa:
        return QStringLiteral("AF");
    case Continent::other:
        break;
    }
    return QStringLiteral("?");
}

QString continentIcon(Continent continent)
{
    switch (continent) {
    case Continent::asia:
    case Continent::oceania:
        return QString::fromUtf8("\xF0\x9F\x8C\x8F"); // 🌏
    case Continent::europe:
    case Continent::africa:
        return QString::fromUtf8("\xF0\x9F\x8C\x8D"); // 🌍
    case Continent::northAmerica:
    case Continent::southAmerica:
        return QString::fromUtf8("\xF0\x9F\x8C\x8E"); // 🌎
    case Continent::other:
        break;
    }
    return kGlobe;
}

const QStringList &continentOrder()
{
    static const QStringList order = [] {
        QStringList names;
        for (int i = 0; i < kContinentCount; ++i)
            names.append(continentName(Continent(i)));
        return names;
    }();
    return order;
}

// Undoes continentName(): a name's position in continentOrder() is cast straight back to the
// enumeration, which works because that list was made by casting 0 upwards. The match is
// case-sensitive, and a name not in the list gives other.
Continent continentNamed(QStringView name)
{
    const qsizetype index = continentOrder().indexOf(name);
    return index < 0 ? Continent::other : Continent(index);
}

std::span<const CountryRecord> countries()
{
    return kCountries;
}

std::span<const KeywordRecord> countryKeywords()
{
    return kKeywords;
}

// Builds the flag emoji from two regional indicator symbols. For "JP", J is 9 past A and gives
// U+1F1EF, P is 15 past A and gives U+1F1F5, and the pair is drawn as Japan's flag. Capitals A to
// Z are required, so "jp" gives the globe.
QString flagOfCode(QStringView code)
{
    if (code.size() != 2)
        return kGlobe;
    char32_t symbols[2];
    for (int i = 0; i < 2; ++i) {
        const char16_t c = code[i].unicode();
        if (c < u'A' || c > u'Z')
            return kGlobe;
        symbols[i] = U'\U0001F1E6' + (c - u'A');
    }
    return QString::fromUcs4(symbols, 2);
}

// The negative index must be caught before the table is read.
Continent Country::continent() const
{
    return index < 0 ? Continent::other : kCountries[index].continent;
}

QString Country::flag() const
{
    return index < 0 ? kGlobe : flagOfCode(QString::fromLatin1(kCountries[index].code));
}

// Tries a keyword, then the first piece, then "Other". "Tokyo 03" finds the keyword "tokyo" and
// gives {0, "Japan"}; "Slovakia #2" finds none, is cut at the space and gives {-1, "Slovakia"};
// "-01" begins with a separator and gives {-1, "Other"}.
Country extractCountry(QStringView serverName)
{
    if (serverName.isEmpty())
        return {-1, kOther};
    // Lower-cased because the keywords are; QString::toLower() does not depend on the system
    // locale. Only a table position comes back, so it does not matter if lowering changes the
    // text's length.
    const int keyword = keywordTrie().firstKeyword(serverName.toString().toLower());
    if (keyword >= 0) {
        const int index = kKeywords[keyword].country;
        return {index, countryName(index)};
    }
    // Cuts the original name, not the lowered copy, so the piece keeps its capitals, which the
    // case-sensitive lookup below needs.
    qsizetype end = 0;
    while (end < serverName.size() && !isSeparator(serverName[end]))
        ++end;
    if (end == 0)
        return {-1, kOther};
    const QString piece = serverName.first(end).toString();
    // The continent and flag tables are keyed by the country's name, so a
    // first piece that spells a known country takes its continent and flag.
    const int known = countryIndexByName().value(piece, -1);
    return {known, piece};
}

// Works from the name alone, for when no Country is at hand. The parameter hides the countryName()
// helper inside this body. An unknown name, "Other" included, gives other.
Continent continentOfCountry(QStringView countryName)
{
    const int index = countryIndexByName().value(countryName.toString(), -1);
    return index < 0 ? Continent::other : kCountries[index].continent;
}

// Uses the same lookup as continentOfCountry(), so both know the same names.
QString flagOfCountry(QStringView countryName)
{
    const int index = countryIndexByName().value(countryName.toString(), -1);
    return index < 0 ? kGlobe : flagOfCode(QString::fromLatin1(kCountries[index].code));
}

} // namespace zentar
