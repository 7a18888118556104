/*
 * Picks a supported locale in two stages: each name is parsed into a tag, unusable names being
 * dropped, then the tags are walked in order against a fixed table while weaker matches are
 * remembered. LocaleResolution is the QML face of this, one shared object that also holds the
 * desktop's languages, read once in its constructor. Its resolve() looks at its argument alone,
 * not at that stored list.
 */
#include "presentation/shell/locale_resolution.h"

#include <QJSEngine>
#include <QLocale>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace locale_resolution {

namespace {

// Language is lower case and country upper case; an empty country means none was given, which the
// exact match relies on.
struct Tag
{
    QString language;
    QString script;
    QString country;
};

// "zh-Hant-TW", "en_US.UTF-8", "sr@latin" -> language, script, country.
std::optional<Tag> parse(const QString &text)
{
    QString name = text.trimmed();
    // Both cuts must precede the split: "en_US.UTF-8" would otherwise give "en", "US.UTF" and "8"
    // and lose its country.
    name = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[-_]")), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    Tag tag;
    tag.language = parts.first().toLower();
    if (tag.language.size() < 2 || tag.language.size() > 3 || tag.language == QLatin1String("c"))
        return std::nullopt;
    // Deprecated language codes in their current form.
    if (tag.language == QLatin1String("iw"))
        tag.language = QStringLiteral("he");
    else if (tag.language == QLatin1String("in"))
        tag.language = QStringLiteral("id");
    else if (tag.language == QLatin1String("ji"))
        tag.language = QStringLiteral("yi");
    // Parts are told apart by length, and the first country stays; "419" in "es-419" counts as one
    // because it starts with a digit. Parts of other shapes are ignored.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        if (part.size() == 4 && tag.script.isEmpty() && tag.country.isEmpty())
            tag.script = part.left(1).toUpper() + part.mid(1).toLower();
        else if ((part.size() == 2 || (part.size() == 3 && part.at(0).isDigit())) && tag.country.isEmpty())
            tag.country = part.toUpper();
    }
    return tag;
}

struct Supported
{
    const char *name;
    const char *language;
    const char *country; // "" for none
};

// Order matters: the first row is the fallback, even for an empty list, and an earlier row wins a
// tie.
constexpr Supported kSupported[] = {{"ru", "ru", ""}, {"en", "en", ""}, {"zh_TW", "zh", "TW"}};

} // namespace

QString resolve(const QStringList &preferred)
{
    std::vector<Tag> tags;
    for (const QString &text : preferred) {
        if (std::optional<Tag> tag = parse(text))
            tags.push_back(*tag);
    }
    std::optional<QString> languageMatch;
    std::optional<QString> countryMatch;
    // For "de", "en_GB", "ru" the second tag only sets languageMatch to "en", and the third then
    // matches exactly, so "ru" is returned. For "en_GB", "ru" the first tag returns "en" at once.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const Tag &tag = tags[i];
        // The language and the country, or no country on both sides.
        for (const Supported &s : kSupported) {
            if (tag.language == QLatin1String(s.language) && tag.country == QLatin1String(s.country))
                return QString::fromLatin1(s.name);
        }
        // A language match of a more preferred locale wins once this one had
        // its chance at an exact match.
        if (languageMatch)
            return *languageMatch;
        for (const Supported &s : kSupported) {
            if (tag.language == QLatin1String(s.language)) {
                languageMatch = QString::fromLatin1(s.name);
                break;
            }
        }
        // The most preferred locale's language is taken at once, unless the
        // next one has the same language and may match better.
        if (languageMatch && i == 0 && !(tags.size() > 1 && tags[1].language == tag.language))
            return *languageMatch;
        // The empty check keeps a tag without a country from matching the "" of the ru row.
        // "ja_TW" alone ends here with zh_TW.
        if (!countryMatch && !tag.country.isEmpty()) {
            for (const Supported &s : kSupported) {
                if (tag.country == QLatin1String(s.country)) {
                    countryMatch = QString::fromLatin1(s.name);
                    break;
                }
            }
        }
    }
    if (languageMatch)
        return *languageMatch;
    if (countryMatch)
        return *countryMatch;
    return QString::fromLatin1(kSupported[0].name);
}

QStringList systemLanguages()
{
    return QLocale::system().uiLanguages();
}

} // namespace locale_resolution

LocaleResolution::LocaleResolution(QObject *parent)
    : QObject(parent), m_systemLanguages(locale_resolution::systemLanguages())
{
}

LocaleResolution *LocaleResolution::instance()
{
    static LocaleResolution *resolution = new LocaleResolution(nullptr);
    return resolution;
}

LocaleResolution *LocaleResolution::create(QQmlEngine *, QJSEngine *)
{
    LocaleResolution *resolution = instance();
    // Without this the engine would own the object and could delete it while instance() still
    // hands it out.
    QJSEngine::setObjectOwnership(resolution, QJSEngine::CppOwnership);
    return resolution;
}

void LocaleResolution::setSystemLanguages(const QStringList &languages)
{
    if (languages == m_systemLanguages)
        return;
    m_systemLanguages = languages;
    emit systemLanguagesChanged();
}

QString LocaleResolution::resolve(const QStringList &preferred) const
{
    // The qualifier is needed: a bare resolve(preferred) would find this member and call itself
    // without end.
    return locale_resolution::resolve(preferred);
}
