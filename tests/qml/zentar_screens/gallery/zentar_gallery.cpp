// Draws every Zentar screen, with its sheets and states, in dark and light
// and in Russian, English and Chinese, and saves each to a PNG file
// (<scene>-<language>-<dark|light>.png). It fails when a scene cannot be
// shown or prints a QML warning, which is what its ctest runs (offscreen and
// on OpenGL) check.
//
//   QT_QPA_PLATFORM=offscreen ./zentar_gallery <output folder> [language...]
//
// A scene is a QML file under gallery/scenes/ showing one screen with fake
// holders; its `variant` picks the state or the sheet. Add a screen by adding
// its scene file and its rows to kScenes.
#include "app_router.h"
#include "presentation/shell/app_routes.h"
#include "shot_scene.h"

#include "fake_url_launcher.h"
#include "holder_doubles.h"

#include <QGuiApplication>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

struct Scene
{
    const char *name;    // the PNG's name
    const char *file;    // under gallery/scenes/
    const char *variant; // what the scene file shows
};

constexpr Scene kScenes[] = {
    {"kit", "KitScene.qml", "views"},
    {"kit-states", "KitScene.qml", "states"},
    {"servers", "ServersScene.qml", "servers"},
    {"servers-probing", "ServersScene.qml", "probing"},
    {"servers-search", "ServersScene.qml", "search"},
    {"servers-no-plan", "ServersScene.qml", "no-plan"},
    {"servers-error", "ServersScene.qml", "error"},
    {"servers-empty", "ServersScene.qml", "empty"},
    {"servers-loading", "ServersScene.qml", "loading"},
    {"account", "AccountScene.qml", "loaded"},
    {"account-end", "AccountScene.qml", "scrolled"},
    {"account-no-plan", "AccountScene.qml", "no-plan"},
    {"account-loading", "AccountScene.qml", "loading"},
    {"account-no-data", "AccountScene.qml", "no-data"},
    {"account-proxy-sheet", "AccountScene.qml", "proxy-sheet"},
    {"account-language-sheet", "AccountScene.qml", "language-sheet"},
    {"account-logout-dialog", "AccountScene.qml", "logout-dialog"},
    {"about", "AboutScene.qml", "about"},
    {"about-licences", "AboutScene.qml", "licences"},
};

} // namespace

int main(int argc, char **argv)
{
    shot_check::install();
    QGuiApplication app(argc, argv);
    const QString out = shot_scene::outputFolder(argc, argv);
    QStringList languages;
    for (int i = 2; i < argc; ++i)
        languages << QString::fromLocal8Bit(argv[i]);
    if (languages.isEmpty())
        languages = {QStringLiteral("ru"), QStringLiteral("en"), QStringLiteral("zh_TW")};

    installFakeUrlLauncher(); // opens nothing
    AppRouter::router()->setTable(appRoutes());
    registerHolderDoubles();
    QQmlApplicationEngine engine;
    QQuickWindow *window = shot_scene::load(engine, QStringLiteral(ZENTAR_GALLERY_DIR "/Gallery.qml"));
    if (!window)
        return 1;

    bool ok = true;
    for (const QString &language : std::as_const(languages)) {
        Localization::instance()->setLanguage(language);
        for (const Theme::Mode mode : {Theme::Dark, Theme::Light}) {
            Theme::instance()->setMode(mode);
            for (const Scene &scene : kScenes) {
                window->setProperty("sceneFile", QUrl());
                window->setProperty("variant", QString::fromLatin1(scene.variant));
                window->setProperty("sceneFile", QUrl::fromLocalFile(QStringLiteral(ZENTAR_GALLERY_DIR "/scenes/") +
                                                                     QLatin1String(scene.file)));
                // Sheets slide in and views fade over their transitions.
                shot_scene::settle(700);
                const QString name = QStringLiteral("%1-%2-%3")
                                         .arg(QLatin1String(scene.name), language,
                                              mode == Theme::Dark ? QStringLiteral("dark") : QStringLiteral("light"));
                ok = shot_scene::save(window, out, name) && ok;
            }
        }
    }
    return shot_scene::exitCode(ok);
}
