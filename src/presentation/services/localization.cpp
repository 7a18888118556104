/*
 * Holds the active text set and answers lookups in it or in any other supported language. setFor()
 * turns a language code into a set, or null when there is none, and the setter and the lookups
 * build on it. The active set starts as Russian and is never null, so it can serve as the
 * fallback.
 */
#include "presentation/services/localization.h"

#include "core/errors/localized_error_mapper.h"

#include <QJSEngine>
#include <QLocale>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcL10n, "palvenor.l10n")

Localization::Localization(QObject *parent) : QObject(parent), m_active(std::make_unique<AppLocalizationsRu>()) {}

Localization::~Localization() = default;

Localization *Localization::instance()
{
    static Localization *localization = new Localization(nullptr);
    return localization;
}

Localization *Localization::create(QQmlEngine *, QJSEngine *)
{
    Localization *localization = instance();
    QJSEngine::setObjectOwnership(localization, QJSEngine::CppOwnership);
    return localization;
}

QString Localization::language() const
{
    return m_active->localeName();
}

std::unique_ptr<AppLocalizations> Localization::setFor(const QString &language)
{
    QLocale locale(language);
    // Any Chinese locale becomes zh_TW before the support check: "zh_CN" picks the same set as
    // "zh_TW".
    if (locale.language() == QLocale::Chinese)
        locale = QLocale(QLocale::Chinese, QLocale::Taiwan);
    if (language.isEmpty() || !AppLocalizationsDelegate::isSupported(locale))
        return nullptr;
    return lookupAppLocalizations(locale);
}

TextLanguage Localization::textLanguageOf(const QString &language)
{
    const std::unique_ptr<AppLocalizations> set = setFor(language);
    return set ? set->language() : TextLanguage::English;
}

void Localization::setLanguage(const QString &language)
{
    std::unique_ptr<AppLocalizations> next = setFor(language);
    if (!next) {
        qCWarning(lcL10n) << "no texts for language" << language;
        return;
    }
    // Set names are compared, not the codes passed in, so another code for the active set emits
    // nothing.
    if (next->localeName() == m_active->localeName())
        return;
    // The old set is destroyed here, so a reference from localizations() must not be kept across a
    // change. The signal comes after, so that its handlers read the new texts.
    m_active = std::move(next);
    emit languageChanged();
}

QString Localization::text(const QString &language, const QString &key) const
{
    if (language == m_active->localeName())
        return m_active->text(key);
    const std::unique_ptr<AppLocalizations> set = setFor(language);
    // An unknown code falls back to the active set here, not to English as in textLanguageOf().
    return set ? set->text(key) : m_active->text(key);
}

QString Localization::error(const QString &language, const QString &message) const
{
    if (language == m_active->localeName())
        return LocalizedErrorMapper::getLocalizedError(*m_active, message);
    const std::unique_ptr<AppLocalizations> set = setFor(language);
    return LocalizedErrorMapper::getLocalizedError(set ? *set : *m_active, message);
}
