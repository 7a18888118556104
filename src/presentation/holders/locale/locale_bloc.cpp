/*
 * Reads the display language and currency from the preference store and writes them back on a
 * change. The invokable methods just add events; the two handlers registered in the constructor do
 * the work and publish a LocaleState. A load sets isLoaded even when it has to fall back to the
 * defaults, and a change shows the new language even if the write fails. A change leaves isLoaded
 * as it was, so it does not stand in for the first load.
 */
#include "presentation/holders/locale/locale_bloc.h"

#include "core/storage/local_storage_service.h"
#include "l10n/localized_text.h"

#include <QLoggingCategory>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcLocale, "palvenor.bloc.locale")

namespace {

SupportedLocale entry(AppLocale locale, TextLanguage language, QString flag)
{
    const l10n::LanguageName name = l10n::languageName(language);
    return {std::move(locale), name.english.toString(), name.native.toString(), std::move(flag)};
}

} // namespace

const QList<SupportedLocale> &LocaleBloc::supportedLocales()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid; the language names are fetched then and not again.
    static const QList<SupportedLocale> entries{
        entry(AppLocale(QStringLiteral("ru")), TextLanguage::Russian, QStringLiteral("\U0001F1F7\U0001F1FA")),
        entry(AppLocale(QStringLiteral("en")), TextLanguage::English, QStringLiteral("\U0001F1FA\U0001F1F8")),
        entry(AppLocale(QStringLiteral("zh"), QStringLiteral("TW")), TextLanguage::TraditionalChinese,
              QStringLiteral("\U0001F004")),
    };
    return entries;
}

CurrencyType LocaleBloc::currencyOf(const QString &languageCode)
{
    if (languageCode == QLatin1String("en"))
        return CurrencyType::usd;
    if (languageCode == QLatin1String("zh"))
        return CurrencyType::twd;
    return CurrencyType::rub;
}

LocaleBloc::LocaleBloc(std::shared_ptr<LocalStorageService> prefs, QObject *parent)
    : Bloc(LocaleState{}, parent), m_prefs(std::move(prefs))
{
    on<LocaleLoadRequested>([this](const LocaleLoadRequested &, Emitter &emitter) { return onLoadRequested(emitter); });
    on<LocaleChanged>([this](const LocaleChanged &event, Emitter &emitter) { return onChanged(event, emitter); });
}

QCoro::Task<void> LocaleBloc::onLoadRequested(Emitter &emitter)
{
    try {
        // Throwing here joins the one fallback below: a store that is not open and a value of the
        // wrong type both end in ru and rub.
        if (!m_prefs || !m_prefs->isReady())
            throw std::runtime_error("the preference store is not open");
        const QString localeKey = QString::fromLatin1(kLocaleKey);
        const QString currencyKey = QString::fromLatin1(kCurrencyKey);

        AppLocale locale(QStringLiteral("ru"));
        if (m_prefs->contains(localeKey)) {
            const std::optional<QString> stored = m_prefs->getString(localeKey);
            if (!stored)
                throw std::runtime_error("app_locale is not a text");
            locale = AppLocale::fromName(*stored);
        }

        CurrencyType currency = currencyOf(locale.languageCode());
        if (m_prefs->contains(currencyKey)) {
            const std::optional<qint64> index = m_prefs->getInt(currencyKey);
            if (!index)
                throw std::runtime_error("app_currency is not an integer");
            // The stored number is used as a position in allTypes, while onChanged writes the enum
            // value, so the two orders must agree. An index outside the list keeps the language's
            // own currency: "en" with -1 stays usd.
            if (*index >= 0 && *index < qint64(CurrencyUtils::allTypes.size()))
                currency = CurrencyUtils::allTypes[std::size_t(*index)];
        }
        emitter(state().copyWith(locale, currency, true));
    } catch (const std::exception &error) {
        qCWarning(lcLocale) << "the stored language could not be read:" << error.what();
        emitter(LocaleState{AppLocale(QStringLiteral("ru")), CurrencyType::rub, true});
    }
    co_return;
}

QCoro::Task<void> LocaleBloc::onChanged(const LocaleChanged &event, Emitter &emitter)
{
    // These copies are taken before the first wait, so the coroutine needs neither the event nor
    // the holder until the emitter has been checked.
    const AppLocale locale = event.locale;
    const CurrencyType currency = currencyOf(locale.languageCode());
    const std::shared_ptr<LocalStorageService> prefs = m_prefs;
    bool stored = false;
    try {
        if (!prefs || !prefs->isReady())
            throw std::runtime_error("the preference store is not open");
        stored = co_await prefs->setString(QString::fromLatin1(kLocaleKey), locale.name());
        // The currency is written only once the language was accepted, so `stored` ends true only
        // if both writes succeeded.
        if (stored)
            stored = co_await prefs->setInt(QString::fromLatin1(kCurrencyKey), static_cast<qint64>(currency));
    } catch (const std::exception &error) {
        qCWarning(lcLocale) << "the preference store failed:" << error.what();
        stored = false;
    }
    if (!stored)
        qCWarning(lcLocale) << "the language could not be stored";
    if (emitter.isDone())
        co_return;
    // The new language shows even when it could not be stored; the currency
    // then stays as it was.
    if (stored)
        emitter(state().copyWith(locale, currency));
    else
        emitter(state().copyWith(locale));
}

std::optional<SupportedLocale> LocaleBloc::currentSupportedLocale() const
{
    const AppLocale &current = state().locale;
    for (const SupportedLocale &entry : supportedLocales()) {
        if (entry.locale.languageCode() != current.languageCode())
            continue;
        // A missing country on either side matches: "en_GB" finds en and "zh" finds zh_TW, but
        // "zh_CN" finds nothing.
        if (!entry.locale.hasCountry() || !current.hasCountry() || entry.locale.countryCode() == current.countryCode())
            return entry;
    }
    return std::nullopt;
}

void LocaleBloc::loadLocale()
{
    add(LocaleLoadRequested{});
}

void LocaleBloc::changeLocale(const QString &locale)
{
    QString name = locale;
    // fromName splits at "_" only, so "zh-TW" must become "zh_TW" first; otherwise the whole text
    // would be taken as the language.
    name.replace(u'-', u'_');
    add(LocaleChanged{AppLocale::fromName(name)});
}
