// Renders the support, invitation, password-reset and import screens, their
// sheets and error views with fake holders and saves each window to a PNG,
// for a look at what was built. It fails when a screen cannot be shown or
// prints a QML warning, which is what its ctest runs (offscreen and on
// OpenGL) check.
//
//   QT_QPA_PLATFORM=offscreen ./support_screens_shots <output folder> [language] [dark|light]
#include "app_router.h"
#include "presentation/shell/app_routes.h"
#include "shot_scene.h"

#include "holder_doubles.h"
#include "support_doubles.h"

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
    registerSupportDoubles();
    bool ok = true;
    const std::pair<const char *, const char *> scenes[] = {
        {"support-list", "/support"},
        {"support-empty", "/support"},
        {"support-error", "/support"},
        {"support-form", "/support"},
        {"support-conversation", "/support"},
        {"support-conversation-closed", "/support"},
        {"invite", "/invite"},
        {"invite-no-code", "/invite"},
        {"invite-error", "/invite"},
        {"forgot-email", "/forgot-password"},
        {"forgot-code", "/forgot-password"},
        {"forgot-password", "/forgot-password"},
        {"qr-import", "/qr-import"},
        {"url-import", "/url-import"},
    };
    for (const auto &[scene, location] : scenes) {
        AppRouter::router()->go(QString::fromLatin1(location));
        const QString name = QString::fromLatin1(scene);
        ok = shot_scene::render(QStringLiteral(PALVENOR_SHOTS_QML), {{QStringLiteral("scene"), name}}, look.out,
                                name + look.suffix, 1200) &&
             ok;
    }
    return shot_scene::exitCode(ok);
}
