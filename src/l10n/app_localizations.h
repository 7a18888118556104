// The text sets of the app, one class per language. Exactly one set is active
// at a time, the one of the active locale. A place that shows a text asks the
// active set for it by key; the set answers with the text of its language.
//
// The language is chosen by the class of the set: AppLocalizationsRu gives
// Russian, AppLocalizationsZhTw Traditional Chinese, and any other set
// (AppLocalizationsEn included) English, so English is the fallback.
#pragma once

#include "l10n/localized_text.h"

#include <QLocale>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

class AppLocalizations
{
public:
    virtual ~AppLocalizations();

    // "en", "ru" or "zh_TW" for the three sets of the app.
    virtual QString localeName() const = 0;

    // The column this set reads, by its class.
    TextLanguage language() const;

    // The text of a row in this set's language.
    QString text(const LocalizedText &row) const;
    // The text of a key from any table; the key itself when no table has it,
    // so a missing text shows up as its key instead of an empty place.
    QString text(QStringView key) const;
    std::optional<QString> findText(QStringView key) const;
    // The text of an error key; nothing for any other text.
    std::optional<QString> errorText(QStringView key) const;

protected:
    AppLocalizations() = default;
    AppLocalizations(const AppLocalizations &) = default;
    AppLocalizations &operator=(const AppLocalizations &) = default;
};

class AppLocalizationsEn final : public AppLocalizations
{
public:
    QString localeName() const override;
};

class AppLocalizationsRu final : public AppLocalizations
{
public:
    QString localeName() const override;
};

class AppLocalizationsZhTw final : public AppLocalizations
{
public:
    QString localeName() const override;
};

// Asking for a text set of a locale that the app does not serve: a mistake of
// the caller, since the root view only asks for en, ru and zh_TW.
class UnsupportedLocaleError : public std::logic_error
{
public:
    explicit UnsupportedLocaleError(const QLocale &locale);
};

// A new text set for a locale: Chinese of Taiwan, English (any region) or
// Russian (any region). Anything else, Chinese of another region included,
// throws UnsupportedLocaleError; resolve Chinese to zh_TW first.
std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale);

// How the root view's localization scope obtains the active set.
class AppLocalizationsDelegate
{
public:
    // True for the languages en, ru and zh, whatever the region.
    static bool isSupported(const QLocale &locale);
    // The set for the locale, at once (no waiting).
    std::unique_ptr<AppLocalizations> load(const QLocale &locale) const;
    // A language change is a change of locale, never of delegate.
    bool shouldReload(const AppLocalizationsDelegate &old) const;
};
