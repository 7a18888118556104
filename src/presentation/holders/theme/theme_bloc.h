// The appearance (system, light or dark), kept in the preference store
// ("app_theme_mode") across starts. The root view creates it for the life of
// the app and sends ThemeInitialized.
#pragma once

#include "bloc.h"
#include "presentation/holders/theme/theme_event.h"
#include "presentation/holders/theme/theme_state.h"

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
    Q_PROPERTY(Mode themeMode READ themeMode NOTIFY stateChanged)

public:
    static constexpr auto kThemeModeKey = "app_theme_mode";

    // The appearance as QML compares it (ThemeBloc.Dark); in the order of
    // the stored index, 0 system, 1 light, 2 dark.
    enum class Mode { System, Light, Dark };
    Q_ENUM(Mode)

    // `prefs` must be initialised.
    explicit ThemeBloc(std::shared_ptr<LocalStorageService> prefs, QObject *parent = nullptr);

    Mode themeMode() const { return static_cast<Mode>(state().themeMode); }

    // Virtual so that a screen test's double can record them.
    Q_INVOKABLE virtual void initialize();
    // A value outside the three modes is ignored.
    Q_INVOKABLE virtual void changeTheme(ThemeBloc::Mode themeMode);

private:
    static_assert(int(ThemeMode::system) == int(Mode::System) && int(ThemeMode::light) == int(Mode::Light) &&
                      int(ThemeMode::dark) == int(Mode::Dark),
                  "one Mode per ThemeMode, in the stored order");

    std::shared_ptr<LocalStorageService> m_prefs;
};
