// A display locale: a language code and an optional country code, both kept
// in their current form (deprecated codes such as the language "iw" or the
// region "BU" are replaced by "he" and "MM" on the way in).
#pragma once

#include <QLocale>
#include <QString>

struct AppLocale
{
    AppLocale() = default;
    // `countryCode` "" for none.
    explicit AppLocale(const QString &languageCode, const QString &countryCode = {});

    // "ru", "en", "zh_TW": the language, then "_" and the country when there
    // is one.
    QString name() const;
    bool hasCountry() const { return !m_countryCode.isEmpty(); }
    QString languageCode() const { return m_languageCode; }
    QString countryCode() const { return m_countryCode; }
    QLocale toQLocale() const;

    // From the stored form: split at "_"; the first part is the language,
    // the second (when there is one) the country, further parts are ignored.
    static AppLocale fromName(const QString &name);

    bool operator==(const AppLocale &) const = default;

private:
    QString m_languageCode;
    QString m_countryCode;
};

// The current forms of deprecated language and region subtags.
QString canonicalLanguageCode(const QString &code);
QString canonicalCountryCode(const QString &code);
