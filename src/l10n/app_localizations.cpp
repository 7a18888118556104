/*
 * Chooses a text set for a locale and answers text requests in its language.
 * lookupAppLocalizations creates the set, whose class alone decides the language. Each request
 * then finds a row by key and reads that language's column. The sets hold no state of their own.
 */
#include "l10n/app_localizations.h"

AppLocalizations::~AppLocalizations() = default;

TextLanguage AppLocalizations::language() const
{
    // The two tested classes are final and unrelated, so the order of the tests does not matter. A
    // new language needs a test here, or its set reads English.
    if (dynamic_cast<const AppLocalizationsRu *>(this))
        return TextLanguage::Russian;
    if (dynamic_cast<const AppLocalizationsZhTw *>(this))
        return TextLanguage::TraditionalChinese;
    return TextLanguage::English;
}

QString AppLocalizations::text(const LocalizedText &row) const
{
    // toString copies the characters, so the result does not depend on the table's view.
    return row.in(language()).toString();
}

QString AppLocalizations::text(QStringView key) const
{
    if (const LocalizedText *row = l10n::findText(key))
        return text(*row);
    return key.toString();
}

// Unlike text(), this lets a caller tell a missing key from a found one.
std::optional<QString> AppLocalizations::findText(QStringView key) const
{
    if (const LocalizedText *row = l10n::findText(key))
        return text(*row);
    return std::nullopt;
}

std::optional<QString> AppLocalizations::errorText(QStringView key) const
{
    // Only error rows are searched, so the key of a screen text gives nothing here.
    if (const LocalizedText *row = l10n::findErrorText(key))
        return text(*row);
    return std::nullopt;
}

QString AppLocalizationsEn::localeName() const
{
    return QStringLiteral("en");
}

QString AppLocalizationsRu::localeName() const
{
    return QStringLiteral("ru");
}

QString AppLocalizationsZhTw::localeName() const
{
    return QStringLiteral("zh_TW");
}

UnsupportedLocaleError::UnsupportedLocaleError(const QLocale &locale)
    : std::logic_error(QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". "
                                      "Only en, ru and zh_TW have text sets.")
                           .arg(locale.name())
                           .toStdString())
{
}

// QLocale already replaces deprecated language and region codes ("iw" -> he,
// ...) when it parses a name, so the enums below are the current ones.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale)
{
    // Chinese is the one language whose territory counts: zh_TW gets a set and zh_CN reaches the
    // throw, while en_GB and en_US both get English.
    if (locale.language() == QLocale::Chinese && locale.territory() == QLocale::Taiwan)
        return std::make_unique<AppLocalizationsZhTw>();
    if (locale.language() == QLocale::English)
        return std::make_unique<AppLocalizationsEn>();
    if (locale.language() == QLocale::Russian)
        return std::make_unique<AppLocalizationsRu>();
    throw UnsupportedLocaleError(locale);
}

bool AppLocalizationsDelegate::isSupported(const QLocale &locale)
{
    // Only the language is checked, which is wider than the lookup: zh_CN is accepted here but has
    // to be resolved to zh_TW before load.
    switch (locale.language()) {
    case QLocale::English:
    case QLocale::Russian:
    case QLocale::Chinese:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<AppLocalizations> AppLocalizationsDelegate::load(const QLocale &locale) const
{
    return lookupAppLocalizations(locale);
}

bool AppLocalizationsDelegate::shouldReload(const AppLocalizationsDelegate &) const
{
    // The delegate has no fields, so two of them cannot differ.
    return false;
}
