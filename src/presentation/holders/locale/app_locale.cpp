/*
 * Holds a display locale as a language and an optional country and converts it to and from its
 * text form. Both parts pass through the replacement tables in the constructor, and fromName
 * builds through that constructor too, so two locales that differ only in an outdated code compare
 * equal. name() joins the parts again, and toQLocale hands that text to Qt.
 */
#include "presentation/holders/locale/app_locale.h"

#include <QHash>

namespace {

// Deprecated language subtags of the language subtag registry and their
// replacements.
const QHash<QString, QString> &deprecatedLanguages()
{
    // No replacement is itself a key of this table, so one lookup gives the final code and
    // applying it twice changes nothing. A new entry must keep that: a chain would stop after its
    // first step.
    static const QHash<QString, QString> table{
        {QStringLiteral("in"), QStringLiteral("id")},   {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")},   {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},   {QStringLiteral("aam"), QStringLiteral("aas")},
        {QStringLiteral("adp"), QStringLiteral("dz")},  {QStringLiteral("aue"), QStringLiteral("ktz")},
        {QStringLiteral("ayx"), QStringLiteral("nun")}, {QStringLiteral("bjd"), QStringLiteral("drl")},
        {QStringLiteral("ccq"), QStringLiteral("rki")}, {QStringLiteral("cjr"), QStringLiteral("mom")},
        {QStringLiteral("cka"), QStringLiteral("cmr")}, {QStringLiteral("cmk"), QStringLiteral("xch")},
        {QStringLiteral("drh"), QStringLiteral("khk")}, {QStringLiteral("drw"), QStringLiteral("prs")},
        {QStringLiteral("gav"), QStringLiteral("dev")}, {QStringLiteral("hrr"), QStringLiteral("jal")},
        {QStringLiteral("ibi"), QStringLiteral("opa")}, {QStringLiteral("kgh"), QStringLiteral("kml")},
        {QStringLiteral("lcq"), QStringLiteral("ppr")}, {QStringLiteral("mst"), QStringLiteral("mry")},
        {QStringLiteral("myt"), QStringLiteral("mry")}, {QStringLiteral("sca"), QStringLiteral("hle")},
        {QStringLiteral("tie"), QStringLiteral("ras")}, {QStringLiteral("tkk"), QStringLiteral("twm")},
        {QStringLiteral("tlw"), QStringLiteral("weo")}, {QStringLiteral("tnf"), QStringLiteral("prs")},
        {QStringLiteral("ybd"), QStringLiteral("rki")}, {QStringLiteral("yma"), QStringLiteral("lrr")},
    };
    return table;
}

const QHash<QString, QString> &deprecatedRegions()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
        {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
        {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")},
    };
    return table;
}

} // namespace

QString canonicalLanguageCode(const QString &code)
{
    // The second argument is the default, so a code without an entry comes back unchanged, also an
    // empty one. Keys match by case: "iw" gives "he", but "IW" stays "IW".
    return deprecatedLanguages().value(code, code);
}

QString canonicalCountryCode(const QString &code)
{
    return deprecatedRegions().value(code, code);
}

AppLocale::AppLocale(const QString &languageCode, const QString &countryCode)
    : m_languageCode(canonicalLanguageCode(languageCode)), m_countryCode(canonicalCountryCode(countryCode))
{
}

QString AppLocale::name() const
{
    return hasCountry() ? m_languageCode + u'_' + m_countryCode : m_languageCode;
}

QLocale AppLocale::toQLocale() const
{
    return QLocale(name());
}

AppLocale AppLocale::fromName(const QString &name)
{
    const QStringList parts = name.split(u'_');
    // "iw_IL" splits into "iw" and "IL" and becomes he_IL. "zh_" gives an empty second part, which
    // counts as no country, so its name is "zh".
    if (parts.size() >= 2)
        return AppLocale(parts.at(0), parts.at(1));
    return AppLocale(parts.value(0));
}
