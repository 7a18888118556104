/*
 * Turns two events into theme states: one reads the stored index and emits its mode, the other
 * emits the chosen mode and then writes its index. Both go through the same key, so the enum's
 * numbers are the stored format and must keep their order. Without a ready store, the read leaves
 * the state alone, while a change still shows but is not kept.
 */
#include "presentation/holders/theme/theme_bloc.h"

#include "core/storage/local_storage_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTheme, "palvenor.bloc.theme")

ThemeBloc::ThemeBloc(std::shared_ptr<LocalStorageService> prefs, QObject *parent)
    : Bloc(ThemeState{}, parent), m_prefs(std::move(prefs))
{
    on<ThemeInitialized>([this](const ThemeInitialized &, Emitter &emitter) {
        if (!m_prefs || !m_prefs->isReady()) {
            qCWarning(lcTheme) << "the preference store is not open; the theme stays as it is";
            return;
        }
        const QString key = QString::fromLatin1(kThemeModeKey);
        // Used when the key is absent, as before the first change; it matches the default of
        // ThemeState.
        qint64 index = static_cast<qint64>(ThemeMode::dark);
        if (m_prefs->contains(key)) {
            const std::optional<qint64> stored = m_prefs->getInt(key);
            // A stored value that is no integer, or no mode, is not used.
            if (!stored || *stored < 0 || *stored > 2) {
                qCWarning(lcTheme) << "the stored theme mode is not one of 0, 1, 2; the theme stays as it is";
                return;
            }
            index = *stored;
        }
        emitter(state().copyWith(static_cast<ThemeMode>(index)));
    });
    on<ThemeChanged>([this](const ThemeChanged &event, Emitter &emitter) -> QCoro::Task<void> {
        // The screen follows at once; the write comes after and a failed
        // write changes nothing on screen.
        emitter(state().copyWith(event.themeMode));
        // This copy keeps the store alive across the co_await, even if the holder and its m_prefs
        // go meanwhile.
        const std::shared_ptr<LocalStorageService> prefs = m_prefs;
        if (!prefs || !prefs->isReady()) {
            qCWarning(lcTheme) << "the preference store is not open; the theme mode is not stored";
            co_return;
        }
        const bool stored =
            co_await prefs->setInt(QString::fromLatin1(kThemeModeKey), static_cast<qint64>(event.themeMode));
        if (!stored)
            qCWarning(lcTheme) << "the theme mode could not be stored";
    });
}

void ThemeBloc::initialize()
{
    add(ThemeInitialized{});
}

void ThemeBloc::changeTheme(Mode themeMode)
{
    switch (themeMode) {
    case Mode::System:
    case Mode::Light:
    case Mode::Dark:
        // The static_assert in the header keeps both enums equal in value, so Mode::Light, 1,
        // becomes ThemeMode::light.
        add(ThemeChanged{static_cast<ThemeMode>(themeMode)});
        return;
    }
    // Not a mode (a number QML passed): ignored.
}
