// Saves the entry screens in the three languages and both theme modes to
// PNGs, for a look at what was built; a language and a mode narrow it down.
// It fails when a screen cannot be shown or prints a QML warning, which is
// what its ctest runs (offscreen and on OpenGL) check.
//
//   QT_QPA_PLATFORM=offscreen ./auth_screens_shots <output folder> [language] [dark|light]
#include "shot_scene.h"

#include "holder_doubles.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

struct Shot
{
    const char *name;
    const char *file;
    const char *state;
    bool fill;
    int pagerIndex;
};

bool render(const QString &out, const QString &name, const Shot &shot)
{
    return shot_scene::render(QStringLiteral(AUTH_SHOTS_QML),
                              {{QStringLiteral("pageFile"), QString::fromLatin1(shot.file)},
                               {QStringLiteral("stateKind"), QString::fromLatin1(shot.state)},
                               {QStringLiteral("fillForm"), shot.fill},
                               {QStringLiteral("pagerIndex"), shot.pagerIndex}},
                              out, name);
}

} // namespace

int main(int argc, char **argv)
{
    shot_check::install();
    QGuiApplication app(argc, argv);
    registerHolderDoubles();
    const QString out = shot_scene::outputFolder(argc, argv);
    const QString onlyLanguage = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString onlyMode = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const Shot shots[] = {
        {"splash", "PalvenorSplashPage.qml", "AuthLoading", false, 0},
        {"onboarding", "PalvenorOnboardingPage.qml", "AuthInitial", false, 0},
        {"onboarding-2", "PalvenorOnboardingPage.qml", "AuthInitial", false, 1},
        {"login", "PalvenorLoginPage.qml", "AuthUnauthenticated", false, 0},
        {"login-errors", "PalvenorLoginPage.qml", "AuthUnauthenticated", true, 0},
        {"login-loading", "PalvenorLoginPage.qml", "AuthLoading", false, 0},
        {"register", "PalvenorRegisterPage.qml", "AuthUnauthenticated", false, 0},
        {"register-errors", "PalvenorRegisterPage.qml", "AuthUnauthenticated", true, 0},
    };
    bool ok = true;
    for (const char *language : {"en", "ru", "zh_TW"}) {
        if (!onlyLanguage.isEmpty() && onlyLanguage != QLatin1String(language))
            continue;
        Localization::instance()->setLanguage(QString::fromLatin1(language));
        for (const Theme::Mode mode : {Theme::Dark, Theme::Light}) {
            if (!onlyMode.isEmpty() && onlyMode != QLatin1String(mode == Theme::Dark ? "dark" : "light"))
                continue;
            Theme::instance()->setMode(mode);
            for (const Shot &shot : shots) {
                const QString name = QStringLiteral("%1-%2-%3")
                                         .arg(QLatin1String(shot.name), QLatin1String(language),
                                              mode == Theme::Dark ? QStringLiteral("dark") : QStringLiteral("light"));
                ok = render(out, name, shot) && ok;
            }
        }
    }
    return shot_scene::exitCode(ok);
}
