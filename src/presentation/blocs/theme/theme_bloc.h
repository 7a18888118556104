// The appearance (system, light or dark), kept in the preference store
// ("app_theme_mode") across starts. The root view creates it for the life of
// the app and sends ThemeInitialized.
#pragma once

#include "bloc.h"
#include "presentation/blocs/theme/theme_event.h"
#include "presentation/blocs/theme/theme_state.h"

#include <memory>

class LocalStorageService;

// moc is shown the QObject base (see bloc.h) so QML tools see a QObject.
#ifdef Q_MOC_RUN
class ThemeBloc : public BlocFace
#else
class ThemeBloc : public Bloc<ThemeEvent, ThemeState>
#endif
{
    Q_OBJECT
    // 0 system, 1 light, 2 dark.
    Q_PROPERTY(int themeMode READ themeMode NOTIFY stateChanged)

public:
    static constexpr auto kThemeModeKey = "app_theme_mode";

    // `prefs` must be initialised.
    explicit ThemeBloc(std::shared_ptr<LocalStorageService> prefs, QObject *parent = nullptr);

    int themeMode() const { return static_cast<int>(state().themeMode); }

    // Virtual so that a screen test's double can record them.
    Q_INVOKABLE virtual void initialize();
    // 0 system, 1 light, 2 dark; anything else is ignored.
    Q_INVOKABLE virtual void changeTheme(int themeMode);

private:
    std::shared_ptr<LocalStorageService> m_prefs;
};
