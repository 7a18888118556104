// The display language and the display currency that follows it, kept in the
// preference store ("app_locale", "app_currency") across starts. The root
// view creates it for the life of the app and sends LocaleLoadRequested.
#pragma once

#include "bloc.h"
#include "presentation/holders/locale/locale_event.h"
#include "presentation/holders/locale/locale_state.h"
#include "presentation/holders/locale/supported_locale_items.h"

#include <QList>

#include <memory>
#include <optional>

class LocalStorageService;

// moc is shown the QObject base (see bloc.h) so QML tools see a QObject.
#ifdef Q_MOC_RUN
class LocaleBloc : public BlocFace
#else
class LocaleBloc : public Bloc<LocaleEvent, LocaleState>
#endif
{
    Q_OBJECT
    // "ru", "en", "zh_TW", ...
    Q_PROPERTY(QString locale READ locale NOTIFY stateChanged)
    // Index into rub, usd, eur, cny, twd.
    Q_PROPERTY(int currency READ currency NOTIFY stateChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY stateChanged)
    // The entry of the current language; not valid when none matches.
    Q_PROPERTY(SupportedLocaleItem currentSupportedLocale READ currentSupportedLocaleItem NOTIFY stateChanged)
    // supportedLocales(), one row each.
    Q_PROPERTY(SupportedLocaleListModel *supportedLocales READ supportedLocaleRows CONSTANT)

public:
    static constexpr auto kLocaleKey = "app_locale";
    static constexpr auto kCurrencyKey = "app_currency";

    // The three languages, in the order the choices show them.
    static const QList<SupportedLocale> &supportedLocales();
    // The currency a language is shown with: ru rub, en usd, zh twd, any
    // other rub.
    static CurrencyType currencyOf(const QString &languageCode);

    // `prefs` must be initialised.
    explicit LocaleBloc(std::shared_ptr<LocalStorageService> prefs, QObject *parent = nullptr);

    // The first entry of supportedLocales() with the state's language whose
    // country is the state's, or where either side has no country.
    std::optional<SupportedLocale> currentSupportedLocale() const;

    QString locale() const { return state().locale.name(); }
    int currency() const { return static_cast<int>(state().currency); }
    bool isLoaded() const { return state().isLoaded; }
    SupportedLocaleItem currentSupportedLocaleItem() const { return SupportedLocaleItem(currentSupportedLocale()); }
    SupportedLocaleListModel *supportedLocaleRows() { return &m_supportedLocaleRows; }

    // Virtual so that a screen test's double can record them.
    Q_INVOKABLE virtual void loadLocale();
    // "en", "zh_TW" (or "zh-TW"), ...
    Q_INVOKABLE virtual void changeLocale(const QString &locale);

private:
    QCoro::Task<void> onLoadRequested(Emitter &emitter);
    QCoro::Task<void> onChanged(const LocaleChanged &event, Emitter &emitter);

    std::shared_ptr<LocalStorageService> m_prefs;
    SupportedLocaleListModel m_supportedLocaleRows{supportedLocales()};
};
