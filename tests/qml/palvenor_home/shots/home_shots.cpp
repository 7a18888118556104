// Renders the tab shell, home and server list with fake holders and saves
// each window to a PNG, for a look at what was built. It fails when a screen
// cannot be shown or prints a QML warning, which is what its ctest runs
// (offscreen and on OpenGL) check.
//
//   QT_QPA_PLATFORM=offscreen ./palvenor_home_shots <output folder> [language] [dark|light]
#include "app_router.h"
#include "presentation/shell/app_routes.h"
#include "shot_scene.h"

#include "holder_doubles.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

int main(int argc, char **argv)
{
    shot_check::install();
    QGuiApplication app(argc, argv);
    const shot_scene::Look look = shot_scene::lookFrom(argc, argv);
    AppRouter::router()->setTable(appRoutes());
    registerHolderDoubles();
    bool ok = true;
    const std::pair<const char *, const char *> scenes[] = {
        {"home-disconnected", "/main/home"},    {"home-connecting", "/main/home"},
        {"home-connected", "/main/home"},       {"home-compact", "/main/home"},
        {"home-timeout", "/main/home"},         {"nodes", "/main/nodes"},
        {"nodes-probing", "/main/nodes"},       {"home-proxies-left", "/main/home"},
        {"home-proxies-cleared", "/main/home"},
    };
    for (const auto &[scene, location] : scenes) {
        AppRouter::router()->go(QString::fromLatin1(location));
        const QString name = QString::fromLatin1(scene);
        ok = shot_scene::render(QStringLiteral(PALVENOR_SHOTS_QML), {{QStringLiteral("scene"), name}}, look.out,
                                name + look.suffix) &&
             ok;
    }
    return shot_scene::exitCode(ok);
}
